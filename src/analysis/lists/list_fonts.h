#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/lists/numbering_options.h"

// Symbol fonts of list bullets, their private-use bullet code points, and code point classes
// of the list parser.
namespace morvent::utils {

// The name without its subset tag, ASCII letters and digits only, lower case.
std::string NormalizeFontNameForList(std::string_view name);
bool IsSymbolFontForList(std::string_view name);

// A private-use bullet of a symbol font as its Unicode bullet; any other code point unchanged.
std::uint32_t NormalizeListBulletCodepoint(std::uint32_t cp, std::string_view font_name);
std::uint32_t EncodeWingdingsListBulletCodepoint(std::uint32_t cp);
std::string NormalizeListBulletText(std::string_view text, std::string_view font_name);
bool IsPrivateUseListBullet(std::uint32_t cp, std::string_view font_name);

// The glyph is one of the options' bullets (after symbol-font and half-width folding).
bool IsSafeSingleLineUnorderedBullet(std::uint32_t cp, std::string_view font_name,
                                     const NumberingOptions* options);

bool IsPairedDelimiterCodepoint(std::uint32_t cp);
bool IsTextualScriptCodepoint(std::uint32_t cp);

}  // namespace morvent::utils
