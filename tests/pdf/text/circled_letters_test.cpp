#include "pdf/text/circled_letters.h"

#include "model/span_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvent::base::circled_letters {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

Char glyph(std::uint32_t cp, const Rect& box) {
  Char c;
  c.code_point = cp;
  c.box = box;
  return c;
}

TextSpan span_of(std::vector<Char> chars) {
  TextSpan span;
  // The span's box is built up from its characters, which must happen before the vector is moved
  // away on the next line.
  for (const Char& c : chars) span.rect.union_rect(c.box, false);
  span.chars = std::move(chars);
  span.char_count = static_cast<int32_t>(span.chars.size());
  // The text is made from the characters, so it is set once they are in the span.
  utils::set_span_text(span);
  return span;
}

// A 10-point circle at 100..110 and letters 4.6 points wide.
constexpr Rect kCircle{100.0f, 80.0f, 110.0f, 90.0f};
// Centred on the circle, as (102.7 + 107.3) / 2 = 105, and less than half its width.
constexpr Rect kInside{102.7f, 82.5f, 107.3f, 89.0f};
// The same letter one point to the right of the circle's edge at 110.
constexpr Rect kBeside{111.0f, 82.5f, 115.6f, 89.0f};

Char circle(std::uint32_t cp = 0x25CB) { return glyph(cp, kCircle); }

std::vector<std::string> texts(const std::vector<TextSpan>& spans) {
  std::vector<std::string> out;
  for (const TextSpan& span : spans) out.push_back(span.text);
  return out;
}

TEST(CircledLettersTest, ACircleHoldingALetterBecomesItsSign) {
  struct Case {
    const char* name;
    std::vector<TextSpan> spans;
    std::vector<std::string> expected;
  };
  const Rect after{116.0f, 82.0f, 121.0f, 89.0f};
  // Not const, because folding changes each case's spans.
  Case cases[] = {
      // TeX's \textcopyright: the circle from one font, the c and the year from another.
      {"copyright from two fonts",
       {span_of({circle()}), span_of({glyph('c', kInside), glyph(' ', kBeside), glyph('2', after)})},
       {"\u00A9", " 2"}},
      {"letter first, in one span", {span_of({glyph('R', kInside), circle(0x25EF)})}, {"\u00AE"}},
      {"sound recording", {span_of({circle(0x20DD)}), span_of({glyph('P', kInside)})}, {"\u2117"}},
      {"letter beside the circle", {span_of({circle(), glyph('c', kBeside)})}, {"\u25CB" "c"}},
      {"letter without a sign", {span_of({circle()}), span_of({glyph('x', kInside)})}, {"\u25CB", "x"}},
      {"letter as wide as the circle",
       {span_of({circle()}), span_of({glyph('c', {100.5f, 82.5f, 109.5f, 89.0f})})}, {"\u25CB", "c"}},
      {"no circle", {span_of({glyph('o', kCircle)}), span_of({glyph('c', kInside)})}, {"o", "c"}},
  };
  for (Case& c : cases) {
    fold_circled_letters(c.spans);
    EXPECT_EQ(texts(c.spans), c.expected) << c.name;
  }
}

// The span that gave up its letter keeps the box of the characters left in it.
TEST(CircledLettersTest, TheLettersSpanShrinksToItsOtherCharacters) {
  const Rect year{112.0f, 82.0f, 130.0f, 89.0f};
  std::vector<TextSpan> spans = {span_of({circle()}), span_of({glyph('c', kInside), glyph('2', year)})};
  fold_circled_letters(spans);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[1].char_count, 1);
  // With the c gone, the left edge moves from 102.7 to the year's 112.
  EXPECT_FLOAT_EQ(spans[1].rect.left, year.left);
  // The span with the sign still ends at the circle's edge, 110, not at the letter's, 107.3.
  EXPECT_FLOAT_EQ(spans[0].rect.right, kCircle.right);
}

}  // namespace
}  // namespace morvent::base::circled_letters
