#include "pdf/text/right_to_left_spans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace morvent::base::right_to_left_spans {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

constexpr uint32_t kAlef = 0x627;
constexpr uint32_t kBeh = 0x628;
constexpr uint32_t kTeh = 0x62A;
constexpr uint32_t kLam = 0x644;
constexpr uint32_t kMeem = 0x645;
constexpr uint32_t kNoon = 0x646;
constexpr uint32_t kYeh = 0x64A;
constexpr uint32_t kAlefHamza = 0x623;
constexpr uint32_t kShadda = 0x651;
constexpr uint32_t kShin = 0x5E9;  // Hebrew
constexpr uint32_t kMathItalicX = 0x1D465;

Rect slot(std::size_t k) {
  const float left = 10.0f * static_cast<float>(k);
  return {left, 100.0f, left + 8.0f, 112.0f};
}

// A line drawn left to right: glyph k of the whole line takes slot(k); a glyph of several code
// points (a ligature) gives one char per code point, all with its box. Each inner vector of
// `spans` lists the glyphs of one span.
TextLine drawn(const std::vector<std::vector<std::vector<uint32_t>>>& spans) {
  TextLine line;
  std::size_t k = 0;
  for (const auto& glyphs : spans) {
    TextSpan span;
    for (const auto& glyph : glyphs) {
      for (const uint32_t code_point : glyph) {
        Char c;
        c.code_point = code_point;
        c.box = slot(k);
        c.origin = {c.box.left, c.box.bottom};
        span.chars.push_back(c);
        span.rect.union_rect(c.box, false);
      }
      ++k;
    }
    line.spans.push_back(span);
  }
  return line;
}

std::vector<uint32_t> code_points(const TextLine& line) {
  std::vector<uint32_t> out;
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) out.push_back(c.code_point);
  }
  return out;
}

Char glyph(uint32_t code_point, float origin, float left, float right) {
  Char c;
  c.code_point = code_point;
  c.origin = {origin, 112.0f};
  c.box = {left, 100.0f, right, 112.0f};
  return c;
}

TextLine line_of(const std::vector<Char>& chars) {
  TextLine line;
  line.spans.resize(1);
  line.spans[0].chars = chars;
  for (const Char& c : chars) line.spans[0].rect.union_rect(c.box, false);
  return line;
}

TEST(RightToLeftLineTest, VisualOrderBecomesReadingOrder) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::vector<uint32_t>>> drawn;
    std::vector<uint32_t> read;
  };
  const Case cases[] = {
      {"an Arabic word", {{{kBeh}, {kAlef}}}, {kAlef, kBeh}},
      {"digits keep their order at the left of the line", {{{'1'}, {'2'}, {' '}, {kBeh}, {kAlef}}},
       {kAlef, kBeh, ' ', '1', '2'}},
      {"a lam-alef ligature keeps lam before alef", {{{kLam, kAlefHamza}, {kAlef}}}, {kAlef, kLam, kAlefHamza}},
      {"Hebrew", {{{kShin}, {'a'}}}, {'a', kShin}},
      {"Latin text stays", {{{'a'}, {'b'}}}, {'a', 'b'}},
      {"a word drawn as two spans reads whole", {{{kMeem}, {kLam}}, {{kAlef}}}, {kAlef, kLam, kMeem}},
      {"the space joining the line to the next stays at its end", {{{kBeh}, {kAlef}, {' '}}}, {kAlef, kBeh, ' '}},
      {"words of several spans come in reading order", {{{kBeh}, {' '}}, {{kTeh}}}, {kTeh, ' ', kBeh}},
      {"a mostly Latin line keeps its words in order", {{{'a'}, {'b'}, {' '}, {kBeh}, {kAlef}, {' '}, {'c'}}},
       {'a', 'b', ' ', kAlef, kBeh, ' ', 'c'}},
      {"a letter beyond the basic plane takes part", {{{kMathItalicX}, {' '}, {kBeh}, {kAlef}}},
       {kAlef, kBeh, ' ', kMathItalicX}},
  };
  for (const Case& c : cases) {
    TextLine line = drawn(c.drawn);
    order_right_to_left_line(line);
    EXPECT_EQ(code_points(line), c.read) << c.name;
  }
}

TEST(RightToLeftLineTest, MarkFollowsItsBaseOnEitherSideOfItsCentre) {
  for (const float shift : {-2.0f, 4.0f}) {
    TextLine line = drawn({{{kBeh}, {kAlef}}});
    Char shadda = line.spans[0].chars[0];  // drawn over beh
    shadda.code_point = kShadda;
    shadda.box.left += shift;
    shadda.box.right = shadda.box.left + 3.0f;
    shadda.origin.x = shadda.box.left;
    line.spans[0].chars.push_back(shadda);
    order_right_to_left_line(line);
    EXPECT_EQ(code_points(line), (std::vector<uint32_t>{kAlef, kBeh, kShadda})) << shift;
  }
}

