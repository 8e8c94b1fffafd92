#pragma once

#include "pdf/engine/pdfium_api.h"

#include <array>

namespace morvent::base {

// Left, bottom, right, top in PDF user space.
using PageBox = std::array<float, 4>;

// The page's crop box, else its media box, else (0, 0, width, height), with left <= right and
// bottom <= top. Call with the engine mutex held.
PageBox visible_page_box(engine::FPDF_PAGE page);

// User space to the displayed page: `box` moved to the origin and turned by `quarter_turns`
// (the page's /Rotate in steps of 90 degrees), y still up.
engine::FS_MATRIX rotated_page_matrix(int quarter_turns, const PageBox& box);

}  // namespace morvent::base
