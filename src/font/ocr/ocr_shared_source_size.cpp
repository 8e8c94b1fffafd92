/*
 * Picks one size for a group of OCR lines by trying three answers in order: the fallback size, the
 * group's weighted mean, and a weighted median of the sizes the members' fit ranges admit. Source
 * sizes pass through half_point_size before they are averaged or compared, and the chosen answer
 * passes through it as well. Indices outside the evidence never reach an element access.
 */
#include "font/ocr/ocr_shared_source_size.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "font/ocr/half_points.h"

namespace morvent::utils {
namespace {

constexpr float kEpsilon = 0.0001f;
// One point plus slack for rounding: sizes 10 and 11 count as uniform, 10 and 11.5 do not.
constexpr float kUniformSpread = 1.0001f;

bool valid(float value) { return std::isfinite(value) && value > 0.0f; }

// The weighted mean of the members' quantised source sizes when every member comes from one
// grouped container and they lie within a point; none otherwise.
std::optional<float> uniform_mean(const std::vector<OcrFontSizeEvidence>& evidence, const std::vector<uint64_t>& indices) {
  bool uniform = indices.size() >= 2;
  std::optional<uint64_t> container;
  int64_t weight = 0;
  double total = 0.0;
  float lowest = std::numeric_limits<float>::max();
  float highest = 0.0f;
  for (uint64_t index : indices) {
    if (index >= evidence.size()) {
      // One unusable member rules out the mean for the whole group, since nothing sets the flag
      // back to true.
      uniform = false;
      continue;
    }
    const OcrFontSizeEvidence& member = evidence[index];
    const float q = font::half_point_size(member.source_size);
    // The negated test on q also rejects NaN. Container id 0 means no container, so it cannot
    // count as a shared one.
    if (!member.container_grouped || member.container_id == 0 || !(q > 0.0f) || member.weight <= 0) {
      uniform = false;
      continue;
    }
    // The first usable member sets the container that the others must match.
    if (!container) container = member.container_id;
    if (member.container_id != *container) uniform = false;
    weight += member.weight;
    total += static_cast<double>(member.weight) * q;
    lowest = std::min(lowest, q);
    highest = std::max(highest, q);
  }
  if (!uniform || weight <= 0 || highest - lowest > kUniformSpread) return std::nullopt;
  return static_cast<float>(total / static_cast<double>(weight));
}

bool line_box_fixes_size(const std::vector<OcrFontSizeEvidence>& evidence, const std::vector<uint64_t>& indices) {
  for (uint64_t index : indices) {
    if (index >= evidence.size()) continue;
    const OcrFontSizeEvidence& member = evidence[index];
    if (member.line_box_usable && member.fit_size_range && member.weight > 0) return true;
  }
  return false;
}

}  // namespace

float resolve_docx_ocr_shared_source_style_font_size(const std::vector<OcrFontSizeEvidence>& evidence,
                                                     const std::vector<uint64_t>& indices, float fallback_size) {
  const std::optional<float> mean = uniform_mean(evidence, indices);
  const float fallback = font::half_point_size(fallback_size);
  // Tested before the mean, so one member with a usable line box, a fit range and a positive
  // weight outranks a uniform group. Without a positive fallback the box decides nothing.
  if (fallback > 0.0f && line_box_fixes_size(evidence, indices)) return fallback;
  if (mean) return font::half_point_size(*mean);
  WeightedSizes samples;
  for (uint64_t index : indices) {
    if (index >= evidence.size()) continue;
    const OcrFontSizeEvidence& member = evidence[index];
    if (!valid(member.source_size) || member.weight <= 0 || !member.fit_size_range) continue;
    const float q = font::half_point_size(member.source_size);
    // The slack keeps a size on the edge of its range: 10.5 is still admitted by a range that
    // starts at 10.50005.
    if (member.fit_size_range->low <= q + kEpsilon && member.fit_size_range->high >= q - kEpsilon) {
      samples.emplace_back(q, member.weight);
    }
  }
  const float median = weighted_median_positive(std::move(samples));
  // The median is 0 when no member qualified, and the fallback size then stands in.
  return font::half_point_size(median > 0.0f ? median : fallback_size);
}

}  // namespace morvent::utils
