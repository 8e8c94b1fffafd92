#pragma once

#include <optional>

#include "utils/image_resolution.h"

namespace morvent::base {

// The size in points of the page an image source makes.
struct ImageSourcePage {
  float width = 0.0f;
  float height = 0.0f;
};

// The page of a picture of `columns` x `rows` pixels: the picture at the resolution its file
// states; without one, at 300 pixels per inch when that makes it a sheet of paper (its longer
// side 9 to 17 inches) and at 72 otherwise, one pixel per point.
ImageSourcePage image_source_page(int columns, int rows,
                                  const std::optional<utils::ImageResolution>& stated);

}  // namespace morvent::base
