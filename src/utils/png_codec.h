#pragma once

#include <opencv2/core.hpp>

#include <cstddef>
#include <vector>

#include "utils/image_decoding.h"

namespace morvent::utils {

// PNG through libpng with the codec library's own settings, so the bytes written and the pixels
// read are the ones it gives, without loading it.
class PngCodec {
 public:
  static bool is_png(const unsigned char* bytes, std::size_t size);
  // Whether `encode` takes the image: 8- or 16-bit samples, 1, 3 or 4 channels (gray, BGR, BGRA).
  static bool can_encode(const cv::Mat& image);
  // As the codec library encodes with no parameters: SUB filter, fastest level, run-length
  // strategy. False (logged) on a libpng error.
  static bool encode(const cv::Mat& image, std::vector<unsigned char>& png);
  // Decodes as the codec library does with `flags`; damaged bytes fail with a log line.
  static DecodeOutcome decode(const unsigned char* bytes, std::size_t size, int flags, cv::Mat& image);
};

}  // namespace morvent::utils
