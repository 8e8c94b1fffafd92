#include "analysis/geometry/span_baseline.h"

#include <algorithm>
#include <cmath>

#include "model/layout_chars.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

// Least distance a pen may lie outside the span box and still count towards the baseline.
constexpr float kMinBaselineBand = 2.0f;

float centre_y(const nimbel::common::Rect& box) { return (box.top + box.bottom) * 0.5f; }

bool pen_counts_for_baseline(const nimbel::common::Char& c, const nimbel::common::Rect& span_box,
                             float band) {
  if (is_layout_whitespace(c.code_point) || !std::isfinite(c.origin.y)) return false;
  if (c.ascent == 0.0f && c.descent == 0.0f) return false;
  if (!span_box.valid()) return true;
  return c.origin.y >= span_box.top - band && c.origin.y <= span_box.bottom + band;
}

}  // namespace

bool get_span_baseline_y(const nimbel::common::TextSpan& span, float* out) {
  if (out == nullptr || span.is_ocr || span.chars.empty()) return false;
  const float band = std::max(effective_span_font_size(span), kMinBaselineBand);
  std::vector<float> pens;
  pens.reserve(span.chars.size());
  for (const nimbel::common::Char& c : span.chars) {
    if (pen_counts_for_baseline(c, span.rect, band)) pens.push_back(c.origin.y);
  }
  if (pens.empty()) return false;
  *out = median_value(std::move(pens));
  return true;
}

bool get_span_axis_y(const nimbel::common::TextSpan& span, float* out, bool* has_baseline) {
  if (out == nullptr || has_baseline == nullptr) return false;
  if (get_span_baseline_y(span, out)) {
    *has_baseline = true;
    return true;
  }
  if (!span.rect.valid()) return false;
  *out = centre_y(span.rect);
  *has_baseline = false;
  return true;
}

bool get_spans_axis_y(const std::vector<nimbel::common::TextSpan>& spans,
                      const nimbel::common::Rect& group_box, float* out, bool* has_baseline) {
  if (out == nullptr || has_baseline == nullptr) return false;
  std::vector<float> baselines;
  std::vector<float> centres;
  for (const nimbel::common::TextSpan& span : spans) {
    if (!span.rect.valid()) continue;
    float baseline = 0.0f;
    if (get_span_baseline_y(span, &baseline)) baselines.push_back(baseline);
    centres.push_back(centre_y(span.rect));
  }
  if (!baselines.empty()) {
    *out = median_value(std::move(baselines));
    *has_baseline = true;
  } else if (!centres.empty()) {
    *out = median_value(std::move(centres));
    *has_baseline = false;
  } else if (group_box.valid()) {
    *out = centre_y(group_box);
    *has_baseline = false;
  } else {
    return false;
  }
  return true;
}

}  // namespace morvent::utils
