#include "analysis/utils/file_naming.h"

#include <array>
#include <chrono>

namespace morvent::utils {
namespace {

constexpr std::array<const char*, 9> kImageSuffixes = {
    ".jpg", ".jpeg", ".jp2", ".png", ".bmp", ".tiff", ".tga", ".gif", ".webp"};

}  // namespace

std::string FileNaming::get_image_suffix_str(int image_type) {
  if (image_type < 1 || image_type >= static_cast<int>(kImageSuffixes.size())) {
    return kImageSuffixes[0];
  }
  return kImageSuffixes[image_type];
}

std::string FileNaming::get_time_stamp() {
  return std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace morvent::utils
