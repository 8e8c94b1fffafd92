/*
 * Works out a paragraph's tab stops and how many tabs stand before a span, judging by the
 * horizontal gaps between spans. For DOCX, mark_docx_tab_stops first rebuilds stops and marks, and
 * the geometry passes then add to them. One pass over the lines fills the shared tab_stops set and
 * a second reads it to count tabs, so the two passes cannot be merged. Stops are points from the
 * container's left edge.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

#include "analysis/paragraphs/tab_boundaries.h"
#include "analysis/paragraphs/tab_span_split.h"
#include "analysis/paragraphs/tab_stops_docx.h"
#include "analysis/paragraphs/text_parser.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::ConvertType;
using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Searchable PDF output and code objects take a jump wider than this as a tab (points).
constexpr float kFixedTabGap = 10.5f;
// Other jumps count from this many font sizes.
constexpr float kTabGapEm = 1.2f;

// One call's view of the paragraph.
struct TabContext {
  const Rect& container;
  ConvertType type;
  TextObject& text;
  bool ocr_tab_gaps;

  bool searchable_pdf() const { return type == ConvertType::kSearchablePdf; }
  bool code() const { return text.type == ObjectType::kCode; }
  bool boundary(const TextLine& line, const TextSpan& a, const TextSpan& b) const {
    return type == ConvertType::kDocx ? is_docx_tab_boundary(line, a, b, ocr_tab_gaps)
                                      : span_boundary_is_tab_gap(a, b);
  }
};

// Leading blanks are passed over. When the span holds only blanks, or the first glyph's origin is
// not finite, the rect's left edge stands in.
float span_start(const TextSpan& s) {
  auto it = std::find_if(s.chars.begin(), s.chars.end(), [](const Char& c) { return !is_tab_blank(c.code_point); });
  return it != s.chars.end() && std::isfinite(it->origin.x) ? it->origin.x : s.rect.left;
}

// Some span starts a point or more away from the container's left edge.
bool has_indented_span(const TextObject& text, const Rect& container) {
  for (const TextLine& line : text.lines) {
    for (const TextSpan& s : line.spans) {
      // Rounding makes half a point enough: 0.5 rounds to 1 and counts, 0.4 rounds to 0.
      if (std::round(std::abs(span_start(s) - container.left)) >= 1.0f) return true;
    }
  }
  return false;
}

// The stop a jump of `gap` to span s gives, when it is wide enough for the object's kind.
void add_jump_stop(const TabContext& ctx, const TextSpan& s, float gap) {
  const float offset = s.rect.left - ctx.container.left;
  if (ctx.code()) {
    // Code needs both limits: in 12 pt type a gap of 11 passes 10.5 but not the font size. The
    // floor turns an offset of 36.8 into stop 36, where add_tab_stop alone would give 37.
    if (gap > kFixedTabGap && gap > s.style.font_size) add_tab_stop(ctx.text.tab_stops, std::floor(offset));
  } else if (gap > kTabGapEm * s.style.font_size) {
    add_tab_stop(ctx.text.tab_stops, offset);
  }
}

// The line must hold at least one span, which parse_tab_stop checks before calling.
void add_line_stops(const TabContext& ctx, const TextLine& line) {
  const TextSpan& first = line.spans.front();
  if (ctx.type != ConvertType::kDocx) {
    const float indent = first.rect.left - ctx.text.rect.left;
    const bool qualifies =
        ctx.searchable_pdf() ? indent > kFixedTabGap : indent > kTabGapEm * first.style.font_size;
    if (qualifies) add_jump_stop(ctx, first, indent);
  }
  for (std::size_t i = 1; i < line.spans.size(); ++i) {
    const TextSpan& r = line.spans[i - 1];
    const TextSpan& s = line.spans[i];
    const float gap = s.rect.left - r.rect.right;
    if (ctx.searchable_pdf()) {
      if (gap > kFixedTabGap) add_jump_stop(ctx, s, gap);
      continue;
    }
    if (!ctx.boundary(line, r, s)) continue;
    // The DOCX phase has already dealt with the stop of such a span, taking it from the anchor
    // glyph rather than the rect.
    if (ctx.type == ConvertType::kDocx && s.tabs_before() > 0) continue;
    add_jump_stop(ctx, s, gap);
  }
}

int32_t count_stops_below(const std::set<float>& stops, float x) {
  return static_cast<int32_t>(std::distance(stops.begin(), stops.lower_bound(x)));
}

// Tabs from the stop at or before the previous right edge to the first stop at or after s.
int32_t tabs_between(const std::set<float>& stops, float previous_offset, float offset) {
  // With stops 36, 72 and 108, a jump from 50 to 108 runs from 36 to 108 and gives 2 tabs. With no
  // stops both iterators are the end, and the jump still counts as one tab.
  auto from = stops.lower_bound(std::round(previous_offset));
  if (from != stops.begin()) --from;
  auto to = stops.lower_bound(std::round(offset));
  return from == to ? 1 : static_cast<int32_t>(std::distance(from, to));
}

void count_code_tabs(const TabContext& ctx, TextLine& line) {
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    TextSpan& s = line.spans[i];
    if (s.has_leading_tab()) continue;
    if (i > 0 && !ctx.searchable_pdf() && span_boundary_has_authored_layout_space(line.spans[i - 1], s)) continue;
    const float previous_right = i == 0 ? ctx.text.rect.left : line.spans[i - 1].rect.right;
    const float d = s.rect.left - previous_right;
    if (d > kFixedTabGap && d > s.style.font_size) {
      // The count starts at the paragraph's left edge: with stops 36 and 72, a span at 72.6 floors
      // to 72, has one stop below it and gets 2 tabs.
      s.tab_count = 1 + count_stops_below(ctx.text.tab_stops, std::floor(s.rect.left - ctx.text.rect.left));
    }
  }
}

void count_tabs(const TabContext& ctx, TextLine& line) {
  for (std::size_t i = 1; i < line.spans.size(); ++i) {
    TextSpan& s = line.spans[i];
    const TextSpan& r = line.spans[i - 1];
    const float d = s.rect.left - r.rect.right;
    if (ctx.searchable_pdf()) {
      // The limits match those for adding a stop; the negated form also skips a distance that is
      // NaN.
      if (!(d > kFixedTabGap && d > kTabGapEm * s.style.font_size)) continue;
    } else if (!ctx.boundary(line, r, s) || s.begins_at_tab()) {
      continue;
    }
    s.tab_count = tabs_between(ctx.text.tab_stops, r.rect.right - ctx.container.left, s.rect.left - ctx.container.left);
  }
}

}  // namespace

void TextParser::parse_tab_stop(const Rect& container, ConvertType type, TextObject* text,
                                const DocxTabAdvancePredictor* predictor, bool ocr_tab_gaps,
                                bool split_explicit_gaps) {
  if (text == nullptr) return;
  if (type == ConvertType::kDocx) mark_docx_tab_stops(container, *text, predictor, ocr_tab_gaps, split_explicit_gaps);
  // When no span is indented, the geometry adds nothing and the marks of the DOCX phase stay. The
  // test follows that phase because it may cut spans and so create new starts.
  if (!has_indented_span(*text, container)) return;
  const TabContext ctx{container, type, *text, ocr_tab_gaps};
  for (const TextLine& line : text->lines) {
    if (!line.spans.empty()) add_line_stops(ctx, line);
  }
  // Counting waits until the last line has added its stops: with stops 36 and 108 a jump from 50
  // to 108 is 1 tab, and a stop at 72 from a later line makes it 2.
  for (TextLine& line : text->lines) {
    if (ctx.code()) {
      count_code_tabs(ctx, line);
    } else {
      count_tabs(ctx, line);
    }
  }
}

void TextParser::process_docx_tab_stops_after_object_merges(const Rect& container, TextObject* text,
                                                            const DocxTabAdvancePredictor* predictor,
                                                            bool ocr_tab_gaps, bool split_explicit_gaps) {
  if (text == nullptr) return;
  // The DOCX phase clears the stops before rebuilding them, so none from before the merge is
  // carried over.
  parse_tab_stop(container, ConvertType::kDocx, text, predictor, ocr_tab_gaps, split_explicit_gaps);
}

}  // namespace morvent::core
