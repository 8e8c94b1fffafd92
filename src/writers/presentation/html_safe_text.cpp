#include "writers/presentation/html_safe_text.h"

#include <cctype>

#include <fmt/format.h>

#include "ooxml/docx_link_target.h"
#include "model/utf8.h"

namespace velhtml {

namespace {

bool plain_css_character(char32_t c) {
  if (c >= 0x80) return c != morvent::utils::utf8::kReplacement;
  return std::isalnum(static_cast<int>(c)) != 0 || c == ' ' || c == '-' || c == '_';
}

}  // namespace

std::optional<std::string> HtmlSafeText::link_href(std::string_view target) {
  // The writer escapes attribute values, so an anchor name cannot leave the attribute.
  if (!target.empty() && target.front() == '#') return std::string(target);
  return morvent::conversion::docx::docx_external_link_target(target);
}

std::string HtmlSafeText::css_string(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = morvent::utils::utf8::decode_next(text, &pos);
    if (plain_css_character(c)) {
      morvent::utils::utf8::append(out, c);
    } else {
      // The trailing blank ends the escape, so a following hexadecimal digit is not taken in.
      out += fmt::format("\\{:x} ", static_cast<std::uint32_t>(c));
    }
  }
  return out;
}

}  // namespace velhtml
