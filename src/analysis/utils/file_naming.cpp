/*
 * Supplies file suffixes from a fixed table and name parts from the clock.
 */
#include "analysis/utils/file_naming.h"

#include <array>
#include <chrono>

namespace morvent::utils {
namespace {

constexpr std::array<const char*, 9> kImageSuffixes = {
    ".jpg", ".jpeg", ".jp2", ".png", ".bmp", ".tiff", ".tga", ".gif", ".webp"};

}  // namespace

std::string FileNaming::get_image_suffix_str(base::ImageType image_type) {
  const int index = image_type;
  // Zero, negative and too large values leave here, keeping the index below within 1 to 8.
  if (index < 1 || index >= static_cast<int>(kImageSuffixes.size())) return kImageSuffixes[0];
  return kImageSuffixes[index];
}

std::string FileNaming::get_time_stamp() {
  // Two calls within one clock tick give equal text.
  return std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace morvent::utils
