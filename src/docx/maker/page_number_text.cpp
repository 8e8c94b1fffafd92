#include "docx/maker/page_number_text.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace morvent::conversion::docx {

namespace {

using common::PageNumValueFormat;

constexpr int kLargestRoman = 3999;

std::string upper_roman(int value) {
  static constexpr std::pair<int, const char*> kNumerals[] = {
      {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
      {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
  std::string text;
  if (value < 1 || value > kLargestRoman) return text;
  for (const auto& [amount, numeral] : kNumerals) {
    for (; value >= amount; value -= amount) text += numeral;
  }
  return text;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

std::optional<razizov::model::PageNumberFormat> word_page_number_format(PageNumValueFormat format) {
  using razizov::model::PageNumberFormat;
  switch (format) {
    case PageNumValueFormat::kDecimal:
      return PageNumberFormat::kDecimal;
    case PageNumValueFormat::kLowerRoman:
      return PageNumberFormat::kLowerRoman;
    case PageNumValueFormat::kUpperRoman:
      return PageNumberFormat::kUpperRoman;
  }
  return std::nullopt;
}

std::string format_page_number_value(int value, PageNumValueFormat format) {
  if (value < 1) return {};
  switch (format) {
    case PageNumValueFormat::kDecimal:
      return std::to_string(value);
    case PageNumValueFormat::kLowerRoman:
      return lower(upper_roman(value));
    case PageNumValueFormat::kUpperRoman:
      return upper_roman(value);
  }
  return {};
}

int pagenum_value_char_count(int value, PageNumValueFormat format) {
  if (value < 1) return 0;
  if (format == PageNumValueFormat::kDecimal) return static_cast<int>(std::to_string(value).size());
  return std::max(1, static_cast<int>(upper_roman(std::min(value, kLargestRoman)).size()));
}

}  // namespace morvent::conversion::docx
