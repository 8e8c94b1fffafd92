#include "analysis/geometry/span_baseline.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/layout_chars.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

// Least distance a pen may lie outside the span box and still count towards the baseline.
constexpr float kMinBaselineBand = 2.0f;
// Baselines of groups of up to this many spans are gathered without a heap buffer.
constexpr std::size_t kStackedBaselines = 16;

float centre_y(const nimbel::common::Rect& box) { return (box.top + box.bottom) * 0.5f; }

// Which pens count towards a span's baseline: non-blank characters with font metrics whose pen
// y is finite and, when the span box is valid, within `band` of it. The cheap tests come first.
class BaselinePens {
 public:
  BaselinePens(const nimbel::common::Rect& span_box, float band)
      : bounded_(span_box.valid()), low_(span_box.top - band), high_(span_box.bottom + band) {}

  bool counts(const nimbel::common::Char& c) const {
    if (c.ascent == 0.0f && c.descent == 0.0f) return false;
    if (!std::isfinite(c.origin.y)) return false;
    if (bounded_ && !(c.origin.y >= low_ && c.origin.y <= high_)) return false;
    return !is_layout_whitespace(c.code_point);
  }

 private:
  bool bounded_;
  float low_;
  float high_;
};

// The pens that count: none, all at one height (the usual case), or at several.
struct PenSurvey {
  bool any = false;
  bool shared = true;
  float first = 0.0f;
};

// A pen at the first counted height leaves the survey as it is whether it counts or not, so it
// is not tested.
PenSurvey survey_pens(const nimbel::common::TextSpan& span, const BaselinePens& pens) {
  PenSurvey survey;
  for (const nimbel::common::Char& c : span.chars) {
    if (survey.any && std::bit_cast<std::uint32_t>(survey.first) == std::bit_cast<std::uint32_t>(c.origin.y)) continue;
    if (!pens.counts(c)) continue;
    if (survey.any) {
      survey.shared = false;
      break;
    }
    survey = {true, true, c.origin.y};
  }
  return survey;
}

}  // namespace

bool get_span_baseline_y(const nimbel::common::TextSpan& span, float* out) {
  if (out == nullptr || span.is_ocr || span.chars.empty()) return false;
  const BaselinePens counted(span.rect, std::max(effective_span_font_size(span), kMinBaselineBand));
  // The median of pens at one height is that height.
  const PenSurvey survey = survey_pens(span, counted);
  if (!survey.any) return false;
  if (survey.shared) {
    *out = survey.first;
    return true;
  }
  std::vector<float> pens;
  pens.reserve(span.chars.size());
  for (const nimbel::common::Char& c : span.chars) {
    if (counted.counts(c)) pens.push_back(c.origin.y);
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

bool get_spans_axis_y(std::span<const nimbel::common::TextSpan> spans,
                      const nimbel::common::Rect& group_box, float* out, bool* has_baseline) {
  if (out == nullptr || has_baseline == nullptr) return false;
  // Groups of a few spans, the usual case, keep their baselines on the stack.
  std::array<float, kStackedBaselines> stacked;
  std::vector<float> heaped(spans.size() > stacked.size() ? spans.size() : 0);
  const std::span<float> baselines = heaped.empty() ? std::span<float>(stacked) : std::span<float>(heaped);
  std::size_t count = 0;
  for (const nimbel::common::TextSpan& span : spans) {
    if (span.rect.valid() && get_span_baseline_y(span, &baselines[count])) ++count;
  }
  if (count > 0) {
    *out = median_in_place(baselines.first(count));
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
