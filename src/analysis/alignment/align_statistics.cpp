#include <algorithm>
#include <cmath>

#include "analysis/alignment/vel_align_utils.h"

namespace morvent::utils {
float dispersion_ratio(float range, float mad, float range_tol, float mad_tol) {
  const float by_range = range_tol > 0.0f ? range / range_tol : kUnboundedRatio;
  const float by_mad = mad_tol > 0.0f ? mad / mad_tol : kUnboundedRatio;
  return std::min(by_range, by_mad);
}

bool value_before(float a, float b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

void sort_values(std::vector<float>& values) { std::sort(values.begin(), values.end(), value_before); }

std::vector<float> trimmed_sample(std::vector<float> sample, float trim_ratio) {
  const std::size_t n = sample.size();
  if (trim_ratio <= 0.0f || n <= 4) return sample;
  sort_values(sample);
  const auto k = static_cast<std::size_t>(trim_ratio * static_cast<float>(n));
  if (2 * k >= n) return sample;
  return {sample.begin() + static_cast<std::ptrdiff_t>(k), sample.end() - static_cast<std::ptrdiff_t>(k)};
}

float sample_spread(const std::vector<float>& sample) {
  if (sample.empty()) return 0.0f;
  const auto [low, high] = std::minmax_element(sample.begin(), sample.end());
  return *high - *low;
}

std::optional<float> VelAlignUtils::median_local(std::vector<float> sample) {
  if (sample.empty()) return std::nullopt;
  sort_values(sample);
  const std::size_t h = sample.size() / 2;
  if (sample.size() % 2 == 1) return sample[h];
  return (sample[h - 1] + sample[h]) / 2.0f;
}

float VelAlignUtils::mad_local(const std::vector<float>& sample, float center) {
  std::vector<float> deviations;
  deviations.reserve(sample.size());
  for (const float v : sample) deviations.push_back(std::fabs(v - center));
  return median_local(std::move(deviations)).value_or(0.0f);
}

float median_or(const std::vector<float>& sample, float fallback) {
  return VelAlignUtils::median_local(sample).value_or(fallback);
}

float width_share(const VelAlignUtils::RunContext& ctx, std::size_t i) {
  return ctx.max_width > 0.0f ? ctx.widths[i] / ctx.max_width : 0.0f;
}

float VelAlignUtils::clamp01_local(float x) { return x < 0.0f ? 0.0f : std::min(x, 1.0f); }

float VelAlignUtils::average_gap_local(const nimbel::common::TextLine& line) {
  if (line.spans.size() < 2) return 0.0f;
  std::vector<nimbel::common::Rect> boxes;
  boxes.reserve(line.spans.size());
  for (const nimbel::common::TextSpan& span : line.spans) boxes.push_back(span.rect);
  std::stable_sort(boxes.begin(), boxes.end(), [](const nimbel::common::Rect& a, const nimbel::common::Rect& b) {
    return value_before(a.left, b.left);
  });
  float sum = 0.0f;
  int count = 0;
  for (std::size_t i = 1; i < boxes.size(); ++i) {
    const float gap = boxes[i].left - boxes[i - 1].right;
    if (gap > 0.0f) {
      sum += gap;
      ++count;
    }
  }
  return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

float VelAlignUtils::median_gap_local(std::span<const nimbel::common::TextLine> lines) {
  std::vector<float> gaps;
  gaps.reserve(lines.size());
  for (const nimbel::common::TextLine& line : lines) gaps.push_back(average_gap_local(line));
  return median_local(std::move(gaps)).value_or(0.0f);
}

void VelAlignUtils::compute_side_scores_local(const SideDispersion& dispersion, const AlignSettings& settings,
                                              float& left_score, float& right_score) {
  left_score = 1.0f - clamp01_local(dispersion_ratio(dispersion.left_range, dispersion.left_mad,
                                                     settings.left_range_tol, settings.left_mad_tol));
  right_score = 1.0f - clamp01_local(dispersion_ratio(dispersion.right_range, dispersion.right_mad,
                                                      settings.right_range_tol, settings.right_mad_tol));
}

}  // namespace morvent::utils
