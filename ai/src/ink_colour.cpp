#include "ink_colour.h"

#include <algorithm>
#include <array>

namespace ordaxis {
namespace {
constexpr double kInkShare = 0.1;

using Histogram = std::array<long long, 256>;

int luminance(const unsigned char* p, int channels) {
  return channels == 1 ? p[0] : (p[0] * 29 + p[1] * 150 + p[2] * 77) >> 8;
}

// The luminance below or at which `wanted` pixels lie, counted from the dark end.
int dark_threshold(const Histogram& histogram, long long wanted) {
  int threshold = 0;
  for (long long seen = 0; threshold < 255 && (seen += histogram[threshold]) < wanted;) ++threshold;
  return threshold;
}

// The luminance at or above which `wanted` pixels lie, counted from the light end.
int light_threshold(const Histogram& histogram, long long wanted) {
  int threshold = 255;
  for (long long seen = 0; threshold > 0 && (seen += histogram[threshold]) < wanted;) --threshold;
  return threshold;
}

// Mean luminance of the pixels in [low, high].
double mean_luminance(const Histogram& histogram, int low, int high) {
  long long sum = 0;
  long long count = 0;
  for (int value = low; value <= high; ++value) {
    sum += histogram[value] * value;
    count += histogram[value];
  }
  return count > 0 ? double(sum) / double(count) : 0.0;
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
  Histogram histogram{};
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) ++histogram[luminance(pixel(x, y), channels)];
  }
  const long long total = (long long)(right - left) * (bottom - top);
  const long long wanted = std::max<long long>(1, static_cast<long long>(kInkShare * double(total)));
  // The ink is the tail that lies farther from the ground, the median tone of the box's edge:
  // the dark tail for dark text on a light ground, the light tail for light text on a dark one.
  const int dark = dark_threshold(histogram, wanted);
  const int light = light_threshold(histogram, wanted);
  Histogram edge{};
  for (int x = left; x < right; ++x) {
    ++edge[luminance(pixel(x, top), channels)];
    ++edge[luminance(pixel(x, bottom - 1), channels)];
  }
  for (int y = top; y < bottom; ++y) {
    ++edge[luminance(pixel(left, y), channels)];
    ++edge[luminance(pixel(right - 1, y), channels)];
  }
  const long long edge_count = 2LL * ((right - left) + (bottom - top));
  const double ground = dark_threshold(edge, std::max<long long>(1, edge_count / 2));
  const bool light_ink =
      mean_luminance(histogram, light, 255) - ground > ground - mean_luminance(histogram, 0, dark);
  std::array<long long, 3> sum{};
  long long count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const unsigned char* p = pixel(x, y);
      const int value = luminance(p, channels);
      if (light_ink ? value < light : value > dark) continue;
      ++count;
      for (int c = 0; c < 3; ++c) sum[c] += channels == 1 ? p[0] : p[2 - c];
    }
  }
  for (int c = 0; c < 3; ++c) rgb[c] = static_cast<int32_t>(sum[c] / count);
}

}  // namespace ordaxis
