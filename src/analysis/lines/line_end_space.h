#pragma once

#include "model/text_model.h"

namespace morvent::utils {

// A letter of an alphabet that separates its words by spaces: Latin with its extensions
// (Vietnamese among them), Greek, Cyrillic, Armenian, Georgian, Arabic and Hebrew.
bool is_space_separated_letter(uint32_t cp);
// Closing punctuation after which a joined line needs a space: ! ) , . : ; ? ] }
bool need_add_space_char(wchar_t code_point);
// Joining this horizontal line to the next needs a space: it ends in a space or a letter of a
// space-separated alphabet (Latin, Greek, Cyrillic, Armenian, Georgian, Arabic, Hebrew), or in closing
// punctuation and quotes right after such a letter.
bool is_line_need_last_space(const nimbel::common::TextLine& line);

}  // namespace morvent::utils
