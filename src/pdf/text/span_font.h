#pragma once

#include "model/text_model.h"
#include "pdf/pdf_font.h"

#include <string>

namespace morvent::base {

// Keeps `source_name` as the style's source font name, then looks the span's font up among the
// document's fonts by its source-font identity and its style's bold, italic and size. When the
// record found names a face, the style takes that face as its family and matched name and the
// record's language; a record without a name leaves the rest of the style as it is.
void apply_document_font(nimbel::common::TextSpan& span, const std::string& source_name,
                         const font::FontManager& fonts);

}  // namespace morvent::base
