#include "pdf/engine/engine_objects.h"

#include "pdf/engine/pdfium_library.h"

namespace morvent::base::engine {

int PageObjectHolder::count() const {
  const PdfiumApi* api = pdfium_api();
  if (api == nullptr) return 0;
  if (page != nullptr) return api->FPDFPage_CountObjects(page);
  return form != nullptr ? api->FPDFFormObj_CountObjects(form) : 0;
}

FPDF_PAGEOBJECT PageObjectHolder::object(int index) const {
  const PdfiumApi* api = pdfium_api();
  if (api == nullptr || index < 0) return nullptr;
  if (page != nullptr) return api->FPDFPage_GetObject(page, index);
  return form != nullptr ? api->FPDFFormObj_GetObject(form, static_cast<unsigned long>(index))
                         : nullptr;
}

std::vector<FPDF_PAGEOBJECT> PageObjectHolder::objects() const {
  std::vector<FPDF_PAGEOBJECT> all;
  const int n = count();
  for (int i = 0; i < n; ++i) all.push_back(object(i));
  return all;
}

std::optional<FS_RECTF> object_bounds(FPDF_PAGEOBJECT object) {
  const PdfiumApi* api = pdfium_api();
  FS_RECTF box{};
  if (api == nullptr || object == nullptr ||
      !api->FPDFPageObj_GetBounds(object, &box.left, &box.bottom, &box.right, &box.top)) {
    return std::nullopt;
  }
  return box;
}

std::optional<FS_MATRIX> object_matrix(FPDF_PAGEOBJECT object) {
  const PdfiumApi* api = pdfium_api();
  FS_MATRIX matrix = kIdentityMatrix;
  if (api == nullptr || object == nullptr || !api->FPDFPageObj_GetMatrix(object, &matrix)) {
    return std::nullopt;
  }
  return matrix;
}

}  // namespace morvent::base::engine
