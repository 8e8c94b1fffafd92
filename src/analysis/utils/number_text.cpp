#include "analysis/utils/number_text.h"

#include <cctype>
#include <string_view>

namespace morvent::utils {
namespace {

// Decimal digits a double reproduces exactly in a round trip through text.
constexpr std::size_t kMaxExactDigits = 15;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view without_trailing_space(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

// Plain decimal shape: digits, at most one full stop, neither first nor last.
bool is_plain_decimal(std::string_view text) {
  if (text.empty() || text.front() == '.' || text.back() == '.') return false;
  bool seen_stop = false;
  for (const char c : text) {
    if (c == '.') {
      if (seen_stop) return false;
      seen_stop = true;
    } else if (!is_digit(c)) {
      return false;
    }
  }
  return true;
}

// "0" and "0.5" are numbers; "007" would lose its zeros as a number.
bool has_padding_zero(std::string_view text) {
  return text.size() > 1 && text[0] == '0' && is_digit(text[1]);
}

std::size_t significant_digits(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    if (!is_digit(c) || (count == 0 && c == '0')) continue;
    ++count;
  }
  return count;
}

}  // namespace

bool NumberText::string_is_number(const std::string& text) {
  const std::string_view body = without_trailing_space(text);
  return is_plain_decimal(body) && !has_padding_zero(body) &&
         significant_digits(body) <= kMaxExactDigits;
}

}  // namespace morvent::utils
