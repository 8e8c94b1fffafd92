/*
 * Answers questions about the objects of a page or form, remembering one page's object list per
 * thread so that repeated questions need not go back to the engine. keep_page_object_list only
 * marks the page; the first question about it fills the list in kept_list. Other pages, and forms,
 * are asked of the engine directly. No EngineLock is taken here, so calls belong inside a hold of
 * the caller's.
 */
#include "pdf/engine/engine_objects.h"

#include "pdf/engine/pdfium_library.h"

namespace morvent::base::engine {
namespace {

// The kept page and whether its list below is read. Trivially destructible, so that a page
// closed while the thread's other state goes may still forget it.
struct KeptPage {
  FPDF_PAGE page = nullptr;
  bool read = false;
};

// The kept page's count and objects as the engine reports them, read on the first question.
struct KeptObjectList {
  int count = 0;
  std::vector<FPDF_PAGEOBJECT> objects;
};

thread_local KeptPage t_kept_page;
thread_local KeptObjectList t_kept_list;

// The kept list when it is `page`'s; null otherwise.
const KeptObjectList* kept_list(FPDF_PAGE page, const PdfiumApi& api) {
  if (page == nullptr || page != t_kept_page.page) return nullptr;
  KeptObjectList& kept = t_kept_list;
  if (!t_kept_page.read) {
    kept.count = api.FPDFPage_CountObjects(page);
    kept.objects.clear();
    // A null answer is stored too, so that position i in the list stays object index i.
    for (int i = 0; i < kept.count; ++i) kept.objects.push_back(api.FPDFPage_GetObject(page, i));
    t_kept_page.read = true;
  }
  return &kept;
}

}  // namespace

// Keeping the same page again clears the read flag, so its list is read afresh. Do this after the
// page's objects change, or the old list goes on answering.
void keep_page_object_list(FPDF_PAGE page) { t_kept_page = {page, false}; }

void forget_page_object_list(FPDF_PAGE page) {
  // Only the mark is reset. The old list stays in memory but cannot be reached, and it is cleared
  // when the next kept page is read.
  if (page != nullptr && page == t_kept_page.page) t_kept_page = {};
}

int PageObjectHolder::count() const {
  const PdfiumApi* api = pdfium_api();
  if (api == nullptr) return 0;
  // The page comes before the form: a holder with both set answers for its page.
  if (const KeptObjectList* kept = kept_list(page, *api)) return kept->count;
  if (page != nullptr) return api->FPDFPage_CountObjects(page);
  return form != nullptr ? api->FPDFFormObj_CountObjects(form) : 0;
}

FPDF_PAGEOBJECT PageObjectHolder::object(int index) const {
  const PdfiumApi* api = pdfium_api();
  if (api == nullptr || index < 0) return nullptr;
  if (const KeptObjectList* kept = kept_list(page, *api)) {
    // An index past the end gives null without asking the engine: with 3 objects, index 3 is null.
    return static_cast<std::size_t>(index) < kept->objects.size() ? kept->objects[static_cast<std::size_t>(index)]
                                                                  : nullptr;
  }
  if (page != nullptr) return api->FPDFPage_GetObject(page, index);
  return form != nullptr ? api->FPDFFormObj_GetObject(form, static_cast<unsigned long>(index))
                         : nullptr;
}

std::vector<FPDF_PAGEOBJECT> PageObjectHolder::objects() const {
  if (const PdfiumApi* api = pdfium_api()) {
    // Returns a copy, so the caller's vector survives a later keep or forget.
    if (const KeptObjectList* kept = kept_list(page, *api)) return kept->objects;
  }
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
