#include "pdf/text/span_font.h"

namespace morvent::base {

void apply_document_font(nimbel::common::TextSpan& span, const std::string& source_name,
                         const font::FontManager& fonts) {
  nimbel::common::FontInfo key;
  key.bold = span.style.bold;
  key.italic = span.style.italic;
  key.font_size = span.style.font_size;
  span.style.source_font_name = source_name;
  const nimbel::common::FontInfo& record = fonts.get_font_info(key, span.source_font_identity);
  if (record.family.empty()) return;
  span.style.font_family = record.family;
  span.style.matched_font_name = record.family;
  span.style.language = record.language;
}

}  // namespace morvent::base
