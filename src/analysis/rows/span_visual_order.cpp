/*
 * Puts spans into reading order in two ways. The source-flow order sorts by a baseline key, which
 * a span without its own baseline borrows from spans sharing its source text, and then moves row
 * mates by left edge. The plain order groups nearby tops into rows and then restores page-object
 * order among overlapping spans. In both, the closing pass compares neighbours only, so it depends
 * on the sort before it.
 */
#include "analysis/rows/span_visual_order.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <utility>

#include "analysis/geometry/span_baseline.h"
#include "analysis/rows/source_flow_breaks.h"
#include "analysis/rows/source_flow_row_reorder.h"
#include "model/span_measures.h"
#include "model/text_geometry.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;
using nimbel::common::text_geometry::sort_key;

// Tops closer than this are one row of the visual order.
constexpr float kSameRowTop = 5.0f;

// Takes one sample per character, so longer spans weigh more: three characters on baseline 100 and
// one on 104 give a mean of 101.
struct SourceFlowBaselineAccumulator {
  float sum = 0.0f;
  int count = 0;

  float mean() const { return count > 0 ? sum / static_cast<float>(count) : 0.0f; }
};

using BaselineMap = std::unordered_map<uint64_t, SourceFlowBaselineAccumulator>;

// Holds the key beside its span, so it is computed once and travels along during the sort.
struct SourceFlowSpanPosition {
  TextSpan span;
  float key = 0.0f;
};

bool has_baseline(const TextSpan& span, float* baseline) {
  return !has_nonzero_rotation(span) && get_span_baseline_y(span, baseline);
}

// Filled from the whole list before a key is computed, so a span can borrow a baseline from one
// that comes later.
BaselineMap baselines_by_source(const std::vector<TextSpan>& spans) {
  BaselineMap map;
  for (const TextSpan& span : spans) {
    float baseline = 0.0f;
    if (!has_baseline(span, &baseline)) continue;
    for (const Char& c : span.chars) {
      if (!c.has_source_flow_identity()) continue;
      SourceFlowBaselineAccumulator& accumulator = map[source_flow_char_key(c)];
      accumulator.sum += baseline;
      ++accumulator.count;
    }
  }
  return map;
}

// Tries the span's own baseline, then the median of borrowed ones, then the box top, or 0 without
// a valid box. Rotated spans go straight to the box top.
float source_flow_sort_key(const TextSpan& span, const BaselineMap& map) {
  const float fallback = span.rect.valid() ? span.rect.top : 0.0f;
  if (has_nonzero_rotation(span)) return fallback;
  float baseline = 0.0f;
  if (get_span_baseline_y(span, &baseline)) return baseline;
  // One entry per character, so the source with the most characters tends to win: 100, 100, 130
  // gives 100, not the average 110.
  std::vector<float> borrowed;
  for (const Char& c : span.chars) {
    if (!c.has_source_flow_identity()) continue;
    const auto found = map.find(source_flow_char_key(c));
    if (found != map.end()) borrowed.push_back(found->second.mean());
  }
  return borrowed.empty() ? fallback : median_value(std::move(borrowed));
}

bool unrotated_with_valid_box(const TextSpan& span) {
  return !has_nonzero_rotation(span) && span.rect.valid();
}

// Moves each span toward the front while it should stand before its predecessor.
template <typename Before>
void bubble_forward(std::vector<TextSpan>& spans, Before before) {
  // A span stops at the first predecessor it may not pass, even if `before` would hold for one
  // further forward.
  for (std::size_t i = 1; i < spans.size(); ++i) {
    for (std::size_t j = i; j > 0 && before(spans[j], spans[j - 1]); --j) {
      std::swap(spans[j], spans[j - 1]);
    }
  }
}

// The first non-negative index in character order, not the smallest: 7, 4 gives 7.
int first_source_page_object(const TextSpan& span) {
  for (const Char& c : span.chars) {
    if (c.char_index >= 0) return c.char_index;
  }
  return -1;
}

}  // namespace

void sort_source_flow_spans_in_visual_order(std::vector<TextSpan>& spans) {
  const BaselineMap map = baselines_by_source(spans);
  std::vector<SourceFlowSpanPosition> positions;
  positions.reserve(spans.size());
  for (TextSpan& span : spans) {
    // The key has to be read before the next line moves the span away.
    const float key = source_flow_sort_key(span, map);
    positions.push_back({std::move(span), key});
  }
  std::stable_sort(positions.begin(), positions.end(),
                   [](const SourceFlowSpanPosition& a, const SourceFlowSpanPosition& b) {
                     const float ka = sort_key(a.key);
                     const float kb = sort_key(b.key);
                     // The left edge decides only between equal keys; baselines that differ
                     // slightly within a row are left to the pass after the sort.
                     return ka < kb ||
                            (ka == kb && sort_key(a.span.rect.left) < sort_key(b.span.rect.left));
                   });
  for (std::size_t i = 0; i < spans.size(); ++i) spans[i] = std::move(positions[i].span);
  move_row_mates_forward_by_left(spans);
}

void sort_spans_in_visual_order(std::vector<TextSpan>& spans) {
  // Indices are sorted while the spans stay in place, so the two key readers keep pointing at the
  // right span.
  std::vector<std::size_t> order(spans.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  nimbel::common::text_geometry::order_with_tolerance(
      order, [&spans](std::size_t i) { return spans[i].rect.top; },
      [&spans](std::size_t i) { return spans[i].rect.left; }, kSameRowTop);
  nimbel::common::text_geometry::apply_order(spans, order);
  restore_source_order_for_overlapping_spans(spans);
}

void restore_source_order_for_overlapping_spans(std::vector<TextSpan>& spans) {
  bubble_forward(spans, [](const TextSpan& c, const TextSpan& p) {
    if (!unrotated_with_valid_box(c) || !unrotated_with_valid_box(p) ||
        !(std::fabs(p.rect.top - c.rect.top) < kSameRowTop)) {
      return false;
    }
    const int ip = first_source_page_object(p);
    const int ic = first_source_page_object(c);
    // A predecessor without a page object has index -1 and is not passed. Boxes that only touch,
    // such as 10 to 20 and 20 to 30, do not overlap.
    return ip >= ic && ic >= 0 && p.rect.left < c.rect.right && c.rect.left < p.rect.right;
  });
}

}  // namespace morvent::utils
