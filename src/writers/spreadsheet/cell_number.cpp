/*
 * Strips padding zeros from a cell text, lets string_is_number accept or refuse the rest, then
 * parses it, with nullopt for whatever fails.
 */
#include "writers/spreadsheet/cell_number.h"

#include <charconv>
#include <cstdint>

#include "analysis/vel_algorithm.h"

namespace velxlsx {
namespace {

using morvent::utils::VELAlgorithm;

// The text without the zeros that pad its whole part ("0042" -> "42", "000.5" -> "0.5").
std::string without_padding_zeros(const std::string& text) {
  std::size_t start = 0;
  // A zero goes only if another digit follows, so "000" keeps its last zero and "0.5" stays whole.
  while (start + 1 < text.size() && text[start] == '0' && text[start + 1] >= '0' &&
         text[start + 1] <= '9') {
    ++start;
  }
  return text.substr(start);
}

}  // namespace

std::optional<CellNumber> CellNumber::read(const std::string& text) {
  const std::string digits = without_padding_zeros(text);
  if (!VELAlgorithm::string_is_number(digits)) return std::nullopt;
  const char* first = digits.data();
  const char* last = first + digits.size();
  CellNumber number;
  number.whole = digits.find('.') == std::string::npos;
  if (number.whole) {
    // Parsing as a 64-bit integer makes a longer one fail instead of being rounded into the
    // double.
    std::int64_t whole = 0;
    if (std::from_chars(first, last, whole).ec != std::errc()) return std::nullopt;
    number.value = static_cast<double>(whole);
  } else if (std::from_chars(first, last, number.value).ec != std::errc()) {
    return std::nullopt;
  }
  return number;
}

}  // namespace velxlsx
