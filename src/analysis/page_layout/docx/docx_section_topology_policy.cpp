/*
 * Turns measured column and text geometry into the column widths, gaps, alignments and right
 * spaces for a DOCX export. The column layout first settles right edges in source units, then
 * walks the columns in twips, and the offset it yields has the sign that the list rebasing
 * subtracts. The paragraph functions return a value and leave the text as it is, whereas the list
 * rebasing writes to its argument. Nothing is kept between calls. Where a measurement is missing
 * or unfit, the paragraph functions fall back to the alignment or indent that the text already
 * has.
 */
#include "analysis/page_layout/docx/docx_section_topology_policy.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/alignment/alignment_entry_points.h"
#include "analysis/geometry/visible_glyphs.h"
#include "analysis/page_layout/docx/docx_line_box_metrics.h"
#include "model/code_point_classes.h"
#include "model/span_measures.h"
#include "model/text_code_points.h"

namespace morvent::core {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Char;
using nimbel::common::Column;
using nimbel::common::ListObject;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// A glyph this close to a tab stop starts at it.
constexpr float kTabStopSnap = 0.501f;
// Room Word needs after a run that starts at a tab stop.
constexpr float kTabStopSlack = 0.05f;

bool is_inkless(uint32_t cp) { return utils::is_blank_code_point(cp, utils::BlankSet::kInklessBlanks); }

// A character with a gap mark counts as a tab whatever its code point is.
bool is_tab_char(const Char& c) { return c.code_point == 0x09 || c.gap_mark; }

bool is_tab_led(const TextSpan& span) { return span.leading_tab != 0 || span.tab_count > 0; }

// A NaN angle fails the comparison and so counts as rotated.
bool upright(float angle) { return std::fabs(angle) <= utils::kRotationTolerance; }

bool has_docx_tab_semantics(const std::vector<TextLine>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const TextLine& line) {
    return std::any_of(line.spans.begin(), line.spans.end(), [](const TextSpan& span) {
      return is_tab_led(span) || std::any_of(span.chars.begin(), span.chars.end(), is_tab_char);
    });
  });
}

// A line without spans passes, because all_of holds for an empty range; callers that need content
// have to test for spans themselves.
bool is_plain_line(const TextLine& line) {
  return line.horizontal && upright(line.rotation) &&
         std::all_of(line.spans.begin(), line.spans.end(), [](const TextSpan& span) {
           return upright(span.rotation) && span.orientation != nimbel::common::Orientation::kVertical;
         });
}

bool has_ocr_span(const TextLine& line) { return std::any_of(line.spans.begin(), line.spans.end(), is_ocr_keyed_span); }

bool is_left_or_justify(AlignmentType alignment) {
  return alignment == AlignmentType::kLeft || alignment == AlignmentType::kJustify;
}

// The glyph sits on its origin: its origin lies no further than a box height outside its box.
bool origin_on_glyph(const Char& c) {
  // With a box from 100 to 110, origins from 90 to 120 are accepted. A glyph without a valid box
  // is taken at its word, so a line can have a baseline yet no character height.
  if (is_inkless(c.code_point) || !std::isfinite(c.origin.y)) return false;
  if (!c.box.valid()) return true;
  const float h = c.box.height();
  return c.origin.y >= c.box.top - h && c.origin.y <= c.box.bottom + h;
}

// Taken by value because nth_element reorders the list. For an even count the upper of the two
// middle values wins: 10, 12, 14, 16 give 14.
std::optional<float> upper_median(std::vector<float> values) {
  if (values.empty()) return std::nullopt;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The median keeps a few raised or lowered glyphs from moving the baseline of the whole line.
std::optional<float> visible_baseline(const TextLine& line) {
  std::vector<float> origins;
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (origin_on_glyph(c)) origins.push_back(c.origin.y);
    }
  }
  return upper_median(std::move(origins));
}

std::optional<float> representative_character_height(const TextLine& line) {
  std::vector<float> heights;
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (origin_on_glyph(c) && c.box.valid() && c.box.height() > 0.0f) heights.push_back(c.box.height());
    }
  }
  return upper_median(std::move(heights));
}

bool is_punctuation(uint32_t cp) { return ::utils::classify_codepoint(cp) == ::utils::Script::kPunctuation; }

bool has_visible_char(const TextSpan& span) {
  return std::any_of(span.chars.begin(), span.chars.end(), [](const Char& c) { return !is_inkless(c.code_point); });
}

