#pragma once

#include <cstdint>

#include "docx/drawing/vector_path_shape.h"
#include "model/path_records.h"

// One page-model vector path as a vector shape that DrawingML and VML reproduce exactly, or the
// reason it must be drawn as a picture. Pure functions; nothing is logged or thrown.
namespace morvent::conversion::common {

// Coordinates beyond this (points, either sign) or not finite are refused: every EMU value made
// from a safe coordinate fits in 32 bits.
inline constexpr double kMaxSafePathCoordinate = 160000.0;

// Finite and of magnitude at most kMaxSafePathCoordinate.
bool path_coordinate_is_safe(double value);

class VectorPathConverter {
 public:
  // `allow_rect_clip` lets rectangular clips that cut nothing pass; `allow_applied_clip` lets an
  // applied clip whose boxes hold the painted bounds pass.
  static VectorPathConvertResult convert(const nimbel::common::PathObject& path, std::int32_t z_order,
                                         bool allow_rect_clip, bool allow_applied_clip);
};

}  // namespace morvent::conversion::common
