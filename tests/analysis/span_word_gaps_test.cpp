#include "analysis/text/span_word_gaps.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/text_builders.h"
#include "model/span_text.h"

namespace morvent::utils::span_word_gaps {
namespace {

using nimbel::common::TextSpan;

// A 10 pt span of the two letters from `left` to `left` + 12, each glyph with its pen advance
// (6 pt) as well as its box.
TextSpan word(char32_t first, char32_t second, float left) {
  TextSpan span = testing::span({left, 100, left + 12, 110}, 10.0f, 2);
  span.chars[0].code_point = static_cast<std::uint32_t>(first);
  span.chars[1].code_point = static_cast<std::uint32_t>(second);
  for (auto& c : span.chars) c.char_value = c.box.right;
  set_span_text(span);
  return span;
}

TEST(SpanWordGapsTest, AGapBetweenLettersOfSpaceSeparatedScriptsIsAWordSpace) {
  // Two words 2 pt apart at 10 pt: the gap is 0.2 em, more than the 0.1 em of a word gap.
  struct Case {
    const char* name;
    char32_t a, b;
    bool space;
  };
  const Case cases[] = {
      {"Latin", U'a', U'b', true},
      {"Vietnamese", U'\u1EBF', U'\u1EC7', true},
      {"Cyrillic", U'\u0436', U'\u0435', true},
      {"Greek", U'\u03B3', U'\u03B7', true},
      {"Arabic", U'\u0628', U'\u0627', true},
      {"Hebrew", U'\u05E9', U'\u05DC', true},
      {"Devanagari", U'\u0915', U'\u0916', true},
      {"Hangul syllables", U'\uD560', U'\uAE30', true},
      {"Hangul compatibility jamo", U'\u3131', U'\u314F', true},
      {"Thai sets a space where the source leaves a gap", U'\u0E01', U'\u0E02', true},
      {"Latin ligature", U'\uFB01', U'\uFB02', true},
      {"Arabic presentation form", U'\uFE8F', U'\uFE8D', true},
      {"Han", U'\u4E2D', U'\u6587', false},
      {"kana", U'\u3042', U'\u30A2', false},
      {"Bopomofo", U'\u3105', U'\u3106', false},
      {"Han of the supplementary plane", U'\U00020001', U'\U00020002', false},
      {"full-width form", U'\uFF21', U'\uFF22', false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(needs_word_space(word(c.a, c.a, 0), word(c.b, c.b, 14)), c.space) << c.name;
  }
}

TEST(SpanWordGapsTest, KerningBlanksAndTurnedSpansNeedNoSpace) {
  TextSpan turned = word(U'a', U'b', 14);
  turned.rotation = 1.5707964f;
  TextSpan blank_end = word(U'a', U' ', 0);
  struct Case {
    const char* name;
    TextSpan first, second;
  };
  const Case cases[] = {
      {"kerned 0.5 pt apart", word(U'a', U'b', 0), word(U'c', U'd', 12.5f)},
      {"a blank ends the first", blank_end, word(U'c', U'd', 14)},
      {"turned spans are not measured along x", word(U'a', U'b', 0), turned},
  };
  for (const Case& c : cases) EXPECT_FALSE(needs_word_space(c.first, c.second)) << c.name;
}

// Two spans of one row that overlap by more than an em are two texts drawn over each other.
TEST(SpanWordGapsTest, ASpanRunningOverAnotherByMoreThanAnEmIsApartFromIt) {
  struct Case {
    const char* name;
    float second_left;  // the first runs from 0 to 12
    bool space;
  };
  const Case cases[] = {
      {"kerned 1 pt back into the first", 11.0f, false},
      {"over 11 pt of the first", 1.0f, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(needs_word_space(word(U'a', U'b', 0), word(U'c', U'd', c.second_left)), c.space) << c.name;
  }
}

TEST(SpanWordGapsTest, TheAppendedSpaceFillsTheGap) {
  TextSpan first = word(U'a', U'b', 0);
  const TextSpan second = word(U'c', U'd', 14);
  append_word_space(first, second);
  EXPECT_EQ(first.text, "ab ");
  ASSERT_EQ(first.chars.size(), 3u);
  EXPECT_EQ(first.chars.back().code_point, 0x20u);
  EXPECT_TRUE(first.chars.back().generated);
  EXPECT_EQ(first.chars.back().box.left, 12.0f);
  EXPECT_EQ(first.chars.back().box.right, 14.0f);
}

}  // namespace
}  // namespace morvent::utils::span_word_gaps
