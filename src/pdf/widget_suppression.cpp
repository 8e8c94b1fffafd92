/*
 * Sets the hidden flag on widgets without an appearance dictionary for as long as the object
 * lives, then removes their appearances and writes the earlier flags back. The destructor finds
 * the widgets again by index, so the page must stay open and its annotations must keep their order
 * in between.
 */
#include "pdf/widget_suppression.h"

#include "pdf/engine/engine_handles.h"
#include "pdf/engine/pdfium_library.h"

namespace morvent::base {
namespace {

bool is_widget_without_appearance(const engine::PdfiumApi* api, engine::FPDF_ANNOTATION annot) {
  return api->FPDFAnnot_GetSubtype(annot) == engine::kFpdfAnnotWidget &&
         api->FPDFAnnot_GetValueType(annot, "AP") != engine::kFpdfObjectDictionary;
}

}  // namespace

ScopedSyntheticWidgetSuppression::ScopedSyntheticWidgetSuppression(engine::FPDF_PAGE page) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (page == nullptr || api == nullptr) return;
  const int count = api->FPDFPage_GetAnnotCount(page);
  for (int i = 0; i < count; ++i) {
    const engine::ScopedAnnotation annot = engine::open_annotation(page, i);
    if (!annot || !is_widget_without_appearance(api, annot.get())) continue;
    SavedFlags saved;
    saved.annotation_index = static_cast<std::uint64_t>(i);
    saved.flags_present = api->FPDFAnnot_HasKey(annot.get(), "F") != 0;
    saved.previous_flags = saved.flags_present ? api->FPDFAnnot_GetFlags(annot.get()) : 0;
    // A widget that is already hidden needs no write but is still recorded, so the destructor
    // clears its appearances too.
    if ((saved.previous_flags & engine::kFpdfAnnotFlagHidden) == 0) {
      api->FPDFAnnot_SetFlags(annot.get(), saved.previous_flags | engine::kFpdfAnnotFlagHidden);
    }
    saved_flags_.push_back(saved);
  }
  // `page_` stays null when nothing was recorded, and the destructor then returns without touching
  // the page.
  if (!saved_flags_.empty()) page_ = page;
}

ScopedSyntheticWidgetSuppression::~ScopedSyntheticWidgetSuppression() {
  if (page_ == nullptr) return;
  const engine::PdfiumApi* api = engine::pdfium_api();
  for (const SavedFlags& saved : saved_flags_) {
    const engine::ScopedAnnotation annot =
        engine::open_annotation(page_, static_cast<int>(saved.annotation_index));
    if (!annot) continue;
    // The widget had no appearance dictionary: whatever the rendering made goes again.
    for (int mode = 0; mode < engine::kFpdfAnnotAppearanceModeCount; ++mode) {
      api->FPDFAnnot_SetAP(annot.get(), mode, nullptr);
    }
    // An absent "F" reads as 0, so writing 0 back leaves the widget as it was.
    api->FPDFAnnot_SetFlags(annot.get(), saved.previous_flags);
  }
  saved_flags_.clear();
}

}  // namespace morvent::base
