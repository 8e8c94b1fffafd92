/*
 * Reads the engine object list behind a holder: a set page wins over a form, and a holder with
 * neither counts as empty. Without an engine API the count is 0 and a lookup gives null.
 */
#include "pdf/page_object_holder.h"

#include "pdf/engine/pdfium_library.h"

namespace morvent::base {

int PageObjectHolder::count() const {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (api == nullptr) return 0;
  if (page != nullptr) return api->FPDFPage_CountObjects(page);
  return form != nullptr ? api->FPDFFormObj_CountObjects(form) : 0;
}

engine::FPDF_PAGEOBJECT PageObjectHolder::object(int index) const {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (api == nullptr || index < 0) return nullptr;
  if (page != nullptr) return api->FPDFPage_GetObject(page, index);
  return form != nullptr ? api->FPDFFormObj_GetObject(form, static_cast<unsigned long>(index))
                         : nullptr;
}

}  // namespace morvent::base
