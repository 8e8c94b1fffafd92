/*
 * Opens and closes engine handles, each call made under the engine mutex through with_engine. The
 * load functions and create_bitmap wrap what the engine returns in a unique_ptr whose deleter
 * comes back through with_engine. Documents have their own owner class because they are also
 * counted: g_open_documents goes up in hold and down when an owner closes or releases its
 * document. The form environment ties one page to one document and undoes both steps in its
 * destructor.
 */
#include "pdf/engine/engine_handles.h"

#include "pdf/engine/engine_lock.h"
#include "pdf/engine/engine_objects.h"
#include "pdf/engine/pdfium_library.h"

#include <atomic>
#include <utility>

namespace morvent::base::engine {
namespace {

std::atomic<int> g_open_documents{0};

// Runs `call` with the engine's functions under the engine mutex; nothing when it is not loaded.
template <typename Call>
void with_engine(Call&& call) {
  if (const PdfiumApi* api = pdfium_api()) {
    EngineLock lock;
    call(*api);
  }
}

// The handle `open` returns under the engine mutex, owned by `Owner`; empty without the engine.
template <typename Owner, typename Open>
Owner make_owner(Open&& open) {
  Owner owner;
  with_engine([&](const PdfiumApi& api) { owner.reset(open(api)); });
  return owner;
}

}  // namespace

void PageCloser::operator()(FpdfPage* page) const {
  // Forgotten before the close: the engine may give a later page the same address, and a list
  // still kept under it would answer with objects of the closed page. The list is per thread, so
  // this reaches only the one kept by the closing thread.
  forget_page_object_list(page);
  with_engine([page](const PdfiumApi& api) { api.FPDF_ClosePage(page); });
}

void TextPageCloser::operator()(FpdfTextPage* text_page) const {
  with_engine([text_page](const PdfiumApi& api) { api.FPDFText_ClosePage(text_page); });
}

void BitmapDestroyer::operator()(FpdfBitmap* bitmap) const {
  with_engine([bitmap](const PdfiumApi& api) { api.FPDFBitmap_Destroy(bitmap); });
}

void AnnotationCloser::operator()(FpdfAnnotation* annot) const {
  with_engine([annot](const PdfiumApi& api) { api.FPDFPage_CloseAnnot(annot); });
}

ScopedPage load_page(FPDF_DOCUMENT document, int index) {
  if (document == nullptr) return {};
  return make_owner<ScopedPage>(
      [&](const PdfiumApi& api) { return api.FPDF_LoadPage(document, index); });
}

ScopedTextPage load_text_page(FPDF_PAGE page) {
  if (page == nullptr) return {};
  return make_owner<ScopedTextPage>(
      [&](const PdfiumApi& api) { return api.FPDFText_LoadPage(page); });
}

ScopedBitmap create_bitmap(int width, int height, bool alpha) {
  return make_owner<ScopedBitmap>(
      [&](const PdfiumApi& api) { return api.FPDFBitmap_Create(width, height, alpha ? 1 : 0); });
}

ScopedAnnotation open_annotation(FPDF_PAGE page, int index) {
  if (page == nullptr) return {};
  return make_owner<ScopedAnnotation>(
      [&](const PdfiumApi& api) { return api.FPDFPage_GetAnnot(page, index); });
}

ScopedPdfDocument::ScopedPdfDocument(FPDF_DOCUMENT document) { hold(document); }

ScopedPdfDocument::~ScopedPdfDocument() { close(); }

// The count stays as it is: one owner empties as the other fills.
ScopedPdfDocument::ScopedPdfDocument(ScopedPdfDocument&& other) noexcept
    : document_(std::exchange(other.document_, nullptr)) {}

ScopedPdfDocument& ScopedPdfDocument::operator=(ScopedPdfDocument&& other) noexcept {
  if (this == &other) return *this;
  FPDF_DOCUMENT taken = std::exchange(other.document_, nullptr);
  if (taken != document_) {
    close();
    // Stored directly and not through hold(), since the source already counted this handle. With X
    // in `other` and Y here the count is 2; closing Y leaves 1, which now stands for X.
    document_ = taken;
  } else if (taken != nullptr) {
    // Both held the same handle: one owner is left, so one count goes.
    g_open_documents.fetch_sub(1);
  }
  return *this;
}

void ScopedPdfDocument::reset(FPDF_DOCUMENT document) {
  // Closing first and then holding the same handle would leave the owner with a closed document.
  if (document == document_) return;
  close();
  hold(document);
}

FPDF_DOCUMENT ScopedPdfDocument::release() {
  // The document is still open in the engine but no longer counted; closing it is now up to the
  // caller.
  if (document_ != nullptr) g_open_documents.fetch_sub(1);
  return std::exchange(document_, nullptr);
}

int ScopedPdfDocument::open_count() { return g_open_documents.load(); }

void ScopedPdfDocument::hold(FPDF_DOCUMENT document) {
  document_ = document;
  if (document_ != nullptr) g_open_documents.fetch_add(1);
}

void ScopedPdfDocument::close() {
  if (document_ == nullptr) return;
  FPDF_DOCUMENT document = std::exchange(document_, nullptr);
  with_engine([document](const PdfiumApi& api) { api.FPDF_CloseDocument(document); });
  // Counted down only after the engine has closed the document, so open_count() does not reach 0
  // while the close is still running.
  g_open_documents.fetch_sub(1);
}

ScopedFormEnvironment::ScopedFormEnvironment(FPDF_DOCUMENT document) {
  if (document == nullptr) return;
  with_engine([&](const PdfiumApi& api) {
    handle_ = api.FPDFDOC_InitFormFillEnvironment(document, &info_);
  });
}

ScopedFormEnvironment::~ScopedFormEnvironment() {
  if (handle_ == nullptr) return;
  with_engine([this](const PdfiumApi& api) {
    // The page is detached while the environment still exists, as the call needs its handle. Both
    // calls share one hold of the mutex.
    if (page_ != nullptr) api.FORM_OnBeforeClosePage(page_, handle_);
    api.FPDFDOC_ExitFormFillEnvironment(handle_);
  });
}

void ScopedFormEnvironment::attach(FPDF_PAGE page) {
  // A null page does not use up the one attachment; a later call can still attach a real page.
  if (handle_ == nullptr || page_ != nullptr || page == nullptr) return;
  page_ = page;
  with_engine([this](const PdfiumApi& api) { api.FORM_OnAfterLoadPage(page_, handle_); });
}

}  // namespace morvent::base::engine
