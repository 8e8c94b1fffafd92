#pragma once

#include "pdf/engine/pdfium_api.h"

namespace morvent::base {

// Width and height in points of the engine page.
struct PageSize {
  float width = 0.0f;
  float height = 0.0f;
};
PageSize engine_page_size(engine::FPDF_PAGE page);

}  // namespace morvent::base
