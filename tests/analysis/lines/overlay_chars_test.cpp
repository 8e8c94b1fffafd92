#include "analysis/lines/overlay_chars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "analysis/text_builders.h"

namespace morvent::utils {
namespace {

using morvent::testing::glyph;
using nimbel::common::Char;

// Glyphs 10 x 10 at x = left; letters as code points.
Char at(char letter, float left) { return glyph(static_cast<unsigned char>(letter), {left, 0, left + 10, 10}); }

std::string letters(const std::vector<Char>& chars) {
  std::string text;
  for (const Char& c : chars) text += static_cast<char>(c.code_point);
  return text;
}

std::vector<float> lefts(const std::vector<Char>& chars) {
  std::vector<float> result;
  for (const Char& c : chars) result.push_back(c.box.left);
  return result;
}

// A repaint goes whether it follows its original at once or later; a glyph is compared only
// with the kept ones, so one repainting only a dropped repaint (10 from 0 by way of 5) stays.
TEST(OverlayChars, RepaintsOfKeptGlyphsGo) {
  struct Case {
    const char* name;
    std::vector<Char> chars;
    std::string letters;
    std::vector<float> lefts;
  };
  const Case cases[] = {
      {"no repaint", {at('a', 0), at('b', 10), at('a', 20)}, "aba", {0, 10, 20}},
      {"repaint at once", {at('a', 0), at('a', 0.5f), at('b', 10)}, "ab", {0, 10}},
      {"repaint later", {at('a', 0), at('b', 10), at('a', 1), at('c', 20)}, "abc", {0, 10, 20}},
      {"other letter on top", {at('a', 0), at('b', 0)}, "ab", {0, 0}},
      {"chain through a dropped repaint", {at('a', 0), at('a', 5), at('a', 10)}, "aa", {0, 10}},
  };
  for (const Case& c : cases) {
    std::vector<Char> chars = c.chars;
    remove_duplicate_overlay_chars(chars);
    EXPECT_EQ(letters(chars), c.letters) << c.name;
    EXPECT_EQ(lefts(chars), c.lefts) << c.name;
  }
}

// On random glyphs, with code points that share their low bits and many near repaints, the kept
// glyphs are those a test of each glyph against every kept one keeps.
TEST(OverlayChars, KeepsWhatATestAgainstEveryKeptGlyphKeeps) {
  std::mt19937 random(7);
  const uint32_t code_points[] = {'a', 'a' + 64, 'a' + 128, 'b', 0x4E00, 0x4E00 + 64, 0};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(code_points) - 1);
  std::uniform_int_distribution<int> step(0, 24);
  std::uniform_int_distribution<int> index(-1, 40);
  for (int round = 0; round < 300; ++round) {
    std::vector<Char> chars;
    const int count = round % 60;
    for (int n = 0; n < count; ++n) {
      const float left = 0.5f * static_cast<float>(step(random));
      const float size = 8.0f + 0.25f * static_cast<float>(step(random) % 8);
      Char c = glyph(code_points[pick(random)], {left, 0, left + size, size});
      c.char_index = index(random);
      chars.push_back(c);
    }
    std::vector<Char> expected;
    for (const Char& c : chars) {
      const bool repaints = std::any_of(expected.begin(), expected.end(),
                                        [&c](const Char& kept) { return is_duplicate_overlay_char(kept, c); });
      if (!repaints) expected.push_back(c);
    }
    remove_duplicate_overlay_chars(chars);
    ASSERT_EQ(chars.size(), expected.size()) << round;
    for (std::size_t i = 0; i < chars.size(); ++i) {
      EXPECT_EQ(chars[i].code_point, expected[i].code_point) << round << " " << i;
      EXPECT_EQ(chars[i].box.left, expected[i].box.left) << round << " " << i;
      EXPECT_EQ(chars[i].char_index, expected[i].char_index) << round << " " << i;
    }
  }
}

}  // namespace
}  // namespace morvent::utils
