/*
 * Turns a link's URI into a hyperlink target: the scheme is checked against a short list without
 * regard to case, then the URI is copied byte by byte with the unfit bytes percent-encoded.
 */
#include "ooxml/docx_link_target.h"

#include <array>
#include <cctype>

namespace morvent::conversion::docx {

namespace {

std::string lower_scheme(std::string_view uri) {
  const std::size_t colon = uri.find(':');
  // Without a colon the scheme is empty, which matches nothing in the list, so relative links are
  // refused.
  if (colon == std::string_view::npos) return {};
  std::string scheme;
  for (const char c : uri.substr(0, colon)) {
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

bool is_linkable_scheme(const std::string& scheme) {
  constexpr std::array<std::string_view, 4> kSchemes{"http", "https", "mailto", "ftp"};
  for (const auto& allowed : kSchemes) {
    if (scheme == allowed) return true;
  }
  return false;
}

bool is_hex_digit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// A '%' that already starts an escape is kept; a bare one is escaped itself.
bool starts_escape(std::string_view uri, std::size_t pos) {
  // Both digits must lie inside the URI: in "50%" the '%' is the last byte and becomes "%25".
  return pos + 2 < uri.size() && is_hex_digit(uri[pos + 1]) && is_hex_digit(uri[pos + 2]);
}

bool needs_escape(std::string_view uri, std::size_t pos) {
  const auto byte = static_cast<unsigned char>(uri[pos]);
  // Covers controls, space, DEL and all non-ASCII bytes, so a two-byte UTF-8 character yields two
  // escapes: C3 A9 becomes "%C3%A9".
  if (byte <= 0x20 || byte >= 0x7F) return true;
  constexpr std::string_view kUnsafe = "\"<>\\^`{|}";
  if (kUnsafe.find(static_cast<char>(byte)) != std::string_view::npos) return true;
  return byte == '%' && !starts_escape(uri, pos);
}

}  // namespace

std::optional<std::string> docx_external_link_target(std::string_view uri) {
  if (!is_linkable_scheme(lower_scheme(uri))) return std::nullopt;
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(uri.size());
  // Traced on a fragment: "a b%41%zz" gives "a%20b%41%25zz", since %41 is already an escape and
  // %zz is not.
  for (std::size_t pos = 0; pos < uri.size(); ++pos) {
    const auto byte = static_cast<unsigned char>(uri[pos]);
    if (!needs_escape(uri, pos)) {
      out += static_cast<char>(byte);
      continue;
    }
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
  }
  return out;
}

}  // namespace morvent::conversion::docx
