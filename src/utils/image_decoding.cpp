/*
 * Maps read flags to a matrix type and an orientation rule, and checks an image's size against
 * fixed bounds; the functions keep no state.
 */
#include "utils/image_decoding.h"

#include <opencv2/imgcodecs.hpp>  // flag names only

#include <cstdint>

#include "model/vel_logger.h"

namespace morvent::utils {
namespace {

// The codec library's default limits on a decoded image.
constexpr int kMaxImageSide = 1 << 20;
constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 30;

}  // namespace

int ImageDecoding::output_type(int stored_type, int flags) {
  // Whole values are compared, so a combination such as IMREAD_COLOR | IMREAD_IGNORE_ORIENTATION
  // matches nothing and gives -1.
  if (flags == cv::IMREAD_UNCHANGED) return stored_type;
  if (flags == cv::IMREAD_COLOR) return CV_8UC3;
  if (flags == cv::IMREAD_GRAYSCALE) return CV_8UC1;
  return -1;
}

bool ImageDecoding::applies_exif_orientation(int flags) {
  return flags != cv::IMREAD_UNCHANGED && (flags & cv::IMREAD_IGNORE_ORIENTATION) == 0;
}

bool ImageDecoding::accepts_size(int width, int height, const char* format) {
  // Widened before multiplying, as two sides of 2^20 would overflow an int; 2^20 by 1024 just
  // passes, by 1025 fails.
  if (width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
      std::int64_t{width} * height <= kMaxImagePixels) {
    return true;
  }
  log_format(kLogWarning, "Decode image failed. format={}, reason=size out of bounds, width={}, height={}", format,
             width, height);
  return false;
}

}  // namespace morvent::utils
