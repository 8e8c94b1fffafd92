/*
 * Turns a stacked fraction found in struck-through spans into a single span with a fraction
 * overlay. A struck run is sorted into bands of equal baseline, the best upper and lower band
 * become numerator and denominator, and delimiters around them may join. That search only reads
 * the line and collects its result in a match, whose positions index the line's spans. The line
 * changes only once the match is complete: the spans are rebuilt around the host, lone spaces
 * beside it are restyled and the line's rectangle is recomputed.
 */
#include "docx/line_fitting/inline_math_fractions.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "docx/line_fitting/docx_paragraph_line_fitting.h"
#include "docx/line_fitting/docx_span_slices.h"
#include "font/font_adjuster.h"
#include "model/span_text.h"
#include "model/string_utils.h"
#include "model/style_font_names.h"

namespace morvent::common {
namespace {

using nimbel::common::Char;
using nimbel::common::Color;
using nimbel::common::Rect;
using nimbel::common::Style;
using nimbel::common::TextInlineOverlay;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// (span index, character index) in a line.
using Position = std::pair<int, int>;

// Characters that share one baseline value. The refs point into the line's own spans and
// characters, so a band is usable only until the line is rebuilt.
struct InlineFractionBand {
  float baseline_key = 0.0f;
  Rect box;
  std::vector<InlineFractionCharRef> refs;
};

// Everything the rebuild needs. Positions are sorted, free of duplicates and lie within first_span
// to last_span; chars holds copies in the same order. The delimiter strings are both empty or both
// one character long.
struct InlineFractionMatch {
  int first_span = 0;
  int last_span = 0;
  std::vector<Position> positions;
  std::vector<Char> chars;
  std::wstring numerator;
  std::wstring denominator;
  std::wstring open_delimiter;
  std::wstring close_delimiter;
  Rect box;
  Style style;
};

bool is_blank(uint32_t cp) {
  switch (cp) {
    case 0: case '\t': case '\n': case '\r': case ' ': case 0xA0: case 0x200B: case 0x3000:
      return true;
    default:
      return false;
  }
}

// NUL counts as blank but not as a gap, so a NUL between delimiters is not absorbed into the match
// and stays behind in a leftover slice.
bool is_gap(uint32_t cp) { return cp != 0 && is_blank(cp); }

// The closing partner of an opening delimiter, 0 for any other character.
uint32_t closing_delimiter_of(uint32_t cp) {
  switch (cp) {
    case '(': return ')';
    case '[': return ']';
    case '{': return '}';
    case 0x2308: return 0x2309;
    case 0x230A: return 0x230B;
    case 0x2329: return 0x232A;
    default: return 0;
  }
}

// Blanks and delimiters never belong to a numerator or denominator band.
bool is_fraction_neutral(uint32_t cp) {
  if (is_blank(cp) || closing_delimiter_of(cp) != 0) return true;
  return cp == ')' || cp == ']' || cp == '}' || cp == 0x2309 || cp == 0x230B || cp == 0x232A;
}

// The struck spans [first, last] from `start`, or none.
std::optional<std::pair<int, int>> find_struck_run(const TextLine& line, int start) {
  const int count = static_cast<int>(line.spans.size());
  int first = start;
  while (first < count && !line.spans[first].style.strike_through) ++first;
  if (first >= count) return std::nullopt;
  // The run extends over every adjoining struck span, because numerator and denominator may sit in
  // different spans.
  int last = first;
  while (last + 1 < count && line.spans[last + 1].style.strike_through) ++last;
  return std::make_pair(first, last);
}

std::vector<InlineFractionBand> collect_bands(const TextLine& line, int first, int last) {
  std::vector<InlineFractionBand> bands;
  for (int s = first; s <= last; ++s) {
    const TextSpan& span = line.spans[s];
    for (std::size_t c = 0; c < span.chars.size(); ++c) {
      const Char& glyph = span.chars[c];
      // A character skipped here enters no band. Unless it later joins as a delimiter or gap, it
      // survives the rebuild in a slice beside the host.
      if (is_fraction_neutral(glyph.code_point) || !glyph.box.valid()) continue;
      // An origin y of exactly 0 counts as absent and the box bottom stands in. Keys are compared
      // exactly, so baselines 100.0 and 100.5 open two bands.
      const float key = glyph.origin.y != 0.0f ? glyph.origin.y : glyph.box.bottom;
      auto band = std::find_if(bands.begin(), bands.end(),
                               [key](const InlineFractionBand& b) { return b.baseline_key == key; });
      if (band == bands.end()) {
        band = bands.insert(bands.end(), InlineFractionBand{key, glyph.box, {}});
      }
      band->box.union_rect(glyph.box, false);
      band->refs.push_back({s, static_cast<int>(c), &glyph, &span, key});
    }
  }
  return bands;
}

// The (upper, lower) bands that overlap most horizontally with the lower wholly below the
// upper; ties go to more characters, then to the pair met first.
std::optional<std::pair<std::size_t, std::size_t>> best_band_pair(const std::vector<InlineFractionBand>& bands) {
  std::optional<std::pair<std::size_t, std::size_t>> best;
  float best_overlap = 0.0f;
  std::size_t best_chars = 0;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    for (std::size_t j = i + 1; j < bands.size(); ++j) {
      if (!bands[i].box.valid() || !bands[j].box.valid()) continue;
      // Bands arise in character order, which says nothing about height, so the box tops decide
      // which one is the numerator.
      const bool i_upper = bands[i].box.top < bands[j].box.top;
      const Rect& upper = (i_upper ? bands[i] : bands[j]).box;
      const Rect& lower = (i_upper ? bands[j] : bands[i]).box;
      const float overlap = std::min(upper.right, lower.right) - std::max(upper.left, lower.left);
      // Touching boxes pass, intersecting ones do not. An upper band at x 0 to 12, y 10 to 20 and
      // a lower one at x 2 to 10, y 22 to 32 overlap by 10 - 2 = 8 and qualify, since 22 is not
      // less than 20.
      if (lower.top < upper.bottom || !(overlap > 0.0f)) continue;
      const std::size_t chars = bands[i].refs.size() + bands[j].refs.size();
      if (best && (overlap < best_overlap || (overlap == best_overlap && chars <= best_chars))) continue;
      best = i_upper ? std::make_pair(i, j) : std::make_pair(j, i);
      best_overlap = overlap;
      best_chars = chars;
    }
  }
  return best;
}

// The first non-blank character of the line before `position` (backward) or after it.
std::optional<Position> nearest_non_blank(const TextLine& line, Position position, bool backward) {
  std::optional<Position> found;
  for (int s = 0; s < static_cast<int>(line.spans.size()); ++s) {
    const std::vector<Char>& chars = line.spans[s].chars;
    for (int c = 0; c < static_cast<int>(chars.size()); ++c) {
      if (is_blank(chars[c].code_point)) continue;
      const Position here{s, c};
      // The scan runs forward in both modes. Going backward, each hit before the position
      // overwrites the last, so the closest one remains; going forward, the first hit after it is
      // the closest.
      if (backward && here < position) found = here;
      if (!backward && position < here) return here;
    }
  }
  return found;
}

uint32_t code_point_at(const TextLine& line, Position position) {
  return line.spans[position.first].chars[position.second].code_point;
}

// A delimiter pair around the matched characters joins the match, with the gaps inside it.
void take_delimiters(const TextLine& line, InlineFractionMatch& match) {
  // Needs non-empty, sorted positions, since front and back stand for the outer ends of the
  // fraction. Both neighbours must exist and form a pair, otherwise the match stays as it was.
  const std::optional<Position> open = nearest_non_blank(line, match.positions.front(), true);
  const std::optional<Position> close = nearest_non_blank(line, match.positions.back(), false);
  if (!open || !close) return;
  const uint32_t open_cp = code_point_at(line, *open);
  const uint32_t close_cp = code_point_at(line, *close);
  if (closing_delimiter_of(open_cp) == 0 || closing_delimiter_of(open_cp) != close_cp) return;
  match.open_delimiter.assign(1, static_cast<wchar_t>(open_cp));
  match.close_delimiter.assign(1, static_cast<wchar_t>(close_cp));
  // A delimiter may stand in a span outside the struck run, so the span range widens to cover it;
  // the rebuild looks for matched characters only inside that range.
  match.first_span = std::min(match.first_span, open->first);
  match.last_span = std::max(match.last_span, close->first);
  match.positions.push_back(*open);
  match.positions.push_back(*close);
  for (int s = open->first; s <= close->first; ++s) {
    const std::vector<Char>& chars = line.spans[s].chars;
    for (int c = 0; c < static_cast<int>(chars.size()); ++c) {
      const Position here{s, c};
      if (*open < here && here < *close && is_gap(chars[c].code_point)) match.positions.push_back(here);
    }
  }
  // The additions were appended out of order. The rebuild walks the positions with one forward
  // cursor, which would stall on an unsorted or repeated entry.
  std::sort(match.positions.begin(), match.positions.end());
  match.positions.erase(std::unique(match.positions.begin(), match.positions.end()), match.positions.end());
}

// The span outside the match whose visible character lies nearest the match horizontally.
const TextSpan* nearest_context_span(const TextLine& line, const InlineFractionMatch& match) {
  const TextSpan* nearest = nullptr;
  float nearest_distance = 0.0f;
  for (int s = 0; s < static_cast<int>(line.spans.size()); ++s) {
    if (s >= match.first_span && s <= match.last_span) continue;
    for (const Char& glyph : line.spans[s].chars) {
      if (is_blank(glyph.code_point) || !glyph.box.valid()) continue;
      // Zero when the boxes overlap horizontally. For a match from 50 to 60, a glyph from 30 to 45
      // is 5 away and one from 62 to 70 is 2 away, so the second wins; equal distances keep the
      // earlier span.
      const float distance = std::max({match.box.left - glyph.box.right, glyph.box.left - match.box.right, 0.0f});
      if (nearest == nullptr || distance < nearest_distance) {
        nearest = &line.spans[s];
        nearest_distance = distance;
      }
    }
  }
  return nearest;
}

void clear_decoration_lines(Style& style) {
  style.underline = false;
  style.strike_through = false;
  style.overline = false;
  style.underline_color = Color{};
  style.decoration_color = Color{};
  style.overline_color = Color{};
}

// Needs the match's box, for the distance search, and its style already copied from the numerator.
// If no other span has a visible character, the numerator's own font stays.
void settle_fraction_style(const TextLine& line, InlineFractionMatch& match) {
  const TextSpan* context = nearest_context_span(line, match);
  inherit_inline_math_context_font(match.style, context != nullptr ? &context->style : nullptr);
  Style& style = match.style;
  // The host holds characters of both baselines, so with the strike left on, the next call would
  // match the same fraction again.
  clear_decoration_lines(style);
  style.superscript = false;
  style.subscript = false;
  style.baseline_shift = 0.0f;
  font::FontAdjuster::apply_docx_horizontal_metrics(style, style.horizontal_scale, 0.0f, false);
  style.hyperlink = false;
  style.internal_link = false;
  style.link_target.clear();
  style.bookmark_link.clear();
}

std::optional<InlineFractionMatch> match_fraction(const TextLine& line, int first, int last) {
  const std::vector<InlineFractionBand> bands = collect_bands(line, first, last);
  const std::optional<std::pair<std::size_t, std::size_t>> pair = best_band_pair(bands);
  if (!pair) return std::nullopt;
  const InlineFractionBand& upper = bands[pair->first];
  const InlineFractionBand& lower = bands[pair->second];
  InlineFractionMatch match;
  match.numerator = inline_fraction_band_text(upper.refs);
  match.denominator = inline_fraction_band_text(lower.refs);
  if (match.numerator.empty() || match.denominator.empty()) return std::nullopt;
  match.first_span = first;
  match.last_span = last;
  for (const InlineFractionBand* band : {&upper, &lower}) {
    for (const InlineFractionCharRef& ref : band->refs) match.positions.emplace_back(ref.span_index, ref.char_index);
  }
  // The bands were added one after the other, numerator first, while the delimiter search and the
  // rebuild need line order.
  std::sort(match.positions.begin(), match.positions.end());
  take_delimiters(line, match);
  // Runs after the delimiters have joined, so their characters and the gaps count towards both the
  // host's characters and its box.
  for (const Position& position : match.positions) {
    match.chars.push_back(line.spans[position.first].chars[position.second]);
    match.box.union_rect(match.chars.back().box, false);
  }
  match.style = upper.refs.front().span->style;
  settle_fraction_style(line, match);
  return match;
}

// The font name and plan carried over from the earlier span may not fit the new style, so they are
// dropped. A scale below 1 is recorded as 100, while 85 stays 85.
void reset_design_metrics(TextSpan& span, const Style& style) {
  span.font_name.clear();
  span.extracted_horizontal_scale = style.horizontal_scale < 1 ? 100 : style.horizontal_scale;
  span.extracted_font_size = style.font_size;
  span.font_plan = nimbel::common::ResolvedFontPlanSnapshot{};
}

TextSpan make_host_span(const TextLine& line, const InlineFractionMatch& match) {
  // Starts as a copy of the span with the first matched character, so whatever is not overwritten
  // below comes from there. With delimiters that is the span of the opening one.
  TextSpan host = line.spans[match.positions.front().first];
  host.chars = match.chars;
  host.rect = match.box;
  host.style = match.style;
  reset_design_metrics(host, match.style);
  host.overlays.clear();
  host.is_ocr = false;
  host.tab_count = 0;
  host.char_count = static_cast<int32_t>(host.chars.size());
  utils::set_span_text(host);
  TextInlineOverlay& overlay = host.overlays.emplace_back();
  overlay.kind = nimbel::common::kFractionOverlay;
  overlay.rect = match.box;
  overlay.text = utils::StringUtils::wide_to_utf8(match.numerator);
  overlay.denominator = utils::StringUtils::wide_to_utf8(match.denominator);
  overlay.open_delimiter = utils::StringUtils::wide_to_utf8(match.open_delimiter);
  overlay.close_delimiter = utils::StringUtils::wide_to_utf8(match.close_delimiter);
  overlay.style = match.style;
  return host;
}

void append_unmatched_slice(std::vector<TextSpan>& spans, const TextSpan& span, int begin, int end) {
  // Adjacent matched characters leave an empty stretch between them, which must not become an
  // empty span.
  if (begin >= end) return;
  TextSpan slice = make_span_slice(span, begin, end);
  // The strike was the fraction's bar, so text left over from these spans must not keep it as a
  // decoration.
  clear_decoration_lines(slice.style);
  spans.push_back(std::move(slice));
}

// The line's spans with the matched characters replaced by the host; the host's index.
std::size_t rebuild_spans(TextLine& line, const InlineFractionMatch& match, TextSpan host) {
  std::vector<TextSpan> spans;
  std::size_t host_index = 0;
  bool host_placed = false;
  auto matched = match.positions.begin();
  for (int s = 0; s < static_cast<int>(line.spans.size()); ++s) {
    TextSpan& span = line.spans[s];
    if (s < match.first_span || s > match.last_span) {
      spans.push_back(std::move(span));
      continue;
    }
    int stretch = 0;
    for (int c = 0; c < static_cast<int>(span.chars.size()); ++c) {
      // One cursor suffices because positions and loop run in the same order. In a span of four
      // characters with 1 and 2 matched, the output is slice [0, 1), the host, then slice [3, 4).
      if (matched == match.positions.end() || *matched != Position{s, c}) continue;
      ++matched;
      append_unmatched_slice(spans, span, stretch, c);
      stretch = c + 1;
      // The host takes the place of the first matched character; the later ones are simply left
      // out.
      if (host_placed) continue;
      host_index = spans.size();
      spans.push_back(std::move(host));
      host_placed = true;
    }
    // A span in the range that has no characters, or only matched ones, adds nothing here and so
    // disappears from the line.
    append_unmatched_slice(spans, span, stretch, static_cast<int>(span.chars.size()));
  }
  line.spans = std::move(spans);
  return host_index;
}

// A lone space beside the fraction takes its font and loses its decorations.
void fix_up_space_beside(TextSpan& span, const TextSpan& host) {
  if (span.chars.size() != 1 || (span.chars[0].code_point != ' ' && span.chars[0].code_point != 0xA0)) return;
  inherit_inline_math_context_font(span.style, &host.style);
  clear_decoration_lines(span.style);
  font::FontAdjuster::clear_docx_character_spacing(span, false);
  span.style.baseline_shift = 0.0f;
  span.font_name.clear();
  span.extracted_horizontal_scale = host.extracted_horizontal_scale;
  span.extracted_font_size = host.extracted_font_size;
  span.font_plan = nimbel::common::ResolvedFontPlanSnapshot{};
}

void materialize(TextLine& line, const InlineFractionMatch& match) {
  // The host is built from the intact line before the rebuild moves its spans. Afterwards the
  // match's positions no longer index the line.
  const std::size_t host = rebuild_spans(line, match, make_host_span(line, match));
  if (host > 0) fix_up_space_beside(line.spans[host - 1], line.spans[host]);
  if (host + 1 < line.spans.size()) fix_up_space_beside(line.spans[host + 1], line.spans[host]);
  Rect box;
  for (const TextSpan& span : line.spans) grow_box_union(box, span.rect);
  line.rect = box;
}

}  // namespace

