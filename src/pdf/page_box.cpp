/*
 * Finds a page's visible rectangle and builds the matrix that brings it upright to the origin.
 */
#include "pdf/page_box.h"

#include "pdf/engine/pdfium_library.h"

#include <algorithm>

namespace morvent::base {
namespace {

using GetBox = engine::FPDF_BOOL (*)(engine::FPDF_PAGE, float*, float*, float*, float*);

bool read_box(GetBox get_box, engine::FPDF_PAGE page, PageBox& box) {
  float l = 0, b = 0, r = 0, t = 0;
  if (!get_box(page, &l, &b, &r, &t)) return false;
  // The stored corners may come in either order, so they are sorted here.
  box = {std::min(l, r), std::min(b, t), std::max(l, r), std::max(b, t)};
  return true;
}

}  // namespace

PageBox visible_page_box(engine::FPDF_PAGE page) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  PageBox box{};
  if (page == nullptr || api == nullptr) return box;
  if (!read_box(api->FPDFPage_GetCropBox, page, box) &&
      !read_box(api->FPDFPage_GetMediaBox, page, box)) {
    box = {0, 0, api->FPDF_GetPageWidthF(page), api->FPDF_GetPageHeightF(page)};
  }
  return box;
}

engine::FS_MATRIX rotated_page_matrix(int quarter_turns, const PageBox& box) {
  const auto [left, bottom, right, top] = box;
  // The mask accepts any integer: 5 acts as 1 and -1 as 3.
  switch (quarter_turns & 3) {
    case 1:
      // For the box (0, 0, 200, 100), the lower left corner (0, 0) lands on (0, 200), the upper
      // left of a page 100 wide and 200 high.
      return {0, -1, 1, 0, -bottom, right};
    case 2:
      return {-1, 0, 0, -1, right, top};
    case 3:
      return {0, 1, -1, 0, top, -left};
    default:
      return {1, 0, 0, 1, -left, -bottom};
  }
}

}  // namespace morvent::base
