#pragma once

#include "pdf/engine/pdfium_api.h"

namespace morvent::base {

// Move-only owner of one open engine document; closes it (under the engine lock) when it goes.
// Every non-empty owner counts as an open document, which keeps the engine from being
// stopped underneath it.
class ScopedPdfDocument {
 public:
  ScopedPdfDocument() = default;
  explicit ScopedPdfDocument(engine::FPDF_DOCUMENT document);
  ~ScopedPdfDocument();
  ScopedPdfDocument(const ScopedPdfDocument&) = delete;
  ScopedPdfDocument& operator=(const ScopedPdfDocument&) = delete;
  ScopedPdfDocument(ScopedPdfDocument&& other) noexcept;
  ScopedPdfDocument& operator=(ScopedPdfDocument&& other) noexcept;

  // Closes the held document unless it is `document`, then holds `document`.
  void reset(void* document = nullptr);
  // Hands the document out without closing it; the owner becomes empty.
  void* release();
  engine::FPDF_DOCUMENT get() const { return document_; }
  explicit operator bool() const { return document_ != nullptr; }

  // Number of non-empty owners in the process.
  static int open_count();

 private:
  void hold(engine::FPDF_DOCUMENT document);
  void close();

  engine::FPDF_DOCUMENT document_ = nullptr;
};

}  // namespace morvent::base
