#pragma once

#include <optional>

namespace morvent::common {

// Pixel density and size of the raster OCR and the AI models read for a page.
struct AnalysisRasterSize {
  double pixels_per_point = 0.0;
  int width = 0;
  int height = 0;
};

// The page of `width` x `height` points at up to `max_density` pixels per point, its longer side
// at most 8000 pixels and its area at most 2^25 pixels; none for a page without a positive size.
std::optional<AnalysisRasterSize> analysis_raster_size(double width, double height,
                                                       double max_density);

}  // namespace morvent::common
