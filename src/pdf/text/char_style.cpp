#include "pdf/text/char_style.h"

#include "pdf/pdf_font.h"
#include "pdf/reader_state.h"
#include "pdf/text/span_font.h"
#include "pdf/text/text_style.h"

#include <string>

namespace morvent::base {

void style_from_char(engine::FPDF_TEXTPAGE text_page, nimbel::common::TextSpan& span, const EngineCharInfo& info,
                     FontNameSource name_source) {
  if (info.text_object == nullptr) return;
  update_text_style(text_page, info, span.style);
  const std::string dictionary_name = font::FontManager::source_font_name(text_page, info.index);
  const std::string name = name_source == FontNameSource::kStyleFamily ? span.style.font_family : dictionary_name;
  // The document's font records are keyed by the dictionary's name, whichever name the style keeps.
  span.source_font_identity = font::FontManager::source_font_identity(info.font, dictionary_name);
  span.extracted_horizontal_scale = span.style.horizontal_scale;
  span.extracted_font_size = span.style.font_size;
  apply_document_font(span, name, reader_state().font_manager);
}

}  // namespace morvent::base
