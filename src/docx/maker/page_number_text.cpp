#include "docx/maker/page_number_text.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "analysis/page_numbers/page_number_text.h"

namespace morvent::conversion::docx {

namespace {

using common::PageNumValueFormat;

constexpr int kLargestRoman = 3999;

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

std::optional<razizov::model::PageNumberFormat> word_page_number_format(PageNumValueFormat format) {
  using razizov::model::PageNumberFormat;
  switch (format) {
    case PageNumValueFormat::kArabic:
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
    case PageNumValueFormat::kArabic:
      return std::to_string(value);
    case PageNumValueFormat::kLowerRoman:
      return lower(common::detail::int_to_roman(value));
    case PageNumValueFormat::kUpperRoman:
      return common::detail::int_to_roman(value);
  }
  return {};
}

int pagenum_value_char_count(int value, PageNumValueFormat format) {
  if (value < 1) return 0;
  if (format == PageNumValueFormat::kArabic) return static_cast<int>(std::to_string(value).size());
  return std::max(1, static_cast<int>(common::detail::int_to_roman(std::min(value, kLargestRoman)).size()));
}

}  // namespace morvent::conversion::docx
