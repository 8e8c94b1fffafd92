#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velhtml {

// Document values made safe to place in HTML attributes and CSS.
class HtmlSafeText {
 public:
  // The `href` for a link of the document: an in-document anchor ("#...") or an http, https,
  // mailto or ftp address, percent-encoded where a URI may not hold the byte; nothing for any
  // other target, whose text is then written without a link.
  static std::optional<std::string> link_href(std::string_view target);
  // `text` as the inside of a single-quoted CSS string: every ASCII character other than a
  // letter, a digit, a blank, '-' and '_' becomes a hexadecimal CSS escape, so the text can
  // neither end the string nor the declaration.
  static std::string css_string(std::string_view text);
};

}  // namespace velhtml
