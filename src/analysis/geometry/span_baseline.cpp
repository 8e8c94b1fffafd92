#include "analysis/geometry/span_baseline.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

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

// The pens that count: none, all at one height (the usual case), or at several.
struct PenSurvey {
  bool any = false;
  bool shared = true;
  float first = 0.0f;
};

PenSurvey survey_pens(const nimbel::common::TextSpan& span, float band) {
  PenSurvey survey;
  for (const nimbel::common::Char& c : span.chars) {
    if (!pen_counts_for_baseline(c, span.rect, band)) continue;
    if (!survey.any) {
      survey = {true, true, c.origin.y};
    } else if (std::bit_cast<std::uint32_t>(survey.first) != std::bit_cast<std::uint32_t>(c.origin.y)) {
      survey.shared = false;
      break;
    }
  }
  return survey;
}

}  // namespace

bool get_span_baseline_y(const nimbel::common::TextSpan& span, float* out) {
  if (out == nullptr || span.is_ocr || span.chars.empty()) return false;
  const float band = std::max(effective_span_font_size(span), kMinBaselineBand);
  // The median of pens at one height is that height.
  const PenSurvey survey = survey_pens(span, band);
  if (!survey.any) return false;
  if (survey.shared) {
    *out = survey.first;
    return true;
  }
  std::vector<float> pens;
  pens.reserve(span.chars.size());
  for (const nimbel::common::Char& c : span.chars) {
    if (pen_counts_for_baseline(c, span.rect, band)) pens.push_back(c.origin.y);
  }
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
  for (const nimbel::common::TextSpan& span : spans) {
    float baseline = 0.0f;
    if (span.rect.valid() && get_span_baseline_y(span, &baseline)) baselines.push_back(baseline);
  }
  if (!baselines.empty()) {
    *out = median_value(std::move(baselines));
    *has_baseline = true;
    return true;
  }
  // Centres are gathered only when no span has a baseline.
  std::vector<float> centres;
  for (const nimbel::common::TextSpan& span : spans) {
    if (span.rect.valid()) centres.push_back(centre_y(span.rect));
  }
  if (!centres.empty()) {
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
