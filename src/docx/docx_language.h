#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/enums.h"
#include "model/page.h"
#include "morvent/convert_options.h"

namespace morvent::conversion::docx {

// The Word language tag of a font language class; "en-US" for Latin, symbol and the rest.
std::string font_language_to_docx_language(nimbel::common::FontLanguage language);
// The Word language tag of an OCR language; empty for codes without one.
std::string ocr_language_to_docx_language(base::OCRLanguage language);
// The font language class of an OCR language, when it has one.
std::optional<nimbel::common::FontLanguage> ocr_language_to_font_language(
    base::OCRLanguage language);

// The document's language tag: that of the PDF fonts' language class, replaced by the main
// OCR language when OCR is on, and by the language of the pages' text when they have text.
std::string resolve_docx_document_language(nimbel::common::FontLanguage font_language,
                                           const base::ConvertOptions& options,
                                           const std::vector<nimbel::common::Page>& pages);

}  // namespace morvent::conversion::docx
