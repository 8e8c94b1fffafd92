/*
 * Joins a text object to a later one in the list when the last valid line of the first runs on
 * into the first valid line of the second. One function applies every test and returns the line
 * advance as the score, so the nearest accepted partner is merged first, and the grown object is
 * then tested again with its new last line. The reach functions turn the same limits into vertical
 * bands; a band must cover each position the tests accept, or a merge would be lost, so tests and
 * bands have to be changed together.
 */
#include "analysis/merging/text_flow_merge.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/lists/list_marker_basics.h"
#include "analysis/lists/list_numbering.h"
#include "analysis/merging/flow_candidates.h"
#include "analysis/merging/flow_indents.h"
#include "analysis/merging/flow_merge_reach.h"
#include "analysis/merging/line_advance.h"
#include "analysis/merging/line_continuation.h"
#include "analysis/merging/merge_scans.h"
#include "analysis/merging/natural_wrap.h"
#include "analysis/merging/non_blank_text.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

// The two lines that meet at the boundary between the objects, and what both geometry tests
// need of them.
struct FlowBoundary {
  // These references point into the objects under test, so a boundary must not be kept across a
  // merge.
  const nimbel::common::TextObject& upper;
  const nimbel::common::TextLine& above;
  const nimbel::common::TextLine& below;
  // May be null for native text; recognised text without a container is refused before its
  // geometry is tested.
  const nimbel::common::Rect* container;
  // The larger representative font size of the two objects. This and `indent` start as 0 and false
  // and are filled in only after native_lines_may_join has run, so that function must not read
  // them.
  float size;
  bool indent;
};

// Native text: no gap inside a line that tab stops or a ruled cell explain, and one style.
bool native_lines_may_join(const FlowBoundary& b, const nimbel::common::TextObject& lower,
                           const std::vector<nimbel::common::PathObject>* paths) {
  return !line_has_wide_source_fragment_gap(b.below) &&
         !lineHasTabPositionedGap(b.above, nullptr) && !lineHasTabPositionedGap(b.below, nullptr) &&
         !vertically_ruled_text_band_encloses(b.above, b.below, paths) &&
         horizontal_flow_styles_are_compatible(b.upper, lower, true);
}

bool ocr_geometry_continues(const FlowBoundary& b, const OcrInkRects* ocr_ink_rects) {
  const std::optional<bool> ink =
      source_line_ink_scales_are_compatible(b.above, b.below, ocr_ink_rects);
  // Ink decides whenever both heights are known, so matching boxes cannot overrule an ink
  // mismatch; the boxes are only the fallback.
  if (ink ? !*ink : !source_line_box_scales_are_compatible(b.above, b.below)) return false;
  const float gap = b.below.rect.top - b.above.rect.bottom;
  const float height = std::max(source_text_line_height(b.above), source_text_line_height(b.below));
  // Overlapping lines fail, and the gap may at most equal the taller line: for heights 10 and 12,
  // a gap of 12 passes and 12.5 does not.
  if (gap < 0.0f || !(height > 0.0f) || gap > height) return false;
  const float threshold = flow_indent_threshold(b.size);
  // The left shift is measured from the line above, the right shift from the whole upper object.
  // With a threshold of 10, a line starting 10 further left fails outright, while one starting 10
  // further right still passes as a hanging indent.
  if (b.above.rect.left - b.below.rect.left >= threshold) return false;
  if (b.below.rect.left - b.upper.rect.left >= threshold &&
      !(b.container != nullptr &&
        is_ocr_hanging_indent_continuation(b.above, b.below, *b.container, b.size))) {
    return false;
  }
  return b.above.rect.is_overlap_on_x(b.below.rect, 0.0f);
}

// median_line_advance of the text, through the memo when there is one.
float median_advance(const nimbel::common::TextObject& text, std::optional<float>* memo) {
  if (memo == nullptr) return median_line_advance(text);
  // Filled on first use and not reset here, so the memo's owner must clear it once the object's
  // lines change.
  if (!*memo) *memo = median_line_advance(text);
  return **memo;
}

// Shared by the merge test and the reach estimate, which keeps the band in step with the test.
constexpr float kAdvancePerFontSize = 1.25f;
constexpr float kAdvanceSlackShare = 0.25f;
constexpr float kMinAdvanceSlack = 1.0f;

