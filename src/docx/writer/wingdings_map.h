#pragma once

#include <string>
#include <string_view>

namespace razizov::serialize::detail {

// Names compared in lower case: "wingdings", "wingdings2", "wingdings3", "wingdings 2",
// "wingdings 3".
bool is_wingdings_font(std::string_view name);
// A Wingdings font, "symbol", "webdings" or a name containing "dingbats".
bool is_charset_symbol_font(std::string_view name);

// With a Wingdings font among the two, the code points that Wingdings draws become their
// private-use characters U+F000 + code; the text is returned unchanged otherwise.
std::string map_wingdings_lvl_text_if_needed(std::string_view text, std::string_view font1,
                                             std::string_view font2);

}  // namespace razizov::serialize::detail
