#include "model/text_direction.h"

#include <gtest/gtest.h>

#include <string>

namespace morvent::utils {
namespace {

TEST(TextDirectionTest, StrongLettersDecide) {
  struct Case {
    const char* name;
    std::string text;
    bool right_to_left;
  };
  const Case cases[] = {
      {"latin", "the exam", false},
      {"arabic", "\u0627\u0644\u0633\u0646\u0629", true},
      {"hebrew", "\u05E9\u05DC\u05D5\u05DD", true},
      // Digits, blanks and brackets are no strong letters.
      {"arabic with number", "(6 \u0646\u0642\u0627\u0637)", true},
      {"neutrals only", "2018-2017 : ()", false},
      {"empty", "", false},
      // Three Arabic letters against two Latin ones, then a tie, then one Latin more.
      {"more arabic", "\u0646\u0642\u0637 Un", true},
      {"tie reads right to left", "\u0646\u0642 Un", true},
      {"more latin", "\u0646 Un", false},
      // Presentation forms are Arabic letters too.
      {"presentation forms", "\uFEB3\uFEE8\uFE94", true},
      {"invalid bytes", std::string("\xC3(\xFF", 3), false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_right_to_left_text(c.text), c.right_to_left) << c.name;
  // A text of ASCII alone is decided without looking its characters up.
  for (std::uint32_t cp = 0; cp < 0x80; ++cp) EXPECT_FALSE(is_right_to_left_letter(cp)) << cp;
}

TEST(TextDirectionTest, LinesAndObjectsCountAllTheirSpans) {
  nimbel::common::TextSpan arabic;
  arabic.text = "\u0646\u0642\u0627\u0637";
  nimbel::common::TextSpan latin;
  latin.text = "Un Vn";
  nimbel::common::TextLine mixed;
  mixed.spans = {arabic, latin};
  nimbel::common::TextLine latin_line;
  latin_line.spans = {latin, latin};
  EXPECT_TRUE(is_right_to_left_text(mixed));
  EXPECT_FALSE(is_right_to_left_text(latin_line));
  nimbel::common::TextObject text;
  text.lines = {mixed, latin_line};
  EXPECT_FALSE(is_right_to_left_text(text));  // 4 Arabic letters against 12 Latin ones
  text.lines = {mixed, mixed};
  EXPECT_TRUE(is_right_to_left_text(text));
  EXPECT_FALSE(is_right_to_left_text(nimbel::common::TextObject{}));
}

}  // namespace
}  // namespace morvent::utils
