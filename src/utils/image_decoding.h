#pragma once

#include <opencv2/core.hpp>

namespace morvent::utils {

// How one of our own decoders ended: pixels, a failure it logged, or a case it leaves to the
// codec library (flags or contents whose handling only the library has).
enum class DecodeOutcome { kDecoded, kFailed, kNotHandled };

// The codec library's decoding rules, which our decoders follow so they give what it gives.
class ImageDecoding {
 public:
  // The matrix type `flags` asks of an image stored as `stored_type`, or -1 for flags our
  // decoders leave to the library. cv::IMREAD_UNCHANGED keeps the stored type,
  // cv::IMREAD_COLOR gives 8-bit BGR, cv::IMREAD_GRAYSCALE 8-bit gray.
  static int output_type(int stored_type, int flags);
  // Whether the library turns an image by its EXIF orientation when decoding with `flags`.
  static bool applies_exif_orientation(int flags);
  // Whether the library accepts an image of that size (its default bounds); logs when not.
  static bool accepts_size(int width, int height, const char* format);
};

}  // namespace morvent::utils
