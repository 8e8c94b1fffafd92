#include "analysis/lines/overlay_chars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "analysis/text_builders.h"

namespace morvent::utils::overlay_chars {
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

constexpr float kEndless = std::numeric_limits<float>::infinity();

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
      {"endless box over a glyph", {at('a', 0), at('b', 20), glyph('a', {0, 0, kEndless, 10})}, "ab", {0, 20}},
  };
  for (const Case& c : cases) {
    std::vector<Char> chars = c.chars;
    remove_duplicate_overlay_chars(chars);
    EXPECT_EQ(letters(chars), c.letters) << c.name;
    EXPECT_EQ(lefts(chars), c.lefts) << c.name;
  }
}

// The glyphs a test of each glyph against every kept one keeps, in order.
std::vector<Char> kept_by_every_test(const std::vector<Char>& chars) {
  std::vector<Char> expected;
  for (const Char& c : chars) {
    const bool repaints = std::any_of(expected.begin(), expected.end(),
                                      [&c](const Char& kept) { return is_duplicate_overlay_char(kept, c); });
    if (!repaints) expected.push_back(c);
  }
  return expected;
}

void expect_kept_by_every_test(std::vector<Char> chars, int round) {
  const std::vector<Char> expected = kept_by_every_test(chars);
  remove_duplicate_overlay_chars(chars);
  ASSERT_EQ(chars.size(), expected.size()) << round;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    EXPECT_EQ(chars[i].code_point, expected[i].code_point) << round << " " << i;
    EXPECT_EQ(chars[i].box.left, expected[i].box.left) << round << " " << i;
    EXPECT_EQ(chars[i].char_index, expected[i].char_index) << round << " " << i;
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
    expect_kept_by_every_test(chars, round);
  }
}

// The same along whole lines: glyphs of many widths spread over 300 points (so near repaints
// fall on both sides of column edges), some without a valid box, and in some lines a glyph far
// out or endless, which leaves the whole line in one column.
TEST(OverlayChars, KeepsWhatATestAgainstEveryKeptGlyphKeepsAlongALine) {
  std::mt19937 random(8);
  const uint32_t code_points[] = {'a', 'b', 'e', ' ', 0};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(code_points) - 1);
  std::uniform_int_distribution<int> place(0, 600);
  std::uniform_int_distribution<int> width(-1, 60);
  std::uniform_int_distribution<int> nudge(-6, 6);
  std::uniform_int_distribution<int> shift(-100, 100);
  std::uniform_int_distribution<int> index(-1, 200);
  for (int round = 0; round < 400; ++round) {
    std::vector<Char> chars;
    // One type size a line: its widest glyphs then set the columns.
    const float type_width = 0.5f * static_cast<float>(width(random));
    for (int n = 0; n < 80; ++n) {
      float left = 0.5f * static_cast<float>(place(random));
      float size = n % 2 == 0 ? type_width : 0.5f * static_cast<float>(width(random)) * type_width / 30.0f;
      if (n > 0 && n % 3 == 0) {  // a near repaint of an earlier glyph, up to 0.7 of its width off
        const Char& earlier = chars[static_cast<std::size_t>(place(random)) % chars.size()];
        if (!std::isfinite(earlier.box.width())) continue;
        size = earlier.box.width() + 0.25f * static_cast<float>(nudge(random));
        left = earlier.box.left + 0.7f * size * static_cast<float>(shift(random)) / 100.0f;
      }
      float right = left + size;
      if (round % 10 == 9 && n == 40) {
        const std::size_t far = static_cast<std::size_t>(round / 10) % 3;
        left = far == 0 ? 2.0e5f : left;
        right = far == 0 ? left + size : far == 1 ? 3.0e6f : std::numeric_limits<float>::infinity();
      }
      Char c = glyph(code_points[pick(random)], {left, 0, right, 10});
      c.char_index = index(random);
      chars.push_back(c);
    }
    expect_kept_by_every_test(chars, round);
  }
}

}  // namespace
}  // namespace morvent::utils::overlay_chars
