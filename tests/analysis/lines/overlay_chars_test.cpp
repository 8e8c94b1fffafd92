#include "analysis/lines/overlay_chars.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace morvent::utils
