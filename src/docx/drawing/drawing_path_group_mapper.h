#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "docx/drawing/vector_path_shape.h"
#include "docx/model/drawing_path_group.h"

// The vector shapes of one converted path group as an anchored DrawingML group of
// custom-geometry shapes: consecutive shapes of equal paint share a shape, each subpath of a
// shape that is not compound is a path of its own.
namespace morvent::conversion::docx {

using ShapeGeometryRange = std::pair<std::uint64_t, std::uint64_t>;  // half-open

struct DrawingPathGroupMapResult {
  bool mapped = false;
  razizov::model::DrawingPathGroupProperties properties;
  // Per DrawingML shape: the path_index of each vector shape merged into it, in order.
  std::vector<std::vector<std::uint64_t>> shape_path_indices;
  // Per DrawingML shape: the geometry range each merged vector shape produced; gapless.
  std::vector<std::vector<ShapeGeometryRange>> shape_geometry_ranges;
  std::string error;  // "empty-shapes", "invalid-rect" or "unsupported-shape"
};

class DrawingPathGroupMapper {
 public:
  // A shape whose frame is too wide or tall for 32-bit EMU offsets (about 169093 pt) is refused
  // as "unsupported-shape" instead of being written with clamped coordinates.
  static DrawingPathGroupMapResult map(const std::vector<common::VectorPathShape>& shapes);
};

}  // namespace morvent::conversion::docx
