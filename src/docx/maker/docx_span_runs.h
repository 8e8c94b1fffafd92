#pragma once

#include <optional>
#include <string>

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

// An OCR span whose text is Latin only.
bool docx_latin_only_ocr_run(const nimbel::common::TextSpan& span);

// The span's export text as the run's text, or as mapped characters of a Wingdings span.
void set_docx_run_text(razizov::model::Text& run, const nimbel::common::TextSpan& span);

}  // namespace morvent::conversion::docx
