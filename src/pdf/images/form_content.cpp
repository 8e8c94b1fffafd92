/*
 * Answers questions about PDFium page objects straight from the engine, keeping no state of its
 * own.
 */
#include "pdf/images/form_content.h"

#include "pdf/engine/pdfium_library.h"

namespace morvent::base {

// Compares handles one by one and does not look inside nested forms.
int index_in_holder(const engine::PageObjectHolder& holder, engine::FPDF_PAGEOBJECT object) {
  const int n = holder.count();
  for (int i = 0; i < n; ++i) {
    if (holder.object(i) == object) return i;
  }
  return -1;
}

bool has_form_content(engine::FPDF_PAGEOBJECT object) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  return object != nullptr && api->FPDFPageObj_GetType(object) == engine::kFpdfPageObjForm &&
         api->FPDFFormObj_CountObjects(object) > 0;
}

}  // namespace morvent::base
