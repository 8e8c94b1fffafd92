/*
 * Applies the side limit and density cap first, then the area limit, and rounds each side.
 */
#include "pipeline/analysis_raster_size.h"

#include <algorithm>
#include <cmath>

namespace morvent::common {

std::optional<AnalysisRasterSize> analysis_raster_size(double width, double height,
                                                       double max_density) {
  constexpr double kMaxSide = 8000.0;
  constexpr double kMaxPixels = 33554432.0;  // 2^25
  // The negated comparison rejects NaN as well.
  if (!(width > 0.0) || !(height > 0.0)) return std::nullopt;
  double density = std::min(kMaxSide / std::max(width, height), max_density);
  const double pixels = width * height * density * density;
  // Area grows with density squared, hence the root: 1000 x 1000 points at 8 drops to about 5.79.
  if (pixels > kMaxPixels) density *= std::sqrt(kMaxPixels / pixels);
  if (!(density > 0.0)) return std::nullopt;
  const auto side = [density](double points) {
    return std::max(1, static_cast<int>(std::round(points * density)));
  };
  return AnalysisRasterSize{density, side(width), side(height)};
}

}  // namespace morvent::common
