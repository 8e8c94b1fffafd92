#pragma once

#include "pdf/engine/engine_handles.h"
#include "pdf/engine/pdfium_api.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace morvent::base {

// Text an engine call writes as UTF-16 in the two-call form (length in bytes with the
// terminator, then the filled buffer). Nullopt when it writes nothing or more than `max_bytes`.
using EngineTextCall = std::function<unsigned long(engine::FPDF_WCHAR*, unsigned long)>;
std::optional<std::u16string> read_engine_text(const EngineTextCall& call, unsigned long max_bytes);

// The normal appearance content of an annotation (empty when it has none or it is too large).
std::u16string normal_appearance_content(engine::FPDF_ANNOTATION annot);

// A disposable in-memory copy of a document, or of one of its pages, with that page loaded: work
// that would change a document is tried here first.
class ScratchDocument {
 public:
  // The document saved to memory (security removed); nullopt when saving fails or the copy
  // would exceed `max_bytes`.
  static std::optional<std::string> save(engine::FPDF_DOCUMENT document, std::size_t max_bytes);

  // The whole saved document (the bytes must outlive the copy).
  ScratchDocument(const std::string& saved, int page_index);
  // A new document holding only a copy of one page of `source`, with its annotations and
  // their appearances but without the source's interactive form.
  ScratchDocument(engine::FPDF_DOCUMENT source, int page_index);

  engine::FPDF_DOCUMENT document() const { return document_.get(); }
  engine::FPDF_PAGE page() const { return page_.get(); }

  // How many characters the engine's text layout reads from what each listed annotation's normal
  // appearance shows, in the order given (indices ascending, into the page's "Annots"). Flattens
  // those annotations into the page and drops all others, so the copy is spent afterwards.
  // Nullopt when flattening fails or its result cannot be tied to the annotations.
  std::optional<std::vector<int>> count_shown_characters(const std::vector<int>& annotations);

 private:
  engine::ScopedPdfDocument document_;
  engine::ScopedPage page_;  // closes before the document
  int page_index_ = 0;       // of the loaded page in document_
};

}  // namespace morvent::base
