#pragma once

#include "model/text_model.h"
#include "pdf/pdf_font.h"

#include <string>

namespace morvent::base {

// Looks the span's font up among the document's fonts by its source-font identity and its
// style's bold, italic and size. When the record found names a face, the style takes that
// face as its family and matched name and the record's language, and keeps `source_name` as
// its source font name; a record without a name leaves the style as it is.
void apply_document_font(nimbel::common::TextSpan& span, const std::string& source_name,
                         const font::FontManager& fonts);

}  // namespace morvent::base
