#include "pdf/text/char_style.h"

#include "pdf/reader_state.h"
#include "pdf/text/span_font.h"
#include "pdf/text/text_style.h"

#include <string>

namespace morvent::base {

void style_from_char(nimbel::common::TextSpan& span, const CharEntry& entry, FontNameSource name_source) {
  if (entry.info.text_object == nullptr || !entry.object_style) return;
  const TextObjectStyle& facts = *entry.object_style;
  update_text_style(entry.info, entry.fill, facts, span.style);
  const std::string name = name_source == FontNameSource::kStyleFamily ? span.style.font_family : facts.dictionary_name;
  // The document's font records are keyed by the dictionary's name, whichever name the style keeps.
  span.source_font_identity = facts.source_font_identity;
  span.extracted_horizontal_scale = span.style.horizontal_scale;
  span.extracted_font_size = span.style.font_size;
  apply_document_font(span, name, reader_state().font_manager);
}

}  // namespace morvent::base
