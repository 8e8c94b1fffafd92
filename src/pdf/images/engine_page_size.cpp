/*
 * Asks PDFium for the page's width and height, and gives 0 by 0 for a null page.
 */
#include "pdf/images/engine_page_size.h"

#include "pdf/engine/pdfium_library.h"

namespace morvent::base {

PageSize engine_page_size(engine::FPDF_PAGE page) {
  if (page == nullptr) return {};
  const engine::PdfiumApi* api = engine::pdfium_api();
  return {api->FPDF_GetPageWidthF(page), api->FPDF_GetPageHeightF(page)};
}

}  // namespace morvent::base