TEST(RightToLeftLineTest, GlyphsArePlacedByTheirOriginsAndABlankWithoutWidthBeforeTheGlyphAtIt) {
  // Beh, a space, then the word lam-meem drawn meem first; meem's box reaches under lam (its
  // centre right of lam's), and the space, given after meem, has no width at meem's origin.
  TextLine line = line_of({glyph(kBeh, 0.0f, 0.0f, 8.0f), glyph(kMeem, 20.0f, 20.5f, 50.0f),
                           glyph(' ', 20.0f, 20.0f, 20.0f), glyph(kLam, 30.0f, 30.0f, 38.0f)});
  order_right_to_left_line(line);
  EXPECT_EQ(code_points(line), (std::vector<uint32_t>{kLam, kMeem, ' ', kBeh}));
}

TEST(RightToLeftLineTest, ABlankWithoutWidthAtTheNextWordsEdgeStandsInTheGapBeforeIt) {
  // Alef-lam, then alef-hamza and noon with a shadda; the blank was left at the shadda's origin,
  // past noon's origin and just inside noon's box. The gap between lam and noon is 14.07-19.25.
  TextLine line = line_of({glyph(kLam, 8.0f, 8.0f, 9.6f), glyph(kAlef, 11.76f, 12.52f, 14.07f),
                           glyph(kNoon, 18.48f, 19.25f, 25.29f), glyph(' ', 19.27f, 19.27f, 19.27f),
                           glyph(kShadda, 19.27f, 20.1f, 23.59f), glyph(kAlefHamza, 26.01f, 26.01f, 29.03f)});
  order_right_to_left_line(line);
  EXPECT_EQ(code_points(line), (std::vector<uint32_t>{kAlefHamza, kNoon, kShadda, ' ', kAlef, kLam}));
}

TEST(RightToLeftLineTest, AGapBesideARightToLeftLetterWithoutABlankGetsOne) {
  // Drawn left to right: "U" and "2" (a Latin word), a 6 pt gap, then beh alef; then, after a
  // gap of 1 pt (side bearings, no word gap), ")" and yeh. No blank is drawn.
  struct Case {
    const char* name;
    std::vector<Char> drawn;
    std::vector<uint32_t> read;
  };
  const Case cases[] = {
      {"word gap before a Latin word",
       {glyph('U', 0.0f, 0.0f, 8.0f), glyph('2', 8.0f, 8.0f, 12.0f), glyph(kAlef, 18.0f, 18.0f, 20.0f),
        glyph(kBeh, 20.0f, 20.0f, 28.0f)},
       {kBeh, kAlef, ' ', 'U', '2'}},
      {"word gap before a sign", {glyph(')', 0.0f, 0.0f, 3.0f), glyph(kAlef, 9.0f, 9.0f, 11.0f)}, {kAlef, ' ', ')'}},
      {"side bearing only", {glyph(')', 0.0f, 0.0f, 3.0f), glyph(kYeh, 4.0f, 4.0f, 11.0f)}, {kYeh, ')'}},
  };
  for (const Case& c : cases) {
    TextLine line = line_of(c.drawn);
    order_right_to_left_line(line);
    EXPECT_EQ(code_points(line), c.read) << c.name;
    const std::string& text = line.spans[0].text;
    EXPECT_EQ(std::count(text.begin(), text.end(), ' '), std::count(c.read.begin(), c.read.end(), uint32_t{' '}))
        << c.name;
  }
}

TEST(RightToLeftLineTest, BracketsGivenAsTheirDrawnShapesAreMirrored) {
  struct Case {
    const char* name;
    std::vector<std::vector<uint32_t>> drawn;  // glyphs from left to right
    std::vector<uint32_t> read;
  };
  const Case cases[] = {
      // "(beh)" read right to left shows ")" at its right end.
      {"codes of the shapes drawn", {{'('}, {kBeh}, {')'}}, {'(', kBeh, ')'}},
      {"codes of the characters typed", {{')'}, {kBeh}, {'('}}, {'(', kBeh, ')'}},
      {"a lone bracket stays", {{')'}, {kAlef}}, {kAlef, ')'}},
      // Both ends of "(Un)" given as "(" around a left-to-right run.
      {"brackets given as one code open and close in turn",
       {{kAlef}, {' '}, {'('}, {'U'}, {'n'}, {'('}, {' '}, {kBeh}, {' '}, {'('}, {'x'}, {'('}, {' '}, {kNoon}},
       {kNoon, ' ', '(', 'x', ')', ' ', kBeh, ' ', '(', 'U', 'n', ')', ' ', kAlef}},
      {"brackets that would not all pair stay", {{'('}, {kBeh}, {'('}, {kAlef}, {')'}}, {')', kAlef, '(', kBeh, '('}},
      {"brackets inside a left-to-right run stay", {{'f'}, {'('}, {'x'}, {')'}, {'y'}, {kBeh}, {kAlef}, {kNoon}},
       {kNoon, kAlef, kBeh, 'f', '(', 'x', ')', 'y'}},
  };
  for (const Case& c : cases) {
    TextLine line = drawn({c.drawn});
    order_right_to_left_line(line);
    EXPECT_EQ(code_points(line), c.read) << c.name;
  }
}

