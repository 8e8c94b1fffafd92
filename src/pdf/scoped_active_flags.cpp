#include "pdf/scoped_active_flags.h"

#include "pdf/engine/pdfium_library.h"

namespace morvent::base {

bool object_is_active(engine::FPDF_PAGEOBJECT object) {
  engine::FPDF_BOOL active = 0;
  return object != nullptr && engine::pdfium_api()->FPDFPageObj_GetIsActive(object, &active) &&
         active != 0;
}

bool ScopedActiveFlags::set(engine::FPDF_PAGEOBJECT object, bool active) {
  if (object == nullptr) return false;
  const bool before = object_is_active(object);
  if (!engine::pdfium_api()->FPDFPageObj_SetIsActive(object, active ? 1 : 0)) return false;
  saved_.emplace_back(object, before);
  return true;
}

void ScopedActiveFlags::restore() {
  const engine::PdfiumApi* api = engine::pdfium_api();
  for (const auto& [object, active] : saved_) api->FPDFPageObj_SetIsActive(object, active ? 1 : 0);
  saved_.clear();
}

}  // namespace morvent::base
