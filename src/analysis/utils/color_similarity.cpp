/*
 * Compares two colours in two stages: a directional luminance test, then a tolerance test on each
 * channel.
 */
#include "analysis/utils/color_similarity.h"

#include <cstdlib>

namespace morvent::utils {
namespace {

// Relative luminance 0..1 of the colour's channels (Rec. 709 weights).
float luminance(const nimbel::common::Color& color) {
  return (0.2126f * static_cast<float>(color.r) + 0.7152f * static_cast<float>(color.g) +
          0.0722f * static_cast<float>(color.b)) /
         255.0f;
}

// Widening to long long keeps the subtraction from overflowing for extreme int values.
bool channel_close(int a, int b, unsigned char tolerance) {
  return std::llabs(static_cast<long long>(a) - b) <= tolerance;
}

}  // namespace

bool ColorSimilarity::is_colors_similar(const nimbel::common::Color& a,
                                        const nimbel::common::Color& b, unsigned char tolerance,
                                        float luminance_ratio) {
  // Swapping a and b can change the answer: with ratio 0.5 and b grey 180, a grey 100 passes (90
  // <= 100) but grey 80 fails.
  if (luminance(b) * luminance_ratio > luminance(a)) return false;
  return channel_close(a.r, b.r, tolerance) && channel_close(a.g, b.g, tolerance) &&
         channel_close(a.b, b.b, tolerance) && channel_close(a.a, b.a, tolerance);
}

}  // namespace morvent::utils
