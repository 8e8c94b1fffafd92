/*
 * Runs the page-number text helpers over tables of literal input and compares the results with
 * exact expected values. The first table drives match_page_number_text and checks how a line is
 * split around its number, including the values a rejected line comes back with. The second feeds
 * the same text to the Arabic, OCR and Roman parsers, so a change that makes one of them accept
 * another's input shows up at once. The last covers the check for a number at either edge of a
 * longer line. The cases are independent and share no state.
 */
#include "analysis/page_numbers/page_number_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace morvent::conversion::common::detail {
namespace {

using F = PageNumValueFormat;

TEST(PageNumberMatchTest, MatchesRunningPageNumberTemplates) {
  struct Case {
    const char* name;
    std::string text;
    // 0 is no match, 1 a page number alone, 2 a page number with a total. With 0, the page and
    // total are -1, the format is kArabic and the three strings are empty.
    int kind;
    int page;
    int total;
    F format;
    std::string prefix;
    // With a total this is the text between the two numbers; without one it is whatever follows
    // the page number, so "- 3 -" gives prefix "- ", separator " -" and an empty suffix.
    std::string separator;
    std::string suffix;
  };
  // The byte literals are split before a digit because a hex escape takes in as many hex digits as
  // follow: "\x94" directly before 5 would be read as one escape.
  const Case cases[] = {
      {"bare number, trimmed", "  12 ", 1, 12, -1, F::kArabic, "", "", ""},
      {"zero is no page", "0", 0, -1, -1, F::kArabic, "", "", ""},
      {"leading zeros", "007", 1, 7, -1, F::kArabic, "", "", ""},
      {"dashed", "- 3 -", 1, 3, -1, F::kArabic, "- ", " -", ""},
      {"em dashes folded", "\xE2\x80\x94" "5\xE2\x80\x94", 1, 5, -1, F::kArabic, "-", "-", ""},
      {"page of total", "Page 3 of 12", 2, 3, 12, F::kArabic, "Page ", " of ", ""},
      {"slash total", "3/10", 2, 3, 10, F::kArabic, "", "/", ""},
      {"slash takes the last digits of the prefix lazily", "Page 12/30", 2, 12, 30, F::kArabic, "Page ", "/", ""},
      {"total below page", "3 / 2", 0, -1, -1, F::kArabic, "", "", ""},
      {"chinese with solidus", "\xE7\xAC\xAC" "3\xE9\xA1\xB5/\xE5\x85\xB1" "10\xE9\xA1\xB5", 2, 3, 10, F::kArabic,
       "\xE7\xAC\xAC", "\xE9\xA1\xB5/\xE5\x85\xB1", "\xE9\xA1\xB5"},
      {"chinese with fullwidth solidus", "\xE7\xAC\xAC" "3\xE9\xA1\xB5\xEF\xBC\x8F\xE5\x85\xB1" "10\xE9\xA1\xB5", 2, 3,
       10, F::kArabic, "\xE7\xAC\xAC", "\xE9\xA1\xB5\xEF\xBC\x8F\xE5\x85\xB1", "\xE9\xA1\xB5"},
      {"chinese page alone", "\xE7\xAC\xAC 3 \xE9\xA1\xB5", 1, 3, -1, F::kArabic, "\xE7\xAC\xAC ", " \xE9\xA1\xB5", ""},
      {"page word with dot", "page 7.", 1, 7, -1, F::kArabic, "page ", ".", ""},
      {"page of without total", "Page 7 of", 0, -1, -1, F::kArabic, "", "", ""},
      {"lower roman", "iv", 1, 4, -1, F::kLowerRoman, "", "", ""},
      {"upper roman", "IV", 1, 4, -1, F::kUpperRoman, "", "", ""},
      {"mixed-case roman", "Iv", 0, -1, -1, F::kArabic, "", "", ""},
      {"non-canonical roman", "IIII", 0, -1, -1, F::kArabic, "", "", ""},
      {"roman above 3999", "MMMM", 0, -1, -1, F::kArabic, "", "", ""},
      {"dashed roman", "- xii -", 1, 12, -1, F::kLowerRoman, "- ", " -", ""},
      {"roman-spelled word", "MIX", 1, 1009, -1, F::kUpperRoman, "", "", ""},
      {"single I", "I", 1, 1, -1, F::kUpperRoman, "", "", ""},
      {"overflowing digits", "12345678901", 0, -1, -1, F::kArabic, "", "", ""},
      {"61 bytes ending in a number", std::string(59, 'x') + " 3", 0, -1, -1, F::kArabic, "", "", ""},
      {"ordinary word", "Contents", 0, -1, -1, F::kArabic, "", "", ""},
  };
  for (const Case& c : cases) {
    const PageNumMatch m = match_page_number_text(c.text);
    EXPECT_EQ(m.kind, c.kind) << c.name;
    EXPECT_EQ(m.page_number, c.page) << c.name;
    EXPECT_EQ(m.total_pages, c.total) << c.name;
    EXPECT_EQ(m.format, c.format) << c.name;
    EXPECT_EQ(m.prefix, c.prefix) << c.name;
    EXPECT_EQ(m.separator, c.separator) << c.name;
    EXPECT_EQ(m.suffix, c.suffix) << c.name;
  }
}

TEST(PageNumberMatchTest, NumberParsers) {
  struct Case {
    const char* text;
    int arabic;
    // Empty unless a lookalike letter was really read as a digit: "1O" gives 10 and " |5\t" gives
    // 15, but plain "12" gives nothing, and neither does "O", which would be zero.
    std::optional<int> ocr;
    // -1 unless the numeral is in canonical form: MCMXCIX is 1000 + 900 + 90 + 9 = 1999, while IC
    // and VX are refused.
    int roman;
  };
  const Case cases[] = {
      {"1O", -1, 10, -1},          {"l2", -1, 12, -1},         {"I", -1, 1, 1},
      {"12", 12, std::nullopt, -1}, {"O", -1, std::nullopt, -1}, {"1a", -1, std::nullopt, -1},
      {" |5\t", -1, 15, -1},       {"", -1, std::nullopt, -1},  {"2147483647", 2147483647, std::nullopt, -1},
      {"2147483648", -1, std::nullopt, -1}, {"+3", -1, std::nullopt, -1}, {"xiv", -1, std::nullopt, 14},
      {"MCMXCIX", -1, std::nullopt, 1999},  {"IC", -1, std::nullopt, -1}, {"VX", -1, std::nullopt, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_arabic(c.text), c.arabic) << c.text;
    EXPECT_EQ(parse_ambiguous_ocr_arabic(c.text), c.ocr) << c.text;
    EXPECT_EQ(parse_roman(c.text), c.roman) << c.text;
  }
  EXPECT_EQ(int_to_roman(3999), "MMMCMXCIX");
  // Numerals exist for 1 to 3999; outside that range the result is an empty string, not an error.
  EXPECT_EQ(int_to_roman(4000), "");
  EXPECT_EQ(int_to_roman(0), "");
  // Spaces and tabs are stripped from both ends, but a newline stops the trimming and stays.
  EXPECT_EQ(trim(" \t a b\n\t "), "a b\n");
}

TEST(PageNumberMatchTest, MarginLineEdgeTokens) {
  struct Case {
    const char* text;
    bool expected;
  };
  // The number must be a whole first or last token with other text beside it: "12" alone fails for
  // want of text, and "3/10" is not a plain number. OCR lookalikes and Roman numerals count too.
  const Case cases[] = {
      {"Annual Report 12", true},   {"12", false},
      {"Chapter 3/10", false},      {"l2 Annual Report", true},
      {"Annual Report I", true},    {"Annual Report", false},
      {"12\xC2\xA0Report", false},  // a no-break space does not split
  };
  for (const Case& c : cases) EXPECT_EQ(has_running_margin_edge_page_number_token(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace morvent::conversion::common::detail
