#pragma once

#include "model/geometry.h"

namespace morvent::utils {

class ColorSimilarity {
 public:
  // a and b match when a is not darker than luminance_ratio x b's luminance and every
  // channel, alpha included, differs by at most tolerance.
  static bool is_colors_similar(const nimbel::common::Color& a, const nimbel::common::Color& b,
                                unsigned char tolerance, float luminance_ratio);
};

}  // namespace morvent::utils
