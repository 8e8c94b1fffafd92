#include "pdf/paths/engine_matrices.h"

#include <algorithm>
#include <cmath>

#include "pdf/engine/pdfium_library.h"
#include "pdf/paths/path_transforms.h"

namespace morvent::base {
namespace {

struct PageBox {
  float left = 0, bottom = 0, right = 0, top = 0;
};

using GetBox = engine::FPDF_BOOL (*)(engine::FPDF_PAGE, float*, float*, float*, float*);

bool read_box(GetBox get_box, engine::FPDF_PAGE page, PageBox& box) {
  float l = 0, b = 0, r = 0, t = 0;
  if (!get_box(page, &l, &b, &r, &t)) return false;
  box = {std::min(l, r), std::min(b, t), std::max(l, r), std::max(b, t)};
  return true;
}

}  // namespace

engine::FS_MATRIX concat_matrices(const engine::FS_MATRIX& m, const engine::FS_MATRIX& t) {
  return {m.a * t.a + m.b * t.c, m.a * t.b + m.b * t.d,       m.c * t.a + m.d * t.c,
          m.c * t.b + m.d * t.d, m.e * t.a + m.f * t.c + t.e, m.e * t.b + m.f * t.d + t.f};
}

engine::FS_MATRIX page_matrix_of(engine::FPDF_PAGE page) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (page == nullptr || api == nullptr) return kIdentityMatrix;
  PageBox box;
  if (!read_box(api->FPDFPage_GetCropBox, page, box) &&
      !read_box(api->FPDFPage_GetMediaBox, page, box)) {
    box = {0, 0, api->FPDF_GetPageWidthF(page), api->FPDF_GetPageHeightF(page)};
  }
  switch (api->FPDFPage_GetRotation(page) & 3) {
    case 1:
      return {0, -1, 1, 0, -box.bottom, box.right};
    case 2:
      return {-1, 0, 0, -1, box.right, box.top};
    case 3:
      return {0, 1, -1, 0, box.top, -box.left};
    default:
      return {1, 0, 0, 1, -box.left, -box.bottom};
  }
}

float largest_scale_factor(const engine::FS_MATRIX& m) {
  const double a = m.a, b = m.b, c = m.c, d = m.d;
  const double trace = a * a + b * b + c * c + d * d;
  const double det = (a * a + b * b) * (c * c + d * d) - (a * c + b * d) * (a * c + b * d);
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
