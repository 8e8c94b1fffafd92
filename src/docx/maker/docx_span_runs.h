#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/model/links.h"
#include "docx/model/text.h"
#include "model/text_model.h"

// What every writer of span runs shares: the hyperlink a span belongs to and the run text.
namespace morvent::conversion::docx {

struct DocxSpanLink {
  razizov::model::Hyperlink::Kind kind = razizov::model::Hyperlink::kExternal;
  std::string target;
};

// The hyperlink of a span. Links to schemes other than http, https, mailto and ftp are written
// as plain text.
std::optional<DocxSpanLink> docx_span_link(const nimbel::common::TextSpan& span);

// Gathers the linked spans of a line into hyperlinks: linked spans wait until the link target
// changes, and the first one gives the link's kind.
class DocxLinkGrouper {
 public:
  using Flush = std::function<void(const std::vector<const nimbel::common::TextSpan*>& spans,
                                   razizov::model::Hyperlink::Kind kind, const std::string& target)>;
  explicit DocxLinkGrouper(Flush flush) : flush_(std::move(flush)) {}

  // True when the span joined a link; otherwise the pending link is written and the caller
  // writes the span itself.
  bool take(const nimbel::common::TextSpan& span);
  // Writes the pending link.
  void flush();

 private:
  Flush flush_;
  std::vector<const nimbel::common::TextSpan*> pending_;
  razizov::model::Hyperlink::Kind kind_ = razizov::model::Hyperlink::kExternal;
  std::string target_;
};

// An OCR span whose text is Latin only.
bool docx_latin_only_ocr_run(const nimbel::common::TextSpan& span);

// The span's export text as the run's text, or as mapped characters of a Wingdings span.
void set_docx_run_text(razizov::model::Text& run, const nimbel::common::TextSpan& span);
// The same with `text` standing for the span's text.
void set_docx_run_text(razizov::model::Text& run, const nimbel::common::TextSpan& span, std::string_view text);

}  // namespace morvent::conversion::docx
