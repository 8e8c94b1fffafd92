#pragma once

#include <vector>

#include "model/image_object.h"

namespace morvent::utils {

// Moves the page images that lie in the table (grown by kTableImageMargin, clamped at the page
// edge) into the table's images, in order. Annotation appearances and pictures that hold the
// whole table stay on the page.
void move_image_to_table(std::vector<nimbel::common::ImageObject>& page_images,
                         std::vector<nimbel::common::ImageObject>& table_images,
                         nimbel::common::Rect table_rect);

inline constexpr float kTableImageMargin = 2.0f;

}  // namespace morvent::utils
