#pragma once

#include <string_view>

namespace morvent::core {

// The text reads as the title of a table of contents ("Contents", "Table of contents",
// "Inhalt", "Содержание", "目次", "차례", ...): compared without case, blanks and a final colon.
bool is_contents_title(std::wstring_view text);

}  // namespace morvent::core
