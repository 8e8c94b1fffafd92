#pragma once

#include "model/text_model.h"

namespace morvent::utils {

// Closing punctuation after which a joined line needs a space: ! ) , . : ; ? ] }
bool need_add_space_char(wchar_t code_point);
// Joining this horizontal line to the next needs a space: it ends in a space or a letter of a
// space-separated alphabet (Latin, Greek, Cyrillic, Armenian, Georgian, Arabic, Hebrew), or in closing
// punctuation and quotes right after such a letter.
bool is_line_need_last_space(const nimbel::common::TextLine& line);

}  // namespace morvent::utils
