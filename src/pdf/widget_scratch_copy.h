#pragma once

#include "pdf/engine/pdfium_api.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace morvent::base {

// An annotation handle of the engine, closed when it goes.
struct AnnotationCloser {
  void operator()(engine::FpdfAnnotation* annot) const;
};
using ScopedAnnotation = std::unique_ptr<engine::FpdfAnnotation, AnnotationCloser>;
ScopedAnnotation open_annotation(engine::FPDF_PAGE page, int index);

// Text an engine call writes as UTF-16 in the two-call form (length in bytes with the
// terminator, then the filled buffer). Nullopt when it writes nothing or more than `max_bytes`.
using EngineTextCall = std::function<unsigned long(engine::FPDF_WCHAR*, unsigned long)>;
std::optional<std::u16string> read_engine_text(const EngineTextCall& call, unsigned long max_bytes);

// The normal appearance content of an annotation (empty when it has none or it is too large).
std::u16string normal_appearance_content(engine::FPDF_ANNOTATION annot);

// A form-fill environment on a document, optionally attached to one loaded page (which then gets
// the environment's widget handling, including appearances made for widgets without one).
class ScopedFormEnvironment {
 public:
  explicit ScopedFormEnvironment(engine::FPDF_DOCUMENT document);
  ~ScopedFormEnvironment();
  ScopedFormEnvironment(const ScopedFormEnvironment&) = delete;
  ScopedFormEnvironment& operator=(const ScopedFormEnvironment&) = delete;

  engine::FPDF_FORMHANDLE handle() const { return handle_; }
  void attach(engine::FPDF_PAGE page);

 private:
  engine::FPDF_FORMFILLINFO info_;
  engine::FPDF_FORMHANDLE handle_ = nullptr;
  engine::FPDF_PAGE page_ = nullptr;
};

// A disposable in-memory copy of a document with one of its pages loaded: work that would
// change a document is tried here first. The saved bytes must outlive the copy.
class ScratchDocument {
 public:
  // The document saved to memory (security removed); nullopt when saving fails or the copy
  // would exceed `max_bytes`.
  static std::optional<std::string> save(engine::FPDF_DOCUMENT document, std::size_t max_bytes);

  ScratchDocument(const std::string& saved, int page_index);
  ~ScratchDocument();
  ScratchDocument(const ScratchDocument&) = delete;
  ScratchDocument& operator=(const ScratchDocument&) = delete;

  engine::FPDF_DOCUMENT document() const { return document_; }
  engine::FPDF_PAGE page() const { return page_; }

  // How many characters the engine's text layout reads from what each listed annotation's normal
  // appearance shows, in the order given (indices ascending, into the page's "Annots"). Flattens
  // those annotations into the page and drops all others, so the copy is spent afterwards.
  // Nullopt when flattening fails or its result cannot be tied to the annotations.
  std::optional<std::vector<int>> count_shown_characters(const std::vector<int>& annotations);

 private:
  engine::FPDF_DOCUMENT document_ = nullptr;
  engine::FPDF_PAGE page_ = nullptr;
  int page_index_ = 0;
};

}  // namespace morvent::base