// The lines step by the upper object's usual line advance (or, without one, sit close) and the
// lower line starts where the upper object's lines do.
bool native_geometry_continues(const FlowBoundary& b, float advance, std::optional<float>* upper_advance) {
  constexpr float kLeftSlackPerFontSize = 0.4f;
  constexpr float kMinLeftSlack = 1.0f;
  float expected = median_advance(b.upper, upper_advance);
  bool check_advance = true;
  if (expected <= 0.0f) {
    const float gap = b.below.rect.top - b.above.rect.bottom;
    const float taller = std::max(b.above.rect.height(), b.below.rect.height());
    check_advance = !(gap >= 0.0f && taller > 0.0f && taller > gap);
    expected = kAdvancePerFontSize * b.size;
  }
  // For an expected advance of 15 the slack is 3.75, so steps from 11.25 to 18.75 pass; for
  // expected advances below 4 the minimum slack of 1 takes over.
  if (check_advance &&
      std::fabs(advance - expected) > std::max(kAdvanceSlackShare * expected, kMinAdvanceSlack)) {
    return false;
  }
  // A line that opens with a symbol list marker begins an item of its own, however well it is
  // placed.
  if (!DetectSymbolHeadedListMarkerToken(b.below.get_text()).empty()) return false;
  // An accepted first-line indent already explains the differing left edges, so the alignment test
  // below would wrongly refuse it.
  if (b.indent) return true;
  std::vector<float> lefts;
  for (const nimbel::common::TextLine& line : b.upper.lines) {
    if (line.rect.valid()) lefts.push_back(line.rect.left);
  }
  if (lefts.empty()) return false;
  // The median keeps one indented line from shifting the reference: lefts of 72, 90 and 72 give
  // 72, and at size 10 a lower line starting from 68 to 76 passes.
  const float usual_left = median_value(std::move(lefts));
  return std::fabs(b.below.rect.left - usual_left) <=
         std::max(kLeftSlackPerFontSize * b.size, kMinLeftSlack);
}

// The largest advance native_geometry_continues accepts when it checks the advance.
double largest_native_advance(double expected) {
  return expected + std::max(static_cast<double>(kAdvanceSlackShare) * expected,
                             static_cast<double>(kMinAdvanceSlack));
}

// A band from `low` to `high`, widened for rounding; NaN (every position) when either is NaN.
nimbel::common::Rect vertical_band(double low, double high) {
  if (std::isnan(low) || std::isnan(high)) return {0.0f, NAN, 0.0f, NAN};
  // The slack grows with the coordinate, as float rounding does: at 1000 the band widens by about
  // 1. Only top and bottom carry meaning; the horizontal sides are just 0.
  constexpr double kSlack = 1e-3;
  return {0.0f, static_cast<float>(low - kSlack * (std::fabs(low) + 1.0)), 0.0f,
          static_cast<float>(high + kSlack * (std::fabs(high) + 1.0))};
}

}  // namespace

// The largest values over all the given objects stand in for the lower object, which
// text_flow_merge_reach does not receive.
FlowReachBounds flow_reach_bounds(const std::vector<nimbel::common::PageObject>& objects) {
  FlowReachBounds bounds;
  for (const nimbel::common::PageObject& object : objects) {
    const nimbel::common::TextObject* text = object.get_text();
    if (text == nullptr) continue;
    for (const nimbel::common::TextLine& line : text->lines) {
      // Heights count only for valid lines, since no other line can meet at a boundary; font sizes
      // are taken from every line's non-empty spans.
      if (is_valid_text_line(line)) {
        bounds.line_height = std::max(bounds.line_height, source_text_line_height(line));
      }
      for (const nimbel::common::TextSpan& span : line.spans) {
        if (!span.chars.empty()) bounds.font_size = std::max(bounds.font_size, span.style.font_size);
      }
    }
  }
  return bounds;
}