// A span without visible characters still counts with an inline image or text.
bool counts_without_chars(const TextSpan& span) { return span.image_index >= 0 || !span.text.empty(); }

// Content beyond punctuation: a visible character of another class, or a span without visible
// characters that holds an image or text.
bool has_non_punctuation_content(const TextLine& line) {
  return std::any_of(line.spans.begin(), line.spans.end(), [](const TextSpan& span) {
    if (!has_visible_char(span)) return counts_without_chars(span);
    return std::any_of(span.chars.begin(), span.chars.end(),
                       [](const Char& c) { return !is_inkless(c.code_point) && !is_punctuation(c.code_point); });
  });
}

bool has_punctuation(const TextLine& line) {
  return std::any_of(line.spans.begin(), line.spans.end(), [](const TextSpan& span) {
    return std::any_of(span.chars.begin(), span.chars.end(),
                       [](const Char& c) { return !is_inkless(c.code_point) && is_punctuation(c.code_point); });
  });
}

// The two lines stand on one visual row: baselines within half a character height, or, not
// measurable, overlapping boxes.
bool same_row(const TextLine& a, const TextLine& b) {
  const auto b1 = visible_baseline(a);
  const auto b2 = visible_baseline(b);
  const auto h1 = representative_character_height(a);
  const auto h2 = representative_character_height(b);
  // The smaller height sets the tolerance: heights 10 and 8 allow baselines 4 apart. If any of the
  // four values is missing, the boxes decide, and boxes that merely touch do not overlap.
  if (b1 && b2 && h1 && h2) return std::fabs(*b1 - *b2) <= 0.5f * std::min(*h1, *h2);
  return a.rect.valid() && b.rect.valid() && a.rect.top < b.rect.bottom && b.rect.top < a.rect.bottom;
}

// The right edge of what the column holds: objects other than text, and text with a character
// that is not a space.
float content_right(const Column& column) {
  // Starting at the left edge means that a column without ink returns exactly that edge, which the
  // column layout rejects as a new right edge.
  float right = column.rect.left;
  for (const PageObject& object : column.objects) {
    if (!object.rect.valid()) continue;
    const TextObject* text = object.get_text();
    const bool holds_ink = text == nullptr || std::any_of(text->lines.begin(), text->lines.end(), [](const TextLine& l) {
      return std::any_of(l.spans.begin(), l.spans.end(), [](const TextSpan& s) {
        return std::any_of(s.chars.begin(), s.chars.end(), [](const Char& c) { return !is_inkless(c.code_point); });
      });
    });
    if (holds_ink) right = std::max(right, object.rect.right);
  }
  return right;
}

// The tracking that the column's flush lines carry in their last visible run: Word needs that
// much more room at the column's right edge to keep the line on one line.
float trailing_tracking(const Column& column, float right) {
  float extension = 0.0f;
  for (const PageObject& object : column.objects) {
    const TextObject* text = object.get_text();
    if (text == nullptr || text->rotation != 0.0f || text->lines.empty() || has_docx_tab_semantics(text->lines) ||
        !is_left_or_justify(text->horizontal_alignment)) {
      continue;
    }
    for (const TextLine& line : text->lines) {
      if (!line.rect.valid() || has_ocr_span(line) || std::any_of(line.spans.begin(), line.spans.end(), is_tab_led)) {
        continue;
      }
      float largest = 0.0f;
      for (const TextSpan& span : line.spans) {
        // The largest font size on the line serves as the tolerance for calling it flush with the
        // right edge.
        if (span.style.font_size > 0.0f && std::isfinite(span.style.font_size)) largest = std::max(largest, span.style.font_size);
      }
      const auto last = std::find_if(line.spans.rbegin(), line.spans.rend(), has_visible_char);
      if (last == line.spans.rend()) continue;
      const float size = last->style.font_size;
      const float spacing = last->style.char_spacing;
      if (!std::isfinite(size) || !std::isfinite(spacing)) continue;
      // Tracking is capped at the font size, so an outsized spacing cannot widen the column by
      // more than one em. With size 10, spacing 2 and a column edge at 300, a line ending at 290
      // or beyond contributes 2.
      const float tracking = std::min(size, spacing);
      if (tracking > 0.0f && line.rect.right >= right - largest) extension = std::max(extension, tracking);
    }
  }
  return extension;
}

