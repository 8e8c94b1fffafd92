/*
 * Checks how get_max_rect joins the boxes of a list of chars when some of those boxes are invalid.
 * A table of small lists fixes the expected rectangles by hand. Random lists are then compared
 * with union_by_rule, a plain reference loop, and both tests compare through same_bits.
 */
#include "analysis/geometry/glyph_box_union.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "model/text_model.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;

Char with_box(const Rect& box) {
  Char c;
  c.box = box;
  return c;
}

std::vector<Char> chars_of(const std::vector<Rect>& boxes) {
  std::vector<Char> chars;
  for (const Rect& box : boxes) chars.push_back(with_box(box));
  return chars;
}

// The documented rule, step by step through Rect::union_rect.
Rect union_by_rule(const std::vector<Char>& chars) {
  // The zero rectangle is itself invalid, so the first char's box replaces it whatever that box
  // is.
  Rect box{0, 0, 0, 0};
  for (const Char& c : chars) {
    // As long as the result is invalid, the next box overwrites it, even with another invalid one.
    // A list without a valid box therefore ends with its last box.
    if (!box.valid()) {
      box = c.box;
    } else if (c.box.valid()) {
      box.union_rect(c.box, false);
    }
  }
  return box;
}

// Float equality would not do here: NaN differs from itself, and 0.0 equals -0.0 although their
// bits differ.
bool same_bits(const Rect& a, const Rect& b) {
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  return bits(a.left) == bits(b.left) && bits(a.top) == bits(b.top) && bits(a.right) == bits(b.right) &&
         bits(a.bottom) == bits(b.bottom);
}

TEST(GlyphBoxUnion, InvalidBoxesStandInUntilTheFirstValidOne) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const struct Case {
    const char* name;
    std::vector<Rect> boxes;
    Rect expected;
  } cases[] = {
      {"empty", {}, {0, 0, 0, 0}},
      {"only invalid: the last one", {{5, 5, 1, 9}, {-3, 0, 4, 4}}, {-3, 0, 4, 4}},
      {"invalid before valid", {{5, 5, 1, 9}, {1, 2, 3, 4}}, {1, 2, 3, 4}},
      {"invalid after valid is skipped", {{1, 2, 3, 4}, {-9, -9, 50, 50}, {2, 1, 6, 3}}, {1, 1, 6, 4}},
      {"NaN box skipped", {{1, 2, 3, 4}, {kNaN, 0, 9, 9}}, {1, 2, 3, 4}},
      {"a zero box counts as invalid", {{0, 0, 0, 0}, {2, 2, 4, 4}, {0, 0, 0, 0}}, {2, 2, 4, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(same_bits(get_max_rect(chars_of(c.boxes), &Char::box), c.expected)) << c.name;
  }
}

// Boxes that are valid, empty, inverted, below the -1 floor, zero, signed zeros, NaN and
// infinite, in random lists: the result matches the rule bit for bit.
TEST(GlyphBoxUnion, RandomListsMatchTheRule) {
  // The fixed seed repeats the same lists on every run, so a reported round can be reproduced.
  std::mt19937 random(20261220);
  const float specials[] = {0.0f, -0.0f, -1.0f, -1.5f, 3.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  std::uniform_real_distribution<float> coordinate(-3.0f, 40.0f);
  std::uniform_int_distribution<int> pick(0, 9);
  const auto value = [&] {
    const int k = pick(random);
    // k below 8 keeps the index inside the eight specials; the second draw then picks a special in
    // 3 of 10 cases.
    return k < 8 && pick(random) < 3 ? specials[k] : coordinate(random);
  };
  for (int round = 0; round < 3000; ++round) {
    std::vector<Char> chars(static_cast<std::size_t>(pick(random)));
    for (Char& c : chars) {
      const int kind = pick(random);
      if (kind == 0) {
        c.box = {0, 0, 0, 0};
      } else if (kind < 5) {
        const float left = coordinate(random), top = coordinate(random);
        // The added 0.5 keeps width and height positive even when the random part is 0.
        c.box = {left, top, left + std::fabs(coordinate(random)) + 0.5f, top + std::fabs(coordinate(random)) + 0.5f};
      } else {
        // Four independent values can come out inverted or not finite, which the other two
        // branches cannot give.
        c.box = {value(), value(), value(), value()};
      }
    }
    ASSERT_TRUE(same_bits(get_max_rect(chars, &Char::box), union_by_rule(chars))) << "round " << round;
  }
}

}  // namespace
}  // namespace morvent::utils
