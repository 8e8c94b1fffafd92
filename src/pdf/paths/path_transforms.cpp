/*
 * Applies an engine matrix to points, optionally followed by a flip of the y axis.
 */
#include "pdf/paths/path_transforms.h"

namespace morvent::base {

nimbel::common::Point PathTransforms::transform_by_matrix(const nimbel::common::Point& point,
                                                          const engine::FS_MATRIX& matrix) {
  return {matrix.a * point.x + matrix.c * point.y + matrix.e,
          matrix.b * point.x + matrix.d * point.y + matrix.f};
}

nimbel::common::Point PathTransforms::transform_to_screen_coordinate_system(
    const nimbel::common::Point& point, const engine::FS_MATRIX& matrix, float height) {
  // The flip comes after the matrix because `height` is measured in the transformed space: with
  // height 800, a transformed y of 700 becomes 100.
  const nimbel::common::Point page = transform_by_matrix(point, matrix);
  return {page.x, height - page.y};
}

}  // namespace morvent::base