// The line's visible extent: from its first glyph origin to its trailing blanks (else its last
// glyph box), a final full-width character taking its whole em.
std::optional<std::pair<float, float>> visible_extent(const TextLine& line, bool last_line) {
  float left = 0.0f;
  if (!utils::VisibleGlyphs::get_first_visible_text_origin_x(line, &left)) return std::nullopt;
  const Char* last_visible = nullptr;
  const TextSpan* last_span = nullptr;
  float glyph_right = -INFINITY;
  float trailing_origin = -INFINITY;
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (is_inkless(c.code_point)) {
        // Blanks before the first visible glyph are ignored. For later ones the origin is kept, so
        // a line whose last glyph is followed by blanks at 20 and 24 ends at 24.
        if (last_visible != nullptr && std::isfinite(c.origin.x)) trailing_origin = std::max(trailing_origin, c.origin.x);
        continue;
      }
      last_visible = &c;
      last_span = &span;
      // A further visible glyph shows that the blanks so far were inside the line, so their origin
      // is dropped.
      trailing_origin = -INFINITY;
      if (c.box.valid()) glyph_right = std::max(glyph_right, c.box.right);
    }
  }
  float right = std::isfinite(trailing_origin) ? trailing_origin : glyph_right;
  if (last_line && last_visible != nullptr &&
      ::utils::is_word_east_asia_context_fullwidth_codepoint(last_visible->code_point)) {
    // A final full-width character with origin 200 and size 12 extends the line to at least 212,
    // even if its glyph box is narrower.
    right = std::max(right, last_visible->origin.x + last_span->style.font_size);
  }
  if (!std::isfinite(right) || !(right > left)) return std::nullopt;
  return std::pair{left, right};
}

// Asks for at least three lines, with no images and no tabs. One line that is rotated, has an OCR
// span or lacks a visible origin disqualifies the whole text.
bool qualifies_for_realignment(const TextObject& text, const Rect& column) {
  if (!column.valid() || text.lines.size() <= 2 || !text.images.empty() || has_docx_tab_semantics(text.lines)) {
    return false;
  }
  return std::all_of(text.lines.begin(), text.lines.end(), [](const TextLine& line) {
    float x = 0.0f;
    return is_plain_line(line) && line.rect.valid() && !has_ocr_span(line) &&
           utils::VisibleGlyphs::get_first_visible_text_origin_x(line, &x);
  });
}

// The largest right edge of the lines, not left of min(0, limit); none when a line is not plain
// native text with a valid box.
std::optional<float> horizontal_text_flow_right(const std::vector<TextLine>& lines, float limit) {
  float right = std::isfinite(limit) ? std::min(0.0f, limit) : 0.0f;
  for (const TextLine& line : lines) {
    if (!is_plain_line(line) || !line.rect.valid() || has_ocr_span(line)) return std::nullopt;
    right = std::max(right, line.rect.right);
  }
  return right;
}

// Left edge of the first glyph after the span's tab (the span starts after one when it holds
// none of its own), relative to the column; none without one.
std::optional<float> after_tab_glyph_left(const TextLine& line, std::size_t first, const Rect& column) {
  const TextSpan& led = line.spans[first];
  // When the span holds no tab character, its tab lies ahead of its first character, so that
  // character already counts as after the tab.
  bool after_tab = std::none_of(led.chars.begin(), led.chars.end(), is_tab_char);
  for (std::size_t i = first; i < line.spans.size(); ++i) {
    if (i > first) after_tab = true;
    for (const Char& c : line.spans[i].chars) {
      if (is_tab_char(c)) {
        after_tab = true;
        continue;
      }
      // Null characters and line breaks are passed over, but a space with a valid box is accepted
      // as the glyph.
      if (!after_tab || c.code_point == 0 || c.code_point == 0x0A || c.code_point == 0x0D || !c.box.valid()) continue;
      return c.box.left - column.left;
    }
  }
  return std::nullopt;
}

}  // namespace

// Anchors can only move the body top up the page. With a top of 1440, an anchor flowing at 1450
// with 60 of leading gives 1390; a result below zero becomes 0.
int64_t resolve_docx_page_body_top_twips(int64_t top_twips, const std::vector<DocxPageTopLineBoxAnchor>& anchors) {
  int64_t body_top = std::max<int64_t>(top_twips, 0);
  for (const auto& anchor : anchors) body_top = std::min(body_top, anchor.flow_top_twips - anchor.leading_twips);
  return std::max<int64_t>(body_top, 0);
}

