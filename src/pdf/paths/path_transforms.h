#pragma once

#include "model/geometry.h"
#include "pdf/engine/pdfium_api.h"

namespace morvent::base {

// Points through an engine matrix (a, b, c, d, e, f) (static members of `PDFPathUtils`).
class PathTransforms {
 public:
  // (a·x + c·y + e, b·x + d·y + f)
  static nimbel::common::Point transform_by_matrix(const nimbel::common::Point& point,
                                                   const engine::FS_MATRIX& matrix);
  // The same with y flipped to a top-left origin: (a·x + c·y + e, height − (b·x + d·y + f)).
  static nimbel::common::Point transform_to_screen_coordinate_system(
      const nimbel::common::Point& point, const engine::FS_MATRIX& matrix, float height);
};

}  // namespace morvent::base