TEST(RightToLeftLineTest, ABlankWithoutWidthBetweenTouchingLettersIsNoWordGap) {
  // Beh, yeh with a shadda and noon touch; the engine put a blank without width at yeh's origin.
  TextLine line = line_of({glyph(kNoon, 0.0f, 0.5f, 7.0f), glyph(kShadda, 4.0f, 4.8f, 8.0f),
                           glyph(' ', 6.5f, 6.5f, 6.5f), glyph(kYeh, 6.5f, 6.0f, 10.0f), glyph(kBeh, 9.5f, 9.5f, 12.0f)});
  order_right_to_left_line(line);
  EXPECT_EQ(code_points(line), (std::vector<uint32_t>{kBeh, kYeh, kShadda, kNoon}));
  EXPECT_EQ(line.spans[0].char_count, 4);
}

TEST(RightToLeftLineTest, ALineWithAGlyphOfNoKnownPlaceStaysAsItIs) {
  TextLine line = drawn({{{kBeh}, {kAlef}}});
  line.spans[0].chars[1].box = {};
  line.spans[0].chars[1].origin.x = NAN;
  order_right_to_left_line(line);
  EXPECT_EQ(code_points(line), (std::vector<uint32_t>{kBeh, kAlef}));
}

TEST(RightToLeftLineTest, SpansWhoseGlyphsPartAreCutAndKeepTheirBoxes) {
  // Arabic P, a Latin word split over two spans, Arabic R: in reading order R, "ab", P.
  TextLine line = drawn({{{kBeh}, {' '}, {'a'}}, {{'b'}, {' '}, {kTeh}}});
  line.spans[1].style.bold = true;
  order_right_to_left_line(line);
  EXPECT_EQ(code_points(line), (std::vector<uint32_t>{kTeh, ' ', 'a', 'b', ' ', kBeh}));
  ASSERT_EQ(line.spans.size(), 4u);
  const bool bold[] = {true, false, true, false};
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    const TextSpan& span = line.spans[i];
    EXPECT_EQ(span.style.bold, bold[i]) << i;
    Rect chars;
    for (const Char& c : span.chars) chars.union_rect(c.box, false);
    EXPECT_EQ(span.rect.left, chars.left) << i;
    EXPECT_EQ(span.rect.right, chars.right) << i;
    EXPECT_EQ(span.char_count, static_cast<int32_t>(span.chars.size())) << i;
  }
  EXPECT_EQ(line.spans[2].text, "b");
}

TEST(RightToLeftLineTest, PartsAfterTabsKeepTheirPlacesAndTheTab) {
  TextLine line = drawn({{{kBeh}, {kAlef}}, {{kTeh}, {' '}}, {{kLam}, {kMeem}}});
  line.spans[1].tab_count = 1;
  order_right_to_left_line(line);
  EXPECT_EQ(code_points(line), (std::vector<uint32_t>{kAlef, kBeh, kMeem, kLam, ' ', kTeh}));
  ASSERT_EQ(line.spans.size(), 3u);
  EXPECT_EQ(line.spans[0].tab_count, 0);
  EXPECT_EQ(line.spans[1].tab_count, 1);  // the part's first span in reading order
  EXPECT_EQ(line.spans[2].tab_count, 0);
  EXPECT_EQ(line.spans[2].text, " \xD8\xAA");
}

TEST(RightToLeftLineTest, GlyphsGivenOutOfPlaceAreOrderedByTheirBoxesAndOrderingTwiceChangesNothing) {
  TextLine line = drawn({{{kBeh}, {kAlef}, {' '}, {kTeh}}});
  std::swap(line.spans[0].chars[0], line.spans[0].chars[3]);
  order_right_to_left_line(line);
  const std::vector<uint32_t> read = {kTeh, ' ', kAlef, kBeh};
  EXPECT_EQ(code_points(line), read);
  EXPECT_EQ(line.spans[0].text, "\xD8\xAA \xD8\xA7\xD8\xA8");
  order_right_to_left_line(line);
  EXPECT_EQ(code_points(line), read);
}

}  // namespace
}  // namespace morvent::base::right_to_left_spans
