/*
 * Checks the gap tree, the XY cut and layout_sort on small hand-placed layouts and on random
 * boxes. The boxes helper gives each box its input position as num, and that number travels with
 * the box, so an expected order is just a list of ints read back from tree leaves or sorted lists.
 * XYCut returns positions in its input instead, so tests that shuffle the input map them back to
 * boxes before comparing. Random engines have fixed seeds, and a failing round is named in most
 * messages.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/layout/layout_sorter.h"
#include "model/text_object.h"

namespace morvent::core {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using Interval = LayoutSorter::Interval;

// Boxes numbered 0, 1, 2... in the given order.
std::vector<Object> boxes(const std::vector<Rect>& rects) {
  std::vector<Object> out;
  for (const Rect& r : rects) {
    // The size is read before the new element exists, so the first box gets 0, the second 1, and
    // num equals the index in rects.
    out.emplace_back(ObjectType::kParagraph, r, 1.0f, static_cast<int32_t>(out.size()));
  }
  return out;
}

// Collects box numbers depth first, children in stored order, which is the tree's reading order.
// It recurses once per tree level. The check inside is an EXPECT because ASSERT cannot be used in
// a function that returns a value.
std::vector<int32_t> leaf_numbers(const SortNode& node) {
  if (!node.children.empty()) {
    EXPECT_TRUE(node.objects.empty()) << "a split node holds no boxes";
  }
  std::vector<int32_t> out;
  for (const Object& object : node.objects) out.push_back(object.num);
  for (const SortNode& child : node.children) {
    std::vector<int32_t> part = leaf_numbers(child);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

std::vector<int32_t> numbers(const std::vector<Object>& objects) {
  std::vector<int32_t> out;
  for (const Object& object : objects) out.push_back(object.num);
  return out;
}

TEST(LayoutSorterTest, FindGapMergesBandsWithinTolerance) {
  struct Case {
    const char* name;
    std::vector<Interval> intervals;
    int tolerance;
    std::vector<Interval> bands;
  };
  // A gap is the next start minus the largest end so far. In the first case, given out of order,
  // 12 - 10 = 2 is bridged at tolerance 9 while 40 - 22 = 18 is kept. Touching intervals have gap
  // 0, which exceeds -100, yet they must still merge: a negative tolerance may not cut a band open
  // where there is no white.
  const Case cases[] = {
      {"gap 2 bridged, gap 18 kept", {{40, 50}, {0, 10}, {12, 22}}, 9, {{0, 22}, {40, 50}}},
      {"gap 18 bridged", {{0, 10}, {12, 22}, {40, 50}}, 18, {{0, 50}}},
      {"gap equal to tolerance bridged", {{0, 10}, {15, 20}}, 5, {{0, 20}}},
      {"gap one more than tolerance kept", {{0, 10}, {16, 20}}, 5, {{0, 10}, {16, 20}}},
      {"touching merge at any tolerance", {{10, 20}, {0, 10}}, -100, {{0, 20}}},
      {"contained interval absorbed", {{0, 30}, {5, 10}, {40, 45}}, 0, {{0, 30}, {40, 45}}},
      {"equal starts in any order", {{0, 5}, {0, 30}, {32, 40}}, 1, {{0, 30}, {32, 40}}},
      {"single", {{3, 4}}, 0, {{3, 4}}},
      {"empty", {}, 5, {}},
  };
  for (const Case& c : cases) {
    // FindGap gets its own copy, so the const case table stays as written whatever the call does
    // with its argument.
    std::vector<Interval> intervals = c.intervals;
    EXPECT_EQ(LayoutSorter::FindGap(intervals, c.tolerance), c.bands) << c.name;
  }
}

TEST(LayoutSorterTest, GapTreeSplitsAtWideBandsOnly) {
  std::vector<Object> lines = boxes({{0, 0, 100, 10}, {0, 12, 100, 22}, {0, 40, 100, 50}});
  const SortNode split = LayoutSorter::FindYGap(lines, 9);
  // ASSERT, not EXPECT, because the next lines index into children and must not run on a shorter
  // vector.
  ASSERT_EQ(split.children.size(), 2u);
  EXPECT_EQ(leaf_numbers(split.children[0]), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(leaf_numbers(split.children[1]), (std::vector<int32_t>{2}));
  EXPECT_TRUE(split.objects.empty());

  // The wide gap is 40 - 22 = 18, and a gap equal to the tolerance is bridged. No cut is left, so
  // the node keeps all three boxes itself and has no children.
  const SortNode leaf = LayoutSorter::FindYGap(lines, 18);
  EXPECT_TRUE(leaf.children.empty());
  EXPECT_EQ(leaf_numbers(leaf), (std::vector<int32_t>{0, 1, 2}));
}

TEST(LayoutSorterTest, ColumnsSplitOnlyWhenCutAlongX) {
  // Two columns whose lines interleave vertically: no horizontal white band.
  std::vector<Object> lines = boxes(
      {{0, 0, 100, 10}, {150, 5, 250, 15}, {0, 12, 100, 22}, {150, 17, 250, 27}, {0, 24, 100, 34}});
  // Along y the spans 0-10, 5-15, 12-22, 17-27 and 24-34 overlap in a chain and form one band, so
  // the root stays a leaf in input order.
  const SortNode by_y = LayoutSorter::FindYGap(lines, 5);
  EXPECT_TRUE(by_y.children.empty());
  EXPECT_EQ(leaf_numbers(by_y), (std::vector<int32_t>{0, 1, 2, 3, 4}));

  // Along x there are two bands, 0-100 and 150-250, with a gap of 50. Each column keeps its boxes
  // in input order.
  const SortNode by_x = LayoutSorter::FindXGap(lines, 5);
  ASSERT_EQ(by_x.children.size(), 2u);
  EXPECT_EQ(leaf_numbers(by_x.children[0]), (std::vector<int32_t>{0, 2, 4}));
  EXPECT_EQ(leaf_numbers(by_x.children[1]), (std::vector<int32_t>{1, 3}));
}

TEST(LayoutSorterTest, EmptyInputGivesEmptyNode) {
  std::vector<Object> none;
  SortNode node = LayoutSorter::FindYGap(none, 5);
  EXPECT_TRUE(node.children.empty());
  EXPECT_TRUE(node.objects.empty());
  // With no box to cover, the rect comes out inverted, left greater than right, so it cannot pass
  // for a real area at the origin.
  node.UpdateRect();
  EXPECT_EQ(node.rect.left, 99999.0f);
  EXPECT_EQ(node.rect.top, 99999.0f);
  EXPECT_EQ(node.rect.right, -99999.0f);
  EXPECT_EQ(node.rect.bottom, -99999.0f);
}

TEST(LayoutSorterTest, UpdateRectCoversSubtreeAndLevelsMarkChildren) {
  std::vector<Object> lines = boxes({{10, 0, 100, 10}, {0, 40, 90, 50}});
  SortNode node = LayoutSorter::FindYGap(lines, 5);
  // The union needs both boxes: left 0 comes from the second, right 100 from the first. The call
  // also fills the children's rects, which the check on children[1] relies on.
  node.UpdateRect();
  EXPECT_EQ(node.rect.left, 0.0f);
  EXPECT_EQ(node.rect.top, 0.0f);
  EXPECT_EQ(node.rect.right, 100.0f);
  EXPECT_EQ(node.rect.bottom, 50.0f);
  EXPECT_EQ(node.children[1].rect.top, 40.0f);
  LayoutSorter::SetSortNodeLevelNumber(node);
  EXPECT_EQ(node.level, 0);
  EXPECT_EQ(node.children[0].level, 1);
  EXPECT_EQ(node.children[1].level, 1);
}

TEST(LayoutSorterTest, XYCutOrders) {
  // A (0) sits 3 pt above B (1) but right of it: one row, read left to right; C (2) below.
  const std::vector<Object> abc = boxes({{100, 0, 150, 10}, {0, 3, 50, 13}, {0, 50, 50, 60}});
  struct Case {
    const char* name;
    std::vector<Object> boxes;
    bool x_first;
    // Positions in the case's boxes, in reading order: {1, 0, 2} means box 1 is read first.
    std::vector<std::size_t> order;
  };
  const Case cases[] = {
      // Rows: [B A] then C; the row is cut along x at A.left 100 > B.right 50.
      {"rows first", abc, false, {1, 0, 2}},
      // Columns: B and C share left 0 (B above C), then A.
      {"columns first", abc, true, {1, 2, 0}},
      // Under a full-width title (4) the column lines pair up in rows, read across: 0 1, 2 3
      // (the gap tree, not the cut, separates such columns).
      {"title over aligned rows",
       boxes({{0, 30, 100, 40}, {150, 30, 250, 40}, {0, 45, 100, 55}, {150, 45, 250, 55}, {0, 0, 250, 20}}),
       false,
       {4, 0, 1, 2, 3}},
      {"empty", {}, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayoutSorter::XYCut(c.boxes, c.x_first), c.order) << c.name;
  }
}

TEST(LayoutSorterTest, XYCutOrderDoesNotDependOnInputOrder) {
  // Tops 0, 6, 12, 18...: each within the row tolerance of its neighbours but not of all, the
  // case where a pairwise "same row, then by x" comparison is not a strict weak ordering.
  std::vector<Rect> rects;
  for (int i = 0; i < 24; ++i) {
    const float top = 6.0f * static_cast<float>(i);
    // 37 and 200 share no factor, so the 24 left edges (0, 37, 74, 111, 148, 185, 22...) all
    // differ and no two boxes tie on x.
    const float left = static_cast<float>((i * 37) % 200);
    rects.push_back({left, top, left + 20, top + 30});
  }
  const std::vector<Object> reference = boxes(rects);
  std::vector<Object> expected;
  for (std::size_t index : LayoutSorter::XYCut(reference, false)) expected.push_back(reference[index]);

  std::mt19937 engine(7);
  for (int round = 0; round < 20; ++round) {
    std::vector<Object> shuffled = reference;
    std::shuffle(shuffled.begin(), shuffled.end(), engine);
    std::vector<Object> sorted;
    for (std::size_t index : LayoutSorter::XYCut(shuffled, false)) sorted.push_back(shuffled[index]);
    // Indices differ from shuffle to shuffle, so the comparison uses the numbers the boxes carried
    // from the reference.
    EXPECT_EQ(numbers(sorted), numbers(expected)) << "round " << round;
  }
}

TEST(LayoutSorterTest, AugmentXYCutReturnsUnjitteredCopiesInCutOrder) {
  std::vector<Object> abc = boxes({{100, 0, 150, 10}, {0, 3, 50, 13}, {0, 50, 50, 60}});
  const std::vector<Object> original = abc;
  EXPECT_EQ(numbers(LayoutSorter::AugmentXYCut(abc, false, 0.0, 0.0, 10, false)),
            (std::vector<int32_t>{1, 0, 2}));
  // Thresholds no draw reaches: jitter leaves valid boxes as they are.
  LayoutSorter::AugmentXYCut(abc, false, 1e9, 1e9, 10, true);
  // This loop covers both calls above, and it confirms that the next call starts from unshifted
  // boxes.
  for (std::size_t i = 0; i < abc.size(); ++i) {
    EXPECT_EQ(abc[i].rect.left, original[i].rect.left);
    EXPECT_EQ(abc[i].rect.bottom, original[i].rect.bottom);
  }
  // Every draw shifts: the returned boxes are still the originals; the jittered ones are
  // whole-point shifts or, when pushed below zero, all zero.
  std::vector<Object> sorted = LayoutSorter::AugmentXYCut(abc, false, 0.0, 0.0, 10, true);
  // Shifted boxes may be cut in another order, so only the set of returned numbers is checked, not
  // their sequence.
  std::vector<int32_t> returned = numbers(sorted);
  std::sort(returned.begin(), returned.end());
  EXPECT_EQ(returned, (std::vector<int32_t>{0, 1, 2}));
  for (const Object& box : sorted) EXPECT_EQ(box.rect.right, original[box.num].rect.right);
  for (std::size_t i = 0; i < abc.size(); ++i) {
    const Rect& r = abc[i].rect;
    // A box reset to zero has lost its size, so the width and shift checks below do not apply to
    // it.
    if (r.is_zero()) continue;
    EXPECT_EQ(r.width(), original[i].rect.width());
    EXPECT_EQ(r.left - original[i].rect.left, std::round(r.left - original[i].rect.left));
    EXPECT_GE(r.left, 0.0f);
    EXPECT_GE(r.top, 0.0f);
  }
}

// The boxes of the "title over aligned rows" case, shuffled. XYCut reads those rows across, but
// layout_sort must finish the left column (tops 30, 45) before the right one. Every object starts
// with num -1, and both the object and its payload must end with its final position.
TEST(LayoutSorterTest, LayoutSortNumbersTitleThenColumns) {
  const Rect rects[] = {{150, 45, 250, 55}, {0, 30, 100, 40}, {0, 0, 250, 20}, {150, 30, 250, 40}, {0, 45, 100, 55}};
  std::vector<PageObject> objects;
  for (const Rect& r : rects) {
    objects.emplace_back(ObjectType::kParagraph, r, 1.0f, -1);
    objects.back().payload = std::make_unique<nimbel::common::TextObject>();
  }
  LayoutSorter::layout_sort(objects);
  const float expected_tops[] = {0, 30, 45, 30, 45};
  const float expected_lefts[] = {0, 0, 0, 150, 150};
  ASSERT_EQ(objects.size(), 5u);
  for (std::size_t k = 0; k < objects.size(); ++k) {
    EXPECT_EQ(objects[k].rect.top, expected_tops[k]) << k;
    EXPECT_EQ(objects[k].rect.left, expected_lefts[k]) << k;
    EXPECT_EQ(objects[k].num, static_cast<int32_t>(k));
    EXPECT_EQ(objects[k].payload->num, static_cast<int32_t>(k));
  }
}

// Malformed boxes (NaN, infinite, inverted) and any tolerance: every function completes and
// every box comes out exactly once.
TEST(LayoutSorterTest, FuzzedBoxesCompleteAndKeepEveryBox) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float specials[] = {kNaN, kInf, -kInf, -5.0f, 0.0f, 1e30f};
  std::mt19937 engine(29);
  std::uniform_real_distribution<float> coordinate(-50.0f, 600.0f);
  std::uniform_int_distribution<int> pick(0, 9);
  // One coordinate in ten is a special value. The modulo maps picks 0 to 9 onto six entries, so
  // the first four come up twice as often as 0 and 1e30.
  auto value = [&] { return pick(engine) == 0 ? specials[pick(engine) % 6] : coordinate(engine); };
  for (int round = 0; round < 400; ++round) {
    // Between 0 and 36 boxes in steps of 4, so empty input is among the rounds.
    std::vector<Rect> rects(static_cast<std::size_t>(pick(engine) * 4));
    for (Rect& r : rects) r = {value(), value(), value(), value()};
    std::vector<Object> input = boxes(rects);
    // Runs from -6 to 21, so negative tolerances are tried too.
    const int tolerance = pick(engine) * 3 - 6;
    std::vector<int32_t> all(input.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int32_t>(i);

    for (SortNode node : {LayoutSorter::FindYGap(input, tolerance), LayoutSorter::FindXGap(input, tolerance)}) {
      std::vector<int32_t> kept = leaf_numbers(node);
      // Sorted, the numbers must equal 0 to n - 1, which exposes a lost box as well as a doubled
      // one.
      std::sort(kept.begin(), kept.end());
      EXPECT_EQ(kept, all) << "round " << round;
      std::vector<int32_t> sorted = numbers(node.ConvertToSortedObjects());
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(sorted, all) << "round " << round;
    }
    std::vector<std::size_t> order = LayoutSorter::XYCut(input, round % 2 == 0);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order.size(), input.size());
    // After sorting, a repeated index would stand beside its twin, so the right length without
    // equal neighbours means every index is distinct.
    EXPECT_TRUE(std::adjacent_find(order.begin(), order.end()) == order.end());

    std::vector<PageObject> objects;
    // No payload is assigned here, unlike in the numbering test, so layout_sort must also finish
    // on such objects.
    for (const Rect& r : rects) objects.emplace_back(ObjectType::kParagraph, r, 1.0f, -1);
    LayoutSorter::layout_sort(objects);
    EXPECT_EQ(objects.size(), rects.size());
  }
}

TEST(LayoutSorterTest, DeepStaircaseStaysBounded) {
  // Each level peels one box off: a bar across the top, then a bar down the left side, and so
  // on, so the gap tree is as deep as there are boxes.
  constexpr int kBoxes = 2000;
  // Far beyond the staircase: x and y each grow by 3 a thousand times and end at 3000, so every
  // bar still spans all the boxes after it.
  constexpr float kFar = 1e6f;
  std::vector<Rect> rects;
  float x = 0.0f;
  float y = 0.0f;
  for (int i = 0; i < kBoxes; ++i) {
    if (i % 2 == 0) {
      rects.push_back({x, y, kFar, y + 1.0f});
      // The bar is 1 high and the next box starts 3 lower, leaving white of 2, just over the
      // tolerance of 1 used below. The side bars do the same along x, so the cuts must alternate
      // between the axes.
      y += 3.0f;
    } else {
      rects.push_back({x, y, x + 1.0f, kFar});
      x += 3.0f;
    }
  }
  std::vector<Object> input = boxes(rects);
  SortNode node = LayoutSorter::FindYGap(input, 1);
  std::vector<int32_t> kept = leaf_numbers(node);
  EXPECT_EQ(kept.size(), static_cast<std::size_t>(kBoxes));
  // The first bar lies above everything else and must come out first. Beyond that only the count
  // is checked, which leaves the order deep in the tree open.
  EXPECT_EQ(kept.front(), 0);
  EXPECT_EQ(LayoutSorter::XYCut(input, false).size(), static_cast<std::size_t>(kBoxes));
}

}  // namespace
}  // namespace morvent::core
