/*
 * Checks which cell texts CellNumber::read accepts as numbers. Leading zeros and a trailing blank
 * are accepted; signs, separators, a leading blank, a point without digits on both sides and more
 * than 15 digits are not.
 */
#include "writers/spreadsheet/cell_number.h"

#include <gtest/gtest.h>

namespace velxlsx {
namespace {

TEST(CellNumberTest, NumbersAndTextsThatStayText) {
  struct Case {
    const char* text;
    std::optional<double> value;
    bool whole;
  };
  const Case cases[] = {
      {"0042", 42.0, true},
      {"0", 0.0, true},
      {"3.50", 3.5, false},
      {"12 ", 12.0, true},
      {"000.25", 0.25, false},
      {"123456789012345", 123456789012345.0, true},  // 15 digits: kept exactly
      {"-5", std::nullopt, false},
      {"+5", std::nullopt, false},
      {"1,000", std::nullopt, false},
      {".5", std::nullopt, false},
      {"5.", std::nullopt, false},
      {" 7", std::nullopt, false},
      {"1.2.3", std::nullopt, false},
      {"", std::nullopt, false},
      {"1234567890123456", std::nullopt, false},  // 16 digits: a double changes the last one
      {"18446744073709551616", std::nullopt, false},  // 2^64
      {"1234567890123456789012345", std::nullopt, false},
      {"0.1234567890123456", std::nullopt, false},
  };
  for (const Case& c : cases) {
    const std::optional<CellNumber> number = CellNumber::read(c.text);
    ASSERT_EQ(number.has_value(), c.value.has_value()) << '"' << c.text << '"';
    // Rejected texts have no value to compare. For the others `whole` tells whether the text was
    // written without a decimal point, so "3.50" gives 3.5 and false.
    if (!number) continue;
    EXPECT_EQ(number->value, *c.value) << c.text;
    EXPECT_EQ(number->whole, c.whole) << c.text;
  }
}

}  // namespace
}  // namespace velxlsx