// An object is denied as evidence in one case: it is a single plain line of punctuation, and
// another upright text has a plain line with real content on the same row. Such a mark belongs to
// its neighbour's row and says nothing about a column of its own.
bool is_docx_section_column_evidence(const PageObject& object, const std::vector<PageObject>& page_objects) {
  const TextObject* text = object.get_text();
  if (text == nullptr || !text->images.empty() || text->lines.size() != 1 || !upright(text->rotation)) return true;
  const TextLine& line = text->lines.front();
  if (!is_plain_line(line) || line.spans.empty()) return true;
  // A line without any visible punctuation, such as one of blanks alone, also stays evidence.
  if (has_non_punctuation_content(line) || !has_punctuation(line)) return true;
  for (const PageObject& other : page_objects) {
    const TextObject* other_text = other.get_text();
    if (&other == &object || other_text == nullptr || !upright(other_text->rotation)) continue;
    for (const TextLine& other_line : other_text->lines) {
      if (has_non_punctuation_content(other_line) && is_plain_line(other_line) && same_row(line, other_line)) return false;
    }
  }
  return true;
}

std::vector<DocxExportColumnLayout> resolve_docx_export_column_layout(const std::vector<Column>& columns,
                                                                      float page_left_margin) {
  // Right edges are settled for the whole set before the twips pass, which reads them from the
  // layout and not from the source boxes.
  std::vector<DocxExportColumnLayout> layout(columns.size());
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const Rect& rect = columns[k].rect;
    float right = rect.right;
    const bool last = k + 1 == columns.size();
    // A column that reaches into the next one is cut back to its content: right edge 310, next
    // column at 300 and content ending at 295 give 295. Content that fills the column, or none at
    // all, leaves the edge alone.
    if (!last && right > columns[k + 1].rect.left) {
      const float content = content_right(columns[k]);
      if (content > rect.left && content < rect.right) right = content;
    }
    if (!last) {
      const float extension = trailing_tracking(columns[k], right);
      const float next_left = columns[k + 1].rect.left;
      // The extension may use up the gap but not enter the next column. The inner max keeps an
      // edge that already lies beyond the next column from being pulled back.
      if (extension > 0.0f) right = std::min(std::max(next_left, right), right + extension);
    }
    layout[k].right = right;
  }
  // A twip is a twentieth of a point, hence the factor 20 throughout. Doubles keep the running
  // start exact while whole twips are added.
  double start = std::trunc(static_cast<double>(page_left_margin) * 20.0);
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const double left = columns[k].rect.left;
    // Right edges round up and left edges down, so rounding cannot make a column narrower than its
    // source: 72.03 to 200.02 becomes 1440 to 4001, a width of 2561. An empty or reversed column
    // still gets 1 twip.
    const double right_twips = std::ceil(static_cast<double>(layout[k].right) * 20.0);
    DocxExportColumnLayout& entry = layout[k];
    entry.width_twips = static_cast<int32_t>(std::max(right_twips - std::floor(left * 20.0), 1.0));
    if (k + 1 < columns.size()) {
      // Measured from the rounded right edge, so width and gap add up to the next column's start:
      // with the next column at 210, the gap is 4200 - 4001 = 199. Overlapping columns get 0.
      entry.gap_twips =
          static_cast<int32_t>(std::max(std::floor(static_cast<double>(columns[k + 1].rect.left) * 20.0) - right_twips, 0.0));
    }
    entry.start_twips = static_cast<int32_t>(start);
    // Export position minus source position, positive when the exported column starts further
    // right. A start of 1440 against a source left of 72.03 gives -1.
    entry.offset_twips = static_cast<int32_t>(std::round((start / 20.0 - left) * 20.0));
    // The next start follows from the rounded width and gap, not from the source box, so a widened
    // or overlapping column shifts those after it, and their offsets record the shift.
    start += entry.width_twips + entry.gap_twips;
  }
  return layout;
}

