/*
 * Checks that a space reaching under a later-starting glyph is shortened to that glyph's left
 * edge, and that the span's box follows. Fixed cases pin down which glyphs count, and random spans
 * are then compared with a direct scan of all glyphs. The expected ends are computed from the
 * untouched characters, before the trim changes the span in place.
 */
#include "analysis/rows/space_trim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "analysis/rows/row_builders.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;
using testing::joined;
using testing::placed;
using testing::span_of;
using testing::word;

TEST(SpaceTrim, SpaceEndsWhereTheFirstGlyphInsideItStarts) {
  struct Case {
    const char* name;
    std::vector<Char> chars;
    float space_right;  // of the span's first space after the trim
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Only glyphs starting strictly between the space's two edges count, whatever their place in the
  // list. A space from 10 to 30 with "x" at 25 and "y" at 14 ends at 14; one from 10 to 15
  // followed by "c" at 15 keeps its end.
  const Case cases[] = {
      {"no glyph inside the space", joined(word("ab", 0, 0, 10), joined({placed(' ', 10, 0, 10, 5)}, word("cd", 15, 0, 10))), 15},
      {"next glyph starts inside", joined(word("ab", 0, 0, 10), joined({placed(' ', 10, 0, 10, 20)}, word("cd", 18, 0, 10))), 18},
      {"earliest of two glyphs inside, listed last",
       joined({placed(' ', 10, 0, 10, 20), placed('x', 25, 0, 10), placed('y', 14, 0, 10)}, word("a", 0, 0, 10)), 14},
      {"glyph at the space's left edge does not count",
       {placed(' ', 10, 0, 10, 20), placed('x', 10, 0, 10), placed('y', 40, 0, 10)}, 30},
      {"another space inside does not count", {placed(' ', 10, 0, 10, 20), placed(' ', 14, 0, 10), placed('x', 40, 0, 10)}, 30},
      {"glyph with a NaN edge does not count", {placed(' ', 10, 0, 10, 20), placed('x', nan, 0, 10), placed('y', 40, 0, 10)}, 30},
  };
  for (const Case& c : cases) {
    TextSpan span = span_of(c.chars);
    trim_spaces_under_next_glyph(span);
    for (const Char& ch : span.chars) {
      if (ch.code_point != ' ') continue;
      EXPECT_EQ(ch.box.right, c.space_right) << c.name;
      // Later spaces are not compared, so a case may hold a second one without stating its end.
      break;
    }
  }
}

TEST(SpaceTrim, SpanBoxFollowsATrimmedTrailingSpace) {
  TextSpan span = span_of({placed('a', 0, 0, 10), placed(' ', 5, 0, 10, 30), placed('b', 3, 0, 10, 4)});
  trim_spaces_under_next_glyph(span);
  EXPECT_EQ(span.chars[1].box.right, 35.0f);  // "b" starts at 3, left of the space
  EXPECT_EQ(span.rect.right, 35.0f);
  // With "b" moved to 8, the space shrinks from 35 to 8. The span's right edge then comes from
  // "b", which ends at 8 + 4 = 12, so the box has to be computed again after the trim.
  span = span_of({placed('a', 0, 0, 10), placed(' ', 5, 0, 10, 30), placed('b', 8, 0, 10, 4)});
  trim_spaces_under_next_glyph(span);
  EXPECT_EQ(span.chars[1].box.right, 8.0f);
  EXPECT_EQ(span.rect.right, 12.0f);
}

// The trim checked against a scan of every glyph for every space, on random spans with
// overlapping glyphs, equal edges and spaces of all four kinds.
float reference_space_end(const std::vector<Char>& chars, std::size_t space) {
  const auto trimmed = [](uint32_t cp) { return cp == 0x09 || cp == 0x20 || cp == 0xA0 || cp == 0x3000; };
  const Char& s = chars[space];
  float end = s.box.right;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const Char& k = chars[i];
    // Skips the space itself, zero code points, other spaces and glyphs without a usable box or
    // left edge; none of these may shorten a space.
    if (i == space || k.code_point == 0 || trimmed(k.code_point) || !k.box.valid() || !std::isfinite(k.box.left)) {
      continue;
    }
    // `end` only ever decreases, so the result is the smallest qualifying left edge, or the
    // original right edge if there is none.
    if (k.box.left > s.box.left && k.box.left < end) end = k.box.left;
  }
  return end;
}

TEST(SpaceTrim, MatchesAScanOfEveryGlyph) {
  std::mt19937 random(20261220);
  const uint32_t kCodes[] = {' ', 0x09, 0xA0, 0x3000, 0, 'a', 'b', 'c'};
  // The upper bound is the last index of the eight codes above, half of which are spaces.
  std::uniform_int_distribution<int> code(0, 7);
  // Multiples of 0.5 in this range are exact in float, which lets the ends be compared for
  // equality.
  std::uniform_int_distribution<int> edge(0, 40);  // half-point steps, so edges often coincide
  std::uniform_int_distribution<int> width(0, 16);
  std::uniform_int_distribution<int> size(2, 24);
  for (int round = 0; round < 400; ++round) {
    std::vector<Char> chars;
    const int n = size(random);
    for (int i = 0; i < n; ++i) {
      chars.push_back(placed(kCodes[code(random)], 0.5f * static_cast<float>(edge(random)), 0, 10,
                             0.5f * static_cast<float>(width(random))));
    }
    std::vector<float> expected;
    for (std::size_t i = 0; i < chars.size(); ++i) expected.push_back(reference_space_end(chars, i));
    TextSpan span = span_of(chars);
    trim_spaces_under_next_glyph(span);
    for (std::size_t i = 0; i < chars.size(); ++i) {
      const uint32_t cp = chars[i].code_point;
      const bool space = cp == 0x09 || cp == 0x20 || cp == 0xA0 || cp == 0x3000;
      // Non-spaces must keep their right edge, so the scan's value is used for spaces alone.
      // Comparing by index also requires the trim to keep the number and order of characters.
      const float want = space && expected[i] < chars[i].box.right ? expected[i] : chars[i].box.right;
      EXPECT_EQ(span.chars[i].box.right, want) << "round " << round << " char " << i;
    }
  }
}

}  // namespace
}  // namespace morvent::utils
