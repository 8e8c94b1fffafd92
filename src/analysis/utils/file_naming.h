#pragma once

#include <string>

#include "morvent/convert_options.h"

namespace morvent::utils {

// Pieces of work-file and output-file names.
class FileNaming {
 public:
  // File suffix of an encoded image kind: 1 ".jpeg", 2 ".jp2", 3 ".png", 4 ".bmp", 5 ".tiff",
  // 6 ".tga", 7 ".gif", 8 ".webp", any other value ".jpg".
  static std::string get_image_suffix_str(base::ImageType image_type);
  // Decimal tick count of the monotonic clock, to make names unique.
  static std::string get_time_stamp();
};

}  // namespace morvent::utils