std::wstring inline_fraction_band_text(std::vector<InlineFractionCharRef> refs) {
  // The refs arrive by value, so the caller's band keeps its line order. Characters with the same
  // left edge stay in the order they were collected: '2' at 12 and '1' at 5 read "12".
  std::stable_sort(refs.begin(), refs.end(), [](const InlineFractionCharRef& a, const InlineFractionCharRef& b) {
    return a.glyph->box.left < b.glyph->box.left;
  });
  std::wstring text;
  for (const InlineFractionCharRef& ref : refs) text.push_back(static_cast<wchar_t>(ref.glyph->code_point));
  return text;
}

void inherit_inline_math_context_font(Style& style, const Style* context) {
  if (context == nullptr) return;
  if (&style != context) nimbel::common::copy_font_names(style, *context);
  style.font_size = context->font_size;
  style.color = context->color;
  style.language = context->language;
  // A context scale of 0 or less falls back to 100; 90 is passed on as 90.
  font::FontAdjuster::apply_docx_horizontal_scale(style, context->horizontal_scale > 0 ? context->horizontal_scale : 100);
}

bool materialize_one_inline_math_fraction(TextLine& line) {
  int start = 0;
  while (const std::optional<std::pair<int, int>> run = find_struck_run(line, start)) {
    if (const std::optional<InlineFractionMatch> match = match_fraction(line, run->first, run->second)) {
      materialize(line, *match);
      return true;
    }
    // A run without a usable pair is skipped whole: if struck spans 2 and 3 fail, the search
    // resumes at span 4, so the loop always advances.
    start = run->second + 1;
  }
  return false;
}

}  // namespace morvent::common
