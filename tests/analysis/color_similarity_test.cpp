#include <gtest/gtest.h>

#include "analysis/vel_algorithm.h"

namespace morvent::utils {
namespace {

using nimbel::common::Color;

TEST(ColorSimilarityTest, LuminanceFirstThenChannels) {
  const Color grey{200, 200, 200, 255};
  const Color near{205, 198, 200, 255};
  EXPECT_TRUE(VELAlgorithm::is_colors_similar(grey, near, 10, 0.9f));
  EXPECT_FALSE(VELAlgorithm::is_colors_similar(grey, near, 4, 0.9f));
  // Black against white fails on luminance even with a tolerance that accepts any channels.
  EXPECT_FALSE(VELAlgorithm::is_colors_similar(Color{0, 0, 0, 255}, Color{255, 255, 255, 255},
                                               255, 0.9f));
  EXPECT_FALSE(VELAlgorithm::is_colors_similar(grey, Color{200, 200, 200, 100}, 10, 0.9f));
}

}  // namespace
}  // namespace morvent::utils
