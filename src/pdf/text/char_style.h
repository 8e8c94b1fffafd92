#pragma once

#include "model/text_model.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/text/text_char_entries.h"

namespace morvent::base {

// Where the source font name a span's style keeps comes from (its source-font identity always
// holds the font dictionary's name, as the document's font records do).
enum class FontNameSource {
  kStyleFamily,     // the normalised family the style was just given
  kFontDictionary,  // the source font name of the char's font dictionary
};

// Style, source-font identity and document font of a span from one of its chars; nothing
// for a char without a text object.
void style_from_char(nimbel::common::TextSpan& span, const CharEntry& entry, FontNameSource name_source);

}  // namespace morvent::base
