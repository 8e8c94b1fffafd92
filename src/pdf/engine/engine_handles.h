#pragma once

// Owners of the engine's handles, one type per kind. Every owner closes its handle through
// pdfium_api() under the engine mutex, so it may go out of scope with or without the lock held.
// The makers return an empty owner when the engine is not loaded or the call fails; they take
// the engine mutex themselves.
//
//   ScopedPdfDocument doc(api->FPDF_LoadDocument(path, password));
//   ScopedPage page = load_page(doc.get(), 0);
//   ScopedTextPage text = load_text_page(page.get());
//   ScopedBitmap bitmap = create_bitmap(width, height, true);
//   ScopedAnnotation annot = open_annotation(page.get(), 0);
//   ScopedFormEnvironment form(doc.get());  form.attach(page.get());
//
// Close a text page before its page, a page before its document: declare the owners in the
// order document, page, text page (destruction runs in reverse).

#include "pdf/engine/pdfium_types.h"

#include <memory>

namespace morvent::base::engine {

struct PageCloser {
  void operator()(FpdfPage* page) const;
};
struct TextPageCloser {
  void operator()(FpdfTextPage* text_page) const;
};
struct BitmapDestroyer {
  void operator()(FpdfBitmap* bitmap) const;
};
struct AnnotationCloser {
  void operator()(FpdfAnnotation* annot) const;
};

using ScopedPage = std::unique_ptr<FpdfPage, PageCloser>;
using ScopedTextPage = std::unique_ptr<FpdfTextPage, TextPageCloser>;
using ScopedBitmap = std::unique_ptr<FpdfBitmap, BitmapDestroyer>;
using ScopedAnnotation = std::unique_ptr<FpdfAnnotation, AnnotationCloser>;

ScopedPage load_page(FPDF_DOCUMENT document, int index);
ScopedTextPage load_text_page(FPDF_PAGE page);
// A bitmap of the engine's own memory: BGRA with `alpha`, else BGRx.
ScopedBitmap create_bitmap(int width, int height, bool alpha);
// The annotation at `index` in the page's "Annots".
ScopedAnnotation open_annotation(FPDF_PAGE page, int index);

// Move-only owner of one open engine document; closes it (under the engine mutex) when it goes.
// Every non-empty owner counts as an open document, which keeps the engine from being stopped
// underneath it.
class ScopedPdfDocument {
 public:
  ScopedPdfDocument() = default;
  explicit ScopedPdfDocument(FPDF_DOCUMENT document);
  ~ScopedPdfDocument();
  ScopedPdfDocument(const ScopedPdfDocument&) = delete;
  ScopedPdfDocument& operator=(const ScopedPdfDocument&) = delete;
  ScopedPdfDocument(ScopedPdfDocument&& other) noexcept;
  ScopedPdfDocument& operator=(ScopedPdfDocument&& other) noexcept;

  // Closes the held document unless it is `document`, then holds `document`.
  void reset(FPDF_DOCUMENT document = nullptr);
  // Hands the document out without closing it; the owner becomes empty.
  FPDF_DOCUMENT release();
  FPDF_DOCUMENT get() const { return document_; }
  explicit operator bool() const { return document_ != nullptr; }

  // Number of non-empty owners in the process.
  static int open_count();

 private:
  void hold(FPDF_DOCUMENT document);
  void close();

  FPDF_DOCUMENT document_ = nullptr;
};

// A form-fill environment on a document, optionally attached to one loaded page (which then gets
// the environment's widget handling, including appearances made for widgets without one). The
// engine keeps a pointer to the fill information, so the owner neither copies nor moves; the
// page must stay loaded until the owner goes.
class ScopedFormEnvironment {
 public:
  explicit ScopedFormEnvironment(FPDF_DOCUMENT document);
  ~ScopedFormEnvironment();
  ScopedFormEnvironment(const ScopedFormEnvironment&) = delete;
  ScopedFormEnvironment& operator=(const ScopedFormEnvironment&) = delete;

  FPDF_FORMHANDLE handle() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  // Attaches the first page given; later calls do nothing.
  void attach(FPDF_PAGE page);

 private:
  FPDF_FORMFILLINFO info_;
  FPDF_FORMHANDLE handle_ = nullptr;
  FPDF_PAGE page_ = nullptr;
};

}  // namespace morvent::base::engine