std::optional<nimbel::common::Rect> text_flow_lower_position(const nimbel::common::PageObject& lower) {
  const nimbel::common::TextObject* text = lower.get_text();
  const nimbel::common::TextLine* below = text != nullptr ? first_valid_text_line(*text) : nullptr;
  // Without a valid line the object cannot be a lower partner, so it has no position.
  if (below == nullptr) return std::nullopt;
  double low = below->rect.top;
  double high = below->rect.bottom;
  // The advance may be measured between baselines or tops, so the band covers both.
  if (float baseline = 0.0f; text_line_baseline(*below, &baseline)) {
    low = std::min(low, static_cast<double>(baseline));
    high = std::max(high, static_cast<double>(baseline));
  }
  return vertical_band(low, high);
}

// text_flow_merge_distance needs a positive advance (baselines, else tops). Native text then
// steps by at most largest_native_advance of the upper object's median advance, or of 1.25 x
// the larger representative size; without a median advance, or for OCR, the lower line may
// instead start at most one line height below the upper one.
std::optional<nimbel::common::Rect> text_flow_merge_reach(const nimbel::common::PageObject& upper,
                                                          const FlowReachBounds& bounds,
                                                          std::optional<float>* upper_advance) {
  bool ocr = false;
  // No band means that the object cannot be the upper one of any pair, matching the early refusals
  // in text_flow_merge_distance.
  if (!is_docx_horizontal_flow_candidate(upper, &ocr)) return std::nullopt;
  const nimbel::common::TextObject* text = upper.get_text();
  if (text == nullptr || !text->rect.valid()) return std::nullopt;
  const nimbel::common::TextLine* above = last_valid_text_line(*text);
  if (above == nullptr) return std::nullopt;
  double low = above->rect.top;
  double high = above->rect.top;
  if (float baseline = 0.0f; text_line_baseline(*above, &baseline)) {
    low = std::min(low, static_cast<double>(baseline));
    high = std::max(high, static_cast<double>(baseline));
  }
  const double median = ocr ? 0.0 : median_advance(*text, upper_advance);
  double reach_end = -INFINITY;
  if (!ocr) {
    const double size = std::max(representative_text_font_size(*text), bounds.font_size);
    // A larger expected advance only raises the limit, so using the largest known font size can
    // add candidates but not drop one.
    const double expected = median > 0.0 ? median : kAdvancePerFontSize * size;
    reach_end = high + largest_native_advance(expected);
  }
  if (ocr || !(median > 0.0)) {
    const double line_height = std::max(source_text_line_height(*above), bounds.line_height);
    // With the upper line's bottom at 112, its height 12 and the largest known height 20, the band
    // reaches at least 132.
    reach_end = std::max(reach_end, static_cast<double>(above->rect.bottom) + line_height);
  }
  return vertical_band(low, reach_end);
}

bool should_merge_adjacent_horizontal_text_flow_objects(
    const nimbel::common::PageObject& upper, const nimbel::common::PageObject& lower,
    const nimbel::common::Rect* container, const OcrInkRects* ocr_ink_rects,
    const std::vector<nimbel::common::PathObject>* paths) {
  return text_flow_merge_distance(upper, lower, container, ocr_ink_rects, paths).has_value();
}

