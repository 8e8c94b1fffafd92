#pragma once

#include <string>
#include <vector>

#include "model/image_object.h"

namespace morvent::conversion {

// Image objects written as files or encoded in memory by the markup writers.
class MarkupImageFiles {
 public:
  // Writes the image's pixels (in memory or spilled) to `path`, encoded after its extension.
  // False, with nothing left at `path`, when the image has no size, rectangle or pixels, or
  // writing fails.
  static bool save(const nimbel::common::ImageObject& image, const std::string& path);
  // The image's pixels as PNG bytes; empty when it has none or encoding fails.
  static std::vector<unsigned char> encode_png(const nimbel::common::ImageObject& image);
};

}  // namespace morvent::conversion
