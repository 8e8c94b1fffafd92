/*
 * Compares an index of character boxes with a plain scan of the same boxes, over random pages and
 * random query areas. Each round adds its boxes to both a vector and the index, sorts the index
 * once and then runs 30 queries, every one of which must give the same box numbers in the same
 * order. The random values mix text-like lines with NaN, infinities and signed zeros, where an
 * index is most likely to part from the scan.
 */
#include "pdf/text/char_box_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace morvent::base {
namespace {

using nimbel::common::Rect;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The boxes a full scan finds: top in [area.top, area.bottom], left in [area.left, area.right].
std::vector<int> scanned(const std::vector<Rect>& boxes, const Rect& area, int skip_every) {
  std::vector<int> found;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Rect& b = boxes[i];
    // Leaves out box 0, skip_every, 2 x skip_every and so on, as the filter passed to the index
    // does. The test for a positive step also keeps the modulo from dividing by zero.
    if (skip_every > 0 && i % static_cast<std::size_t>(skip_every) == 0) continue;
    // All four limits are inclusive, and a comparison with NaN is false, so a NaN top or left is
    // never found and an area with a NaN edge finds nothing.
    if (b.top >= area.top && b.top <= area.bottom && b.left >= area.left && b.left <= area.right) {
      found.push_back(static_cast<int>(i));
    }
  }
  return found;
}

// Six of the 40 rolls give a special value, about one in seven; the rest fall between -20 and 620.
float edge(std::mt19937& random) {
  std::uniform_int_distribution<int> roll(0, 39);
  switch (roll(random)) {
    case 0: return kNaN;
    case 1: return kInf;
    case 2: return -kInf;
    case 3: return -0.0f;
    case 4: return 0.0f;
    case 5: return 8.0f;  // a strip's edge
    default: return std::uniform_real_distribution<float>(-20.0f, 620.0f)(random);
  }
}

TEST(CharBoxIndexTest, FindsWhatAFullScanFinds) {
  // The fixed seed repeats the same rounds on each run, so the round named in a failure can be
  // reached again.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::vector<Rect> boxes;
    CharBoxIndex index;
    const int count = std::uniform_int_distribution<int>(0, 300)(random);
    for (int i = 0; i < count; ++i) {
      // Lines of chars, as a page gives them, with some stray boxes.
      const float top = std::uniform_int_distribution<int>(0, 9)(random) == 0
                            ? edge(random)
                            : 14.0f * static_cast<float>(i / 40) + std::uniform_real_distribution<float>(0.0f, 1.5f)(random);
      const float left = std::uniform_int_distribution<int>(0, 9)(random) == 0 ? edge(random) : 6.0f * static_cast<float>(i % 40);
      boxes.push_back({left, top, left + 5.0f, top + 10.0f});
      index.add(i, boxes.back());
    }
    // Sorting comes after the last add and before the first query.
    index.sort();
    for (int query = 0; query < 30; ++query) {
      Rect area;
      // Every third area takes four unrelated edges, so right may lie left of left, or bottom
      // above top; such an area must find nothing.
      if (query % 3 == 0) {
        area = {edge(random), edge(random), edge(random), edge(random)};
      } else {
        const float left = std::uniform_real_distribution<float>(-10.0f, 250.0f)(random);
        const float top = std::uniform_real_distribution<float>(-10.0f, 120.0f)(random);
        area = {left, top, left + std::uniform_real_distribution<float>(0.0f, 60.0f)(random),
                top + std::uniform_real_distribution<float>(0.0f, 30.0f)(random)};
      }
      const int skip_every = query % 4;
      std::vector<int> found;
      index.within_columns(
          area, [&](int i) { return skip_every == 0 || i % skip_every != 0; }, found);
      // The vectors are compared element by element, so the index must return box numbers in
      // ascending order, as the scan does.
      ASSERT_EQ(found, scanned(boxes, area, skip_every))
          << "round " << round << " area " << area.left << " " << area.top << " " << area.right << " "
          << area.bottom;
    }
  }
}

}  // namespace
}  // namespace morvent::base
