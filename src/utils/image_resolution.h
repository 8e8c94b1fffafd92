#pragma once

#include <optional>
#include <string>

namespace morvent::utils {

// Pixels per inch across and down an image.
struct ImageResolution {
  double horizontal = 0.0;
  double vertical = 0.0;
};

// The resolution an image file states: a PNG's pHYs chunk, a JPEG's JFIF density, a TIFF's
// resolution tags or a JPEG 2000 file's resolution box. None when the file states none (or
// only an aspect ratio), cannot be read, is of another format, or states a resolution outside
// 10 to 10000 pixels per inch.
std::optional<ImageResolution> read_image_resolution(const std::string& path);

}  // namespace morvent::utils