// Can change justified text to left and nothing else; other alignments pass straight through.
AlignmentType resolve_docx_column_text_alignment(const TextObject& text, const Rect& column) {
  if (text.horizontal_alignment != AlignmentType::kJustify) return text.horizontal_alignment;
  if (!qualifies_for_realignment(text, column)) return AlignmentType::kJustify;
  TextObject extents;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const TextLine& source = text.lines[i];
    const auto extent = visible_extent(source, i + 1 == text.lines.size());
    // One line that cannot be measured ends the attempt, since the verdict depends on comparing
    // all lines.
    if (!extent) return AlignmentType::kJustify;
    TextLine line;
    line.rect = {extent->first, source.rect.top, extent->second, source.rect.bottom};
    extents.rect.union_rect(line.rect, false);
    extents.lines.push_back(std::move(line));
  }
  const auto result = utils::parse_alignment_optimized(column, extents, utils::AlignSettings{}, false);
  // Any verdict other than left, for instance centred, keeps the text justified.
  return result.alignment == AlignmentType::kLeft ? AlignmentType::kLeft : AlignmentType::kJustify;
}

float resolve_docx_column_text_right_space(const TextObject& text, float column_right) {
  if (!std::isfinite(column_right) || !text.rect.valid() || text.lines.size() < 2) return text.right_indent;
  const float overflow = column_right - text.rect.right;
  // Text that sticks out of the column gets a negative indent to keep its line width: column edge
  // 300 and text edge 306 give -6. An indent that is already as low or lower is kept.
  if (overflow < 0.0f && text.right_indent > overflow) return overflow;
  if (text.right_indent > 0.0f && text.images.empty() && !has_docx_tab_semantics(text.lines) &&
      is_left_or_justify(text.horizontal_alignment)) {
    // A positive indent is measured anew from the widest line: column edge 300 and line edge 280
    // give 20. If a line is not plain native text, the stored indent stays.
    if (const auto flow_right = horizontal_text_flow_right(text.lines, column_right)) return column_right - *flow_right;
  }
  return text.right_indent;
}

// Lowers the right indent when the text after the last tab of the last line would not fit beside
// it. It does not raise the indent, and every failed check returns it unchanged.
float resolve_docx_terminal_tab_right_space(const TextObject& text, const Rect& column, const DocxRunWidth& width) {
  const float indent = text.right_indent;
  if (!column.valid() || text.tab_stops.empty() || text.lines.empty() || !width) return indent;
  const TextLine& line = text.lines.back();
  const auto led = std::find_if(line.spans.rbegin(), line.spans.rend(), is_tab_led);
  if (led == line.spans.rend()) return indent;
  // The base of a reverse iterator points one past its element, so subtracting 1 gives the forward
  // index of the last tab-led span.
  const auto first = static_cast<std::size_t>(std::distance(line.spans.begin(), led.base()) - 1);
  const auto x = after_tab_glyph_left(line, first, column);
  if (!x || !std::isfinite(*x)) return indent;
  const float* stop = nearest_docx_tab_stop(text, *x);
  // If the glyph does not start at the nearest stop, the stop says nothing about where the run
  // begins, so no room can be worked out from it.
  if (stop == nullptr || std::fabs(*stop - *x) > kTabStopSnap) return indent;
  float sum = 0.0f;
  for (std::size_t i = first; i < line.spans.size(); ++i) {
    const float w = width(line.spans[i]);
    // Zero is a valid width, but a negative, NaN or infinite one makes the sum useless and ends
    // the attempt.
    if (!(w == 0.0f || (w > 0.0f && std::isfinite(w)))) return indent;
    sum += w;
  }
  if (!(sum > 0.0f && std::isfinite(sum))) return indent;
  // The stop is relative to the column's left edge, so it adds directly to the widths. Stop 150
  // and widths of 48 need 198.05; in a column 200 wide an indent of 10 leaves 190, so it drops to
  // 1.95. Text wider than the column makes it negative.
  const float need = sum + *stop + kTabStopSlack;
  const float available = column.width();
  return available - indent >= need ? indent : std::min(available - need, indent);
}

// Positions relative to the column move against the offset, so they stay put on the page: an
// offset of 40 twips is 2 points and turns a left indent of 36 into 34.
void rebase_docx_list_to_export_column(ListObject& list, int32_t offset_twips) {
  if (offset_twips == 0) return;
  const float shift = static_cast<float>(offset_twips) / 20.0f;
  for (auto& level : list.numbering.levels) {
    level.indent_left -= shift;
    // A tab position of zero or less is left as it is and not shifted.
    if (level.tab_position > 0.0f) level.tab_position -= shift;
  }
  for (TextObject& body : list.item_objects) {
    // Elements of a set cannot be changed in place, so the shifted stops go into a new set that
    // replaces the old one.
    std::set<float> moved;
    for (const float stop : body.tab_stops) moved.insert(stop - shift);
    body.tab_stops = std::move(moved);
  }
}

}  // namespace morvent::core
