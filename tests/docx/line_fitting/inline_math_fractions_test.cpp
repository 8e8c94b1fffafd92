#include "docx/line_fitting/inline_math_fractions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_fitting_test_support.h"

namespace morvent::common {
namespace {

using nimbel::common::kFractionOverlay;
using nimbel::common::TextInlineOverlay;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::line_of;
using testing::run_of;
using testing::texts;

// The numerator sits on baseline 96 (boxes 88..98), the denominator on 108 (100..110); the
// surrounding text is on the line's baseline 100.
constexpr float kNumeratorBaseline = 96.0f;
constexpr float kDenominatorBaseline = 108.0f;

TextSpan on_baseline(TextSpan run, float baseline) {
  const float shift = baseline - testing::kBaseline;
  for (nimbel::common::Char& c : run.chars) {
    c.origin.y += shift;
    c.box.top += shift;
    c.box.bottom += shift;
  }
  run.rect.top += shift;
  run.rect.bottom += shift;
  return run;
}

TextSpan struck(TextSpan run) {
  run.style.strike_through = true;
  run.style.decoration_color = {200, 0, 0, 255};
  return run;
}

// A struck numerator and denominator stacked at `x`, each `digits` wide at 5 points a digit.
std::vector<TextSpan> fraction_at(float x, const std::u32string& numerator, const std::u32string& denominator) {
  return {struck(on_baseline(run_of(numerator, x, 5.0f), kNumeratorBaseline)),
          struck(on_baseline(run_of(denominator, x, 5.0f), kDenominatorBaseline))};
}

TextLine line_from(std::vector<std::vector<TextSpan>> pieces) {
  std::vector<TextSpan> runs;
  for (std::vector<TextSpan>& piece : pieces) runs.insert(runs.end(), piece.begin(), piece.end());
  return line_of(std::move(runs));
}

const TextInlineOverlay* fraction_of(const TextSpan& span) {
  for (const TextInlineOverlay& overlay : span.overlays) {
    if (overlay.kind == kFractionOverlay) return &overlay;
  }
  return nullptr;
}

std::vector<std::string> fraction_texts(const TextLine& line) {
  std::vector<std::string> result;
  for (const TextSpan& span : line.spans) {
    if (const TextInlineOverlay* overlay = fraction_of(span)) {
      result.push_back(overlay->open_delimiter + overlay->text + "/" + overlay->denominator + overlay->close_delimiter);
    }
  }
  return result;
}

TEST(InlineMathFractionTest, EachCallConvertsTheNextFractionOfTheLine) {
  TextLine line = line_from({{run_of(U"x = ", 10.0f, 5.0f)},
                             fraction_at(30.0f, U"12", U"7"),
                             {run_of(U" + ", 40.0f, 5.0f)},
                             fraction_at(55.0f, U"3", U"4")});
  line.spans[0].style.font_family = "Context Serif";
  line.spans[0].style.font_size = 11.0f;
  ASSERT_TRUE(materialize_one_inline_math_fraction(line));
  EXPECT_EQ(fraction_texts(line), (std::vector<std::string>{"12/7"}));
  ASSERT_TRUE(materialize_one_inline_math_fraction(line));
  EXPECT_EQ(fraction_texts(line), (std::vector<std::string>{"12/7", "3/4"}));
  EXPECT_FALSE(materialize_one_inline_math_fraction(line));
  EXPECT_EQ(texts(line), (std::vector<std::string>{"x = ", "127", " + ", "34"}));
  const TextSpan& host = line.spans[1];
  EXPECT_FALSE(host.style.strike_through);
  EXPECT_EQ(host.style.decoration_color, (nimbel::common::Color{0, 0, 0, 255}));
  EXPECT_EQ(host.style.font_family, "Context Serif");  // the nearest text outside the fraction
  EXPECT_FLOAT_EQ(host.style.font_size, 11.0f);
  // Box: numerator 30..40 x 88..98 with denominator 30..35 x 100..110.
  EXPECT_EQ(host.rect, (nimbel::common::Rect{30.0f, 88.0f, 40.0f, 110.0f}));
  EXPECT_EQ(fraction_of(host)->rect, host.rect);
  EXPECT_FLOAT_EQ(line.rect.right, 60.0f);
}

TEST(InlineMathFractionTest, OnlyAMatchingDelimiterPairIsTaken) {
  struct Case {
    const char* name;
    char32_t open;
    char32_t close;
    std::vector<std::string> fractions;
    std::vector<std::string> runs;
  };
  const Case cases[] = {
      {"parentheses", U'(', U')', {"(1/2)"}, {"a ", "( 12 )", " b"}},
      {"bracket and parenthesis", U'[', U')', {"1/2"}, {"a [ ", "12", " ) b"}},
  };
  for (const Case& c : cases) {
    const std::u32string before = std::u32string(U"a ") + c.open + U" ";
    const std::u32string after = std::u32string(U" ") + c.close + U" b";
    TextLine line = line_from({{run_of(before, 10.0f, 5.0f)}, fraction_at(30.0f, U"1", U"2"),
                               {run_of(after, 35.0f, 5.0f)}});
    ASSERT_TRUE(materialize_one_inline_math_fraction(line)) << c.name;
    EXPECT_EQ(fraction_texts(line), c.fractions) << c.name;
    EXPECT_EQ(texts(line), c.runs) << c.name;
  }
}

TEST(InlineMathFractionTest, LinesWithoutTwoStackedBandsStayAsTheyAre) {
  struct Case {
    const char* name;
    TextLine line;
  };
  TextSpan side_by_side = struck(on_baseline(run_of(U"2", 40.0f, 5.0f), kDenominatorBaseline));
  const Case cases[] = {
      {"struck word on one baseline", line_from({{run_of(U"a ", 10.0f, 5.0f), struck(run_of(U"gone", 20.0f, 5.0f))}})},
      {"no struck span", line_from({{run_of(U"plain", 10.0f, 5.0f)}})},
      {"bands without horizontal overlap",
       line_from({{struck(on_baseline(run_of(U"1", 30.0f, 5.0f), kNumeratorBaseline)), side_by_side}})},
  };
  for (const Case& c : cases) {
    TextLine line = c.line;
    EXPECT_FALSE(materialize_one_inline_math_fraction(line)) << c.name;
    EXPECT_EQ(texts(line), texts(c.line)) << c.name;
  }
}

TEST(InlineMathFractionTest, GlyphsWithoutABaselineGroupByTheirBoxBottom) {
  std::vector<TextSpan> fraction = fraction_at(30.0f, U"1", U"2");
  for (TextSpan& span : fraction) {
    for (nimbel::common::Char& c : span.chars) c.origin.y = 0.0f;
  }
  TextLine line = line_from({fraction});
  ASSERT_TRUE(materialize_one_inline_math_fraction(line));
  EXPECT_EQ(fraction_texts(line), (std::vector<std::string>{"1/2"}));
}

TEST(InlineMathFractionTest, ALoneSpaceBesideTheFractionTakesItsFont) {
  TextSpan context = run_of(U"ab", 0.0f, 5.0f);
  context.style.font_family = "Context Serif";
  TextSpan space = run_of(U" ", 10.0f, 5.0f);
  space.style.font_family = "Other";
  TextSpan two_spaces = run_of(U"  ", 20.0f, 5.0f);
  two_spaces.style.font_family = "Other";
  TextLine line = line_from({{context, space}, fraction_at(15.0f, U"1", U"2"), {two_spaces}});
  ASSERT_TRUE(materialize_one_inline_math_fraction(line));
  ASSERT_EQ(texts(line), (std::vector<std::string>{"ab", " ", "12", "  "}));
  EXPECT_EQ(line.spans[1].style.font_family, "Context Serif");
  EXPECT_EQ(line.spans[3].style.font_family, "Other");
}

}  // namespace
}  // namespace morvent::common
