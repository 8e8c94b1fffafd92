#include "ink_colour.h"

#include <algorithm>
#include <array>

namespace ordaxis {
namespace {
constexpr double kInkShare = 0.1;

int luminance(const unsigned char* p, int channels) {
  return channels == 1 ? p[0] : (p[0] * 29 + p[1] * 150 + p[2] * 77) >> 8;
}
}  // namespace

void ink_colour(const ox_image& image, int left, int top, int right, int bottom, int32_t rgb[3]) {
  rgb[0] = rgb[1] = rgb[2] = 0;
  left = std::clamp(left, 0, image.width);
  right = std::clamp(right, 0, image.width);
  top = std::clamp(top, 0, image.height);
  bottom = std::clamp(bottom, 0, image.height);
  if (left >= right || top >= bottom) return;
  const int channels = image.channels;
  auto pixel = [&](int x, int y) {
    return image.data + (std::size_t(y) * image.width + x) * channels;
  };
  std::array<long long, 256> histogram{};
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) ++histogram[luminance(pixel(x, y), channels)];
  }
  const long long wanted = std::max<long long>(
      1, static_cast<long long>(kInkShare * double(right - left) * double(bottom - top)));
  int threshold = 0;
  for (long long seen = 0; threshold < 255 && (seen += histogram[threshold]) < wanted;) ++threshold;
  std::array<long long, 3> sum{};
  long long count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const unsigned char* p = pixel(x, y);
      if (luminance(p, channels) > threshold) continue;
      ++count;
      for (int c = 0; c < 3; ++c) sum[c] += channels == 1 ? p[0] : p[2 - c];
    }
  }
  for (int c = 0; c < 3; ++c) rgb[c] = static_cast<int32_t>(sum[c] / count);
}

}  // namespace ordaxis
