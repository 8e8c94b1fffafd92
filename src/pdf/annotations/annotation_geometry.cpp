/*
 * Maps an annotation's box from PDF coordinates, where y grows upwards, to page coordinates, where
 * y grows downwards.
 */
#include "pdf/annotations/annotation_geometry.h"

namespace morvent::base {

nimbel::common::Rect annotation_box(const CharRect& user_box, const TextMatrix& page_matrix,
                                    float page_height) {
  const CharRect page_box = user_box.transformed(page_matrix);
  // On a page 800 high, top 700 and bottom 650 become 100 and 150.
  return {static_cast<float>(page_box.left), static_cast<float>(page_height - page_box.top),
          static_cast<float>(page_box.right), static_cast<float>(page_height - page_box.bottom)};
}

}  // namespace morvent::base
