#pragma once

#include <vector>

#include "model/geometry.h"

namespace morvent::utils {

// Where a rect lies along a reading direction: the smallest and largest dot product of its
// corners with the unit direction.
struct OcrAxisExtent {
  float start = 0.0f;
  float end = 0.0f;
  bool valid = false;
};

// Rects of OCR words and characters against a line's reading direction (image coordinates,
// y down).
class OcrAxisGeometry {
 public:
  // The direction through the centres of the valid rects in their order (a least-squares fit
  // against their index); false for fewer than 2 valid rects or a direction without length.
  static bool resolve_ordered_ocr_rect_axis(const std::vector<nimbel::common::Rect>& rects,
                                            nimbel::common::Point& axis);
  // Invalid for an invalid rect or an axis without finite positive length.
  static OcrAxisExtent project_ocr_rect_to_axis(const nimbel::common::Rect& rect,
                                                const nimbel::common::Point& axis);
  // `count` equal slots along x when the axis leans horizontal, else along y; piece k counts
  // from the low edge when the axis component is 0 or more, else from the high edge. None for
  // an invalid rect or a count of 0.
  static std::vector<nimbel::common::Rect> split_ocr_rect_along_axis(
      const nimbel::common::Rect& rect, int count, const nimbel::common::Point& axis);
};

}  // namespace morvent::utils
