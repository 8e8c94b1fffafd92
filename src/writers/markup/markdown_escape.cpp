/*
 * Turns document text into literal Markdown in two passes: the first filters characters and
 * flattens line breaks, the second adds the backslashes. Links use both passes for their label and
 * encode the target separately. The functions are static and keep no state between calls.
 */
#include "writers/markup/markdown_escape.h"

#include <array>
#include <cctype>

#include "fmt/format.h"
#include "model/xml_chars.h"

namespace velmarkdown {

namespace {

// Characters that open or close inline markup anywhere in a line.
constexpr std::string_view kInlineMarkup = "\\`*_[]<>~|&!";
// Characters that start a block when they open a line.
constexpr std::string_view kBlockMarkers = "#-+=";
constexpr std::array<std::string_view, 4> kLinkSchemes = {"http://", "https://", "mailto:",
                                                          "ftp://"};

// Only `text` is lowered, so `prefix` has to be given in lower case.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Length of the ordered-list marker digits at the start ("12" of "12. x"), 0 when none.
std::size_t ordered_marker_digits(std::string_view line) {
  std::size_t n = 0;
  while (n < line.size() && std::isdigit(static_cast<unsigned char>(line[n]))) ++n;
  // Digits alone are no marker: "2024" gives 0, while "12) x" gives 2.
  const bool marker = n > 0 && n < line.size() && (line[n] == '.' || line[n] == ')');
  return marker ? n : 0;
}

}  // namespace

std::string MarkdownEscape::single_line(std::string_view text) {
  std::string out = morvent::utils::xml_safe_text(text);
  for (char& c : out) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

std::string MarkdownEscape::text(std::string_view text) {
  const std::string line = single_line(text);
  const std::size_t first = line.find_first_not_of(' ');
  // A line of blanks has no first character, and substr with npos would throw.
  const std::size_t digits =
      first == std::string::npos ? 0 : ordered_marker_digits(std::string_view(line).substr(first));
  std::string out;
  out.reserve(line.size() + line.size() / 8);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const bool block_start = i == first && kBlockMarkers.find(c) != std::string_view::npos;
    // For "12. x" the backslash goes before the dot, giving "12\. x", because Markdown cannot
    // escape a digit.
    const bool list_number_end = digits > 0 && i == first + digits;
    if (kInlineMarkup.find(c) != std::string_view::npos || block_start || list_number_end) {
      out += '\\';
    }
    out += c;
  }
  return out;
}

std::string MarkdownEscape::link(std::string_view label, std::string_view target) {
  bool allowed = !target.empty() && target.front() == '#';
  for (std::string_view scheme : kLinkSchemes) {
    allowed = allowed || starts_with_ignoring_case(target, scheme);
  }
  if (!allowed) return text(label);
  std::string encoded;
  for (char c : target) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes outside printable ASCII are encoded one by one, so a blank becomes %20 and a two-byte
    // UTF-8 character two codes. "%" stays as it is, which keeps codes already in the target.
    const bool plain = byte > 0x20 && byte < 0x7F && c != '(' && c != ')' && c != '<' &&
                       c != '>' && c != '\\';
    encoded += plain ? std::string(1, c) : fmt::format("%{:02X}", byte);
  }
  return '[' + text(label) + "](" + encoded + ')';
}

}  // namespace velmarkdown