std::optional<float> text_flow_merge_distance(
    const nimbel::common::PageObject& upper, const nimbel::common::PageObject& lower,
    const nimbel::common::Rect* container, const OcrInkRects* ocr_ink_rects,
    const std::vector<nimbel::common::PathObject>* paths, std::optional<float>* upper_advance) {
  bool ocr_upper = false;
  bool ocr_lower = false;
  // Recognised and native text never mix, as each kind has its own tests below.
  if (!is_docx_horizontal_flow_candidate(upper, &ocr_upper) ||
      !is_docx_horizontal_flow_candidate(lower, &ocr_lower) || ocr_upper != ocr_lower) {
    return std::nullopt;
  }
  const bool ocr = ocr_upper;
  const nimbel::common::TextObject* upper_text = upper.get_text();
  const nimbel::common::TextObject* lower_text = lower.get_text();
  if (upper_text == nullptr || lower_text == nullptr || !upper_text->rect.valid() ||
      !lower_text->rect.valid()) {
    return std::nullopt;
  }
  const nimbel::common::TextLine* above = last_valid_text_line(*upper_text);
  const nimbel::common::TextLine* below = first_valid_text_line(*lower_text);
  if (above == nullptr || below == nullptr) return std::nullopt;
  // The cheap tests of the line ends and the advance come first; the result is the
  // conjunction of every test whatever their order.
  const nimbel::common::Char* line_end = last_visible_char(*above);
  if (line_end == nullptr || first_visible_char(*below) == nullptr) return std::nullopt;
  const bool continuable = is_continuable_line_end(static_cast<wchar_t>(line_end->code_point));
  // Native text stops here at a closed line end; recognised text gets a second chance further
  // down.
  if (!ocr && !continuable) return std::nullopt;
  const float advance = text_line_advance(*above, *below);
  if (!(advance > 0.0f)) return std::nullopt;
  FlowBoundary b{*upper_text, *above, *below, container, 0.0f, false};
  if (!ocr && !native_lines_may_join(b, *lower_text, paths)) return std::nullopt;
  // Recognised text must show that the break was a wrap: with 400 of room, 380 used and a first
  // word 30 wide, 410 does not fit, so the test passes.
  if (ocr && (container == nullptr ||
              !NaturalWrap::source_boundary_requires_natural_wrap(*above, *below, *container))) {
    return std::nullopt;
  }
  b.size = std::max(representative_text_font_size(*upper_text),
                    representative_text_font_size(*lower_text));
  // The indent and alignment limits depend on this size, so it must be positive before they are
  // tested.
  if (!(b.size > 0.0f)) return std::nullopt;
  b.indent = !ocr && is_native_first_line_indent_continuation(*upper_text, *above, *below,
                                                              container, b.size);
  // Native objects from distinct layout sources must also follow each other in paint order.
  if (!ocr && has_distinct_layout_source(upper, lower) &&
      !source_paint_order_continues(*above, *below)) {
    return std::nullopt;
  }
  // A recognised sentence end goes on only into a hanging indent.
  if (!continuable && (container == nullptr ||
                       !is_ocr_hanging_indent_continuation(*above, *below, *container, b.size))) {
    return std::nullopt;
  }
  const bool continues =
      ocr ? ocr_geometry_continues(b, ocr_ink_rects) : native_geometry_continues(b, advance, upper_advance);
  if (!continues) return std::nullopt;
  return advance;
}

// Expects a pair that text_flow_merge_distance has accepted, which ensures that both objects hold
// text.
void merge_text_flow_objects(nimbel::common::PageObject& upper, nimbel::common::PageObject& lower) {
  nimbel::common::TextObject* text = upper.get_text();
  const auto last_valid =
      std::find_if(text->lines.rbegin(), text->lines.rend(), is_valid_text_line);
  // The line at the seam no longer ends the text, so its end flag is cleared. This has to precede
  // the merge, while the last valid line is still the upper object's own.
  if (last_valid != text->lines.rend()) last_valid->line_end_flag = 0;
  text->merge(lower.get_text(), false);
  // The page object carries a rectangle of its own, which has to follow that of the merged text.
  upper.rect = text->rect;
}

void TextFlowMerge::merge_adjacent_horizontal_text_flow_objects(
    std::vector<nimbel::common::PageObject>& objects, const nimbel::common::Rect* container,
    const OcrInkRects* ocr_ink_rects, const std::vector<nimbel::common::PathObject>* paths) {
  FlowMergeReach reach(objects);
  // The pass tests and merges the objects in place, so an object's slot is its offset.
  auto test = [&](const nimbel::common::PageObject& upper,
                  const nimbel::common::PageObject& lower) -> std::optional<ScoredMatch<bool>> {
    // This offset holds because the pass erases dead slots only after its last test; reordering or
    // reallocating the list earlier would pick the wrong memo.
    const auto slot = static_cast<std::size_t>(&upper - objects.data());
    const std::optional<float> distance =
        text_flow_merge_distance(upper, lower, container, ocr_ink_rects, paths, reach.advance_memo(slot));
    if (!distance) return std::nullopt;
    // The merge needs nothing beyond the two objects, so the extra value is a mere placeholder.
    return ScoredMatch<bool>{*distance, true};
  };
  auto merge = [](nimbel::common::PageObject& upper, nimbel::common::PageObject& lower, bool) {
    merge_text_flow_objects(upper, lower);
  };
  // With partners at advances 14 and 30, the one at 14 is taken first; 30 is not kept but measured
  // afresh from the merged object's last line.
  merge_first_partner_pass<bool>(objects, test, merge, reach);
}

}  // namespace morvent::utils
