#pragma once

#include "font/font_info.h"

namespace font::substitution {

// False only for a CJK source whose language bit the face's code pages lack (a face without
// code pages passes when its own language is the source's).
bool code_page_compatible(const nimbel::common::FontInfo& face, const nimbel::common::FontInfo& source);

}  // namespace font::substitution
