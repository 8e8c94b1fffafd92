#include "pdf/scoped_pdf_document.h"

#include "pdf/engine/pdfium_library.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace morvent::base {
namespace {

std::atomic<int> g_open_documents{0};

}  // namespace

ScopedPdfDocument::ScopedPdfDocument(engine::FPDF_DOCUMENT document) { hold(document); }

ScopedPdfDocument::~ScopedPdfDocument() { close(); }

ScopedPdfDocument::ScopedPdfDocument(ScopedPdfDocument&& other) noexcept
    : document_(std::exchange(other.document_, nullptr)) {}

ScopedPdfDocument& ScopedPdfDocument::operator=(ScopedPdfDocument&& other) noexcept {
  if (this == &other) return *this;
  engine::FPDF_DOCUMENT taken = std::exchange(other.document_, nullptr);
  if (taken != document_) {
    close();
    document_ = taken;
  } else if (taken != nullptr) {
    // Both held the same handle: one owner is left, so one count goes.
    g_open_documents.fetch_sub(1);
  }
  return *this;
}

void ScopedPdfDocument::reset(void* document) {
  auto* handle = static_cast<engine::FPDF_DOCUMENT>(document);
  if (handle == document_) return;
  close();
  hold(handle);
}

void* ScopedPdfDocument::release() {
  if (document_ != nullptr) g_open_documents.fetch_sub(1);
  return std::exchange(document_, nullptr);
}

int ScopedPdfDocument::open_count() { return g_open_documents.load(); }

void ScopedPdfDocument::hold(engine::FPDF_DOCUMENT document) {
  document_ = document;
  if (document_ != nullptr) g_open_documents.fetch_add(1);
}

void ScopedPdfDocument::close() {
  if (document_ == nullptr) return;
  if (const engine::PdfiumApi* api = engine::pdfium_api()) {
    std::lock_guard lock(engine::engine_mutex());
    api->FPDF_CloseDocument(document_);
  }
  document_ = nullptr;
  g_open_documents.fetch_sub(1);
}

}  // namespace morvent::base
