#pragma once

#include <string>
#include <string_view>

namespace velmarkdown {

// Document text made safe for Markdown output; every text passes the shared XML character
// filter first.
class MarkdownEscape {
 public:
  // `text` as one line of literal Markdown text: line breaks become spaces, inline markup
  // characters get a backslash, and a block marker at the start (heading, list, quote, rule)
  // is escaped, so no part of the text turns into markup.
  static std::string text(std::string_view text);
  // `text` on one line (line breaks as spaces), for an inline-HTML element, whose markup the
  // XML printer escapes.
  static std::string single_line(std::string_view text);
  // "[label](target)" when the target is an internal anchor ("#...") or an http, https, mailto
  // or ftp address; otherwise the label alone. The label is escaped as `text`, the target
  // percent-encoded where it could end the link.
  static std::string link(std::string_view label, std::string_view target);
};

}  // namespace velmarkdown
