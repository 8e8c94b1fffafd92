#pragma once

#include <opencv2/core.hpp>

#include <cstddef>
#include <vector>

#include "utils/image_decoding.h"

namespace morvent::utils {

// JPEG through libjpeg with the codec library's own settings, so the bytes written and the
// pixels read are the ones it gives, without loading it.
class JpegCodec {
 public:
  static constexpr int kDefaultQuality = 95;

  static bool is_jpeg(const unsigned char* bytes, std::size_t size);
  // Whether `encode` takes the image: 8-bit gray, BGR or BGRA (alpha dropped).
  static bool can_encode(const cv::Mat& image);
  // Baseline, 4:2:0, Huffman tables not optimised, no restart markers; `quality` from 0 to 100.
  // False (logged) on a libjpeg error.
  static bool encode(const cv::Mat& image, int quality, std::vector<unsigned char>& jpeg);
  // Decodes as the codec library does with `flags`; damaged or truncated bytes fail with a log
  // line. Four-component images and EXIF data that `flags` would apply are left to the library.
  static DecodeOutcome decode(const unsigned char* bytes, std::size_t size, int flags, cv::Mat& image);
};

}  // namespace morvent::utils
