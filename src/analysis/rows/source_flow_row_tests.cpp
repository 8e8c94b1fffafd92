/*
 * Decides whether two baselines, or the spans that carry them, belong to one line of text. The
 * span test settles rotation and missing baselines first, then measures both spans' glyph heights
 * and passes the smaller one on as the scale for the numeric test.
 */
#include "analysis/rows/source_flow_row_tests.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/geometry/span_baseline.h"
#include "model/layout_chars.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

// Baselines closer than max(kBaselineShare x height, kMinBaselineTolerance) share a row.
constexpr float kBaselineShare = 0.35f;
// The floor rules small text: a height of 4 gives a share of 1.4, raised to 2, while a height of
// 20 gives 7.
constexpr float kMinBaselineTolerance = 2.0f;

}  // namespace

float representative_source_flow_char_height(const nimbel::common::TextSpan& span) {
  std::vector<float> heights;
  for (const nimbel::common::Char& c : span.chars) {
    if (is_meaningful_layout_char(c)) heights.push_back(c.box.height());
  }
  return median_value(std::move(heights));
}

// A height of 0, as from a span without visible characters, fails even for equal baselines.
bool source_flow_baselines_share_row(float y1, float y2, float height) {
  return is_positive_finite(height) &&
         std::max(kBaselineShare * height, kMinBaselineTolerance) >= std::fabs(y1 - y2);
}

bool source_flow_spans_share_visual_row(const nimbel::common::TextSpan& a,
                                        const nimbel::common::TextSpan& b) {
  float baseline_a = 0.0f;
  float baseline_b = 0.0f;
  if (has_nonzero_rotation(a) || has_nonzero_rotation(b) || !get_span_baseline_y(a, &baseline_a) ||
      !get_span_baseline_y(b, &baseline_b)) {
    return true;
  }
  return source_flow_baselines_share_row(baseline_a, baseline_b,
                                         std::min(representative_source_flow_char_height(a),
                                                  representative_source_flow_char_height(b)));
}

}  // namespace morvent::utils
