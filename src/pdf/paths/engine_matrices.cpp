/*
 * Matrix helpers for engine geometry: they chain transforms, build a page's matrix from its
 * rotation and visible box, measure how much a matrix can stretch, and map boxes to screen
 * coordinates.
 */
#include "pdf/paths/engine_matrices.h"

#include <algorithm>
#include <cmath>

#include "pdf/engine/pdfium_library.h"
#include "pdf/page_box.h"
#include "pdf/paths/path_transforms.h"

namespace morvent::base {

// Applies m first, then t. Scaling by 2 and then shifting by 10 gives e = 10, so x = 3 maps to 16;
// swapped, e is 20 and x maps to 26.
engine::FS_MATRIX concat_matrices(const engine::FS_MATRIX& m, const engine::FS_MATRIX& t) {
  return {m.a * t.a + m.b * t.c, m.a * t.b + m.b * t.d,       m.c * t.a + m.d * t.c,
          m.c * t.b + m.d * t.d, m.e * t.a + m.f * t.c + t.e, m.e * t.b + m.f * t.d + t.f};
}

engine::FS_MATRIX page_matrix_of(engine::FPDF_PAGE page) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (page == nullptr || api == nullptr) return engine::kIdentityMatrix;
  return rotated_page_matrix(api->FPDFPage_GetRotation(page), visible_page_box(page));
}

// The larger singular value of the 2 x 2 part. For a = 3, d = 2 the trace is 13 and det 36, so the
// root is 5 and the result sqrt(9) = 3.
float largest_scale_factor(const engine::FS_MATRIX& m) {
  const double a = m.a, b = m.b, c = m.c, d = m.d;
  const double trace = a * a + b * b + c * c + d * d;
  const double det = (a * a + b * b) * (c * c + d * d) - (a * c + b * d) * (a * c + b * d);
  // Rounding can push the difference slightly below zero when both scales are equal; the clamp
  // keeps the root from becoming NaN.
  return static_cast<float>(
      std::sqrt((trace + std::sqrt(std::max(0.0, trace * trace - 4.0 * det))) / 2.0));
}

nimbel::common::Rect flipped_box(float left, float bottom, float right, float top,
                                 const engine::FS_MATRIX& matrix, float height) {
  const nimbel::common::Point corners[] = {
      {left, bottom}, {right, bottom}, {right, top}, {left, top}};
  nimbel::common::Rect box;
  bool first = true;
  for (const nimbel::common::Point& corner : corners) {
    const nimbel::common::Point p =
        PathTransforms::transform_to_screen_coordinate_system(corner, matrix, height);
    box = first ? nimbel::common::Rect{p.x, p.y, p.x, p.y}
                : nimbel::common::Rect{std::min(box.left, p.x), std::min(box.top, p.y),
                                       std::max(box.right, p.x), std::max(box.bottom, p.y)};
    first = false;
  }
  return box;
}

}  // namespace morvent::base
