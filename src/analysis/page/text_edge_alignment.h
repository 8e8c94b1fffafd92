#pragma once

#include "model/layout_objects.h"

namespace morvent::utils {

// Fits OCR text lines to the ink of the page bitmap.
class TextEdgeAlignment {
 public:
  // Moves the left and right edge of every unrotated horizontal OCR line to the first and last
  // inked column of the bitmap (one pixel per point, B, G, R order or grey) near the line; the
  // object's box becomes the union of its valid line boxes, which is returned.
  static nimbel::common::Rect align_searchable_text_object_edges(nimbel::common::TextObject& text,
                                                                 const nimbel::common::ImageObject& bitmap);
};

}  // namespace morvent::utils
