/*
 * Estimates the distance between successive lines as the slope of a least-squares line through
 * position against line index. Fitting all usable lines spreads the error of a single odd box, and
 * callers take the absolute value, so the direction of the y axis does not matter.
 */
#include "analysis/geometry/line_advance.h"

#include <algorithm>
#include <cmath>

namespace morvent::utils {
namespace {

// An index variance sum at or below this leaves no slope to fit (double epsilon).
constexpr double kFlatVariance = 2.220446049250313e-16;

}  // namespace

std::optional<double> least_squares_index_slope(const std::vector<double>& values) {
  double count = 0.0;
  double mean_i = 0.0;
  double mean_y = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Skipped values keep their index: 10, NaN, 30 is fitted at 0 and 2 and gives 10, not 20.
    if (!std::isfinite(values[i])) continue;
    count += 1.0;
    mean_i += static_cast<double>(i);
    mean_y += values[i];
  }
  if (count < 2.0) return std::nullopt;
  mean_i /= count;
  mean_y /= count;
  double sxx = 0.0;
  double sxy = 0.0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!std::isfinite(values[i])) continue;
    const double di = static_cast<double>(i) - mean_i;
    sxx += di * di;
    sxy += di * (values[i] - mean_y);
  }
  if (sxx <= kFlatVariance) return std::nullopt;
  const double slope = sxy / sxx;
  if (!std::isfinite(slope)) return std::nullopt;
  return slope;
}

std::vector<double> line_box_centres(const nimbel::common::TextObject& text) {
  // NaN marks an invalid box, so the fit skips it without shifting later lines.
  std::vector<double> centres(text.lines.size(), NAN);
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const auto& box = text.lines[i].rect;
    if (box.valid()) centres[i] = (static_cast<double>(box.top) + box.bottom) / 2.0;
  }
  return centres;
}

// Returns 0 when fewer than two finite values leave no slope.
float resolve_uniform_line_advance_from_centers(const std::vector<float>& values) {
  const auto slope = least_squares_index_slope(std::vector<double>(values.begin(), values.end()));
  return slope ? static_cast<float>(std::fabs(*slope)) : 0.0f;
}

float resolve_docx_box_line_advance(const nimbel::common::TextObject& text) {
  const std::size_t n = text.lines.size();
  if (n <= 1) return std::max(1.0f, text.rect.bottom - text.rect.top);
  if (const auto slope = least_squares_index_slope(line_box_centres(text))) {
    const auto advance = static_cast<float>(std::fabs(*slope));
    // A zero slope, as from coinciding centres, falls through to the height estimate.
    if (advance > 0.0f && std::isfinite(advance)) return advance;
  }
  const float first = text.lines.front().rect.bottom - text.lines.front().rect.top;
  // Height 52 with a first line of 12 over 5 lines gives 40 / 4 = 10; the result is never below 1.
  return std::max(1.0f, (text.rect.bottom - text.rect.top - first) / static_cast<float>(n - 1));
}

}  // namespace morvent::utils
