/*
 * Fixes one channel tolerance and one luminance ratio for comparing path colours with backgrounds,
 * so that its callers all judge similarity alike.
 */
#include "analysis/tables/border_paths.h"

#include "analysis/utils/color_similarity.h"

namespace morvent::core::table_borders {

bool similar_to_background(const nimbel::common::Color& path_colour, const nimbel::common::Color& background) {
  constexpr unsigned char kTolerance = 15;
  constexpr float kLuminanceRatio = 0.9f;
  return utils::ColorSimilarity::is_colors_similar(path_colour, background, kTolerance, kLuminanceRatio);
}

}  // namespace morvent::core::table_borders
