/*
 * Derives a raster's scale; a 612 x 792 page at 1584 pixels gives 0.5.
 */
#include "model/page.h"

#include <algorithm>

namespace nimbel::common {

float raster_image_scale(float page_width, float page_height, float longer_side_pixels) {
  return std::max(page_width, page_height) / longer_side_pixels;
}

}  // namespace nimbel::common
