#pragma once

#include "model/text_model.h"
#include "pdf/pdf_font.h"

#include <string>

namespace morvent::base {

// Keeps `source_name` as the style's source font name, then looks the span's font up among the
// document's fonts by its source-font identity and its style's bold, italic and size. When the
// record found names a face, the style takes the family a document names for that face as its
// family, the face's own family as its matched name, and the record's language. A document
// font that no single installed face shows (its text mixes scripts no face has together) gives
// the span a face for the span's own characters; without any face the rest of the style stays.
void apply_document_font(nimbel::common::TextSpan& span, const std::string& source_name, font::FontManager& fonts);

}  // namespace morvent::base
