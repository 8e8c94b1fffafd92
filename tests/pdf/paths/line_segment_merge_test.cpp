/*
 * Checks how rules that touch, overlap or contain each other are merged into one. The paths are
 * first sorted into horizontal and vertical lists, each axis is merged by itself, and each merged
 * rule is rebuilt from two points and a width. One table covers what may merge, further tests
 * cover sources, layers and rules without end points, and a random test compares the merge with a
 * plain check of all pairs.
 */
#include "pdf/paths/line_segment_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "pdf/paths/pdf_path.h"
#include "pdf/paths/path_builders.h"
#include "utils/disjoint_set.h"

namespace morvent::base::line_segment_merge_cases {
namespace {

using nimbel::common::Color;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using morvent::test::filled_rectangle;
using morvent::test::line_to;
using morvent::test::move_to;
using morvent::test::rule;
using morvent::test::stroked;

// A merged rule as the merge rebuilds it: two points and a stroke width.
struct Expected {
  Point from;
  Point to;
  float width;
  // For a shape other than kLine the other fields are ignored, so they can stay empty in the
  // table.
  ShapeType shape = ShapeType::kLine;
};

// Results are compared by index, so the order of the output is checked as well. The size is
// asserted first, because the loop indexes `result` by the expected count.
void expect_rules(const std::vector<PathObject>& result, const std::vector<Expected>& expected) {
  ASSERT_EQ(result.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const PathObject& path = result[i];
    EXPECT_EQ(path.shape_type, expected[i].shape);
    if (expected[i].shape != ShapeType::kLine) continue;
    ASSERT_EQ(path.commands.size(), 2u);
    EXPECT_FLOAT_EQ(path.commands[0].points[0].x, expected[i].from.x);
    EXPECT_FLOAT_EQ(path.commands[0].points[0].y, expected[i].from.y);
    EXPECT_FLOAT_EQ(path.commands[1].points[0].x, expected[i].to.x);
    EXPECT_FLOAT_EQ(path.commands[1].points[0].y, expected[i].to.y);
    EXPECT_FLOAT_EQ(path.stroke_width, expected[i].width);
    EXPECT_TRUE(path.has_stroke);
    // A rebuilt rule carries no clip paths, even when its source had one.
    EXPECT_TRUE(path.clip_paths.empty());
  }
}

TEST(LineSegmentMergeTest, MergeCases) {
  struct Case {
    const char* name;
    std::vector<PathObject> paths;
    std::vector<Expected> expected;
  };
  const Color blue{0, 0, 255, 255};
  // This rule and the next two each differ from a plain rule in one property. They start 0.5 pt
  // after it ends, close enough to merge, so that property alone keeps them apart.
  PathObject multiply = rule(50.5f, 10, 80, 10);
  multiply.blend_mode = "Multiply";
  PathObject round_cap = rule(50.5f, 10, 80, 10);
  round_cap.line_cap = 1;
  PathObject miter = rule(50.5f, 10, 80, 10);
  miter.miter_limit = 4;
  // NaN is unequal even to itself, so two identical copies of this rule do not merge.
  PathObject nan_miter = rule(0, 10, 50, 10);
  nan_miter.miter_limit = NAN;
  PathObject dotted = stroked({move_to(0, 30), line_to(2, 30), move_to(4, 30), line_to(6, 30)});
  dotted.shape_type = ShapeType::kDottedLine;
  dotted.bbox = {0, 29.5f, 6, 30.5f};
  // The middle point at 30 disappears in the rebuild: the rule becomes one segment from 0 to 60.
  PathObject three_commands = stroked({move_to(0, 40), line_to(30, 40), line_to(60, 40)});
  three_commands.shape_type = ShapeType::kLine;
  three_commands.bbox = {0, 39.5f, 60, 40.5f};
  three_commands.clip_paths.push_back({});
  PathObject nan_rule = rule(0, NAN, 50, NAN);
  // A 2 x 2 square is read as a horizontal rule: its centre line is y = 51, from 10 to 12, and its
  // height gives the width 2.
  PathObject dot = filled_rectangle(10, 50, 12, 52, ShapeType::kDot);
  // The two thickness cases use the same numbers on both axes: 1.0 and 1.8 thick, centres 0.5
  // apart, overlapping from 40 to 50. The horizontal pair stays apart, while the vertical pair
  // merges and takes x = 10 and width 1 from its longer rule, 50 pt against 40.
  const Case cases[] = {
      // The longer rule gives width and position; here it is also the wider one.
      {"touching rules, longer is wider",
       {rule(0, 10, 50, 10, 1.5f), rule(50.5f, 10.25f, 80, 10.25f, 1.0f)},
       {{{0, 10}, {80, 10}, 1.5f}}},
      // The merge keeps the longer rule's width, even when the shorter is wider.
      {"touching rules, longer is thinner",
       {rule(50.5f, 10.25f, 80, 10.25f, 1.5f), rule(0, 10, 50, 10, 1.0f)},
       {{{0, 10}, {80, 10}, 1.0f}}},
      {"2 pt apart stay apart", {rule(0, 10, 50, 10), rule(52, 10, 80, 10)},
       {{{0, 10}, {50, 10}, 1}, {{52, 10}, {80, 10}, 1}}},
      // Stroked line inside a thin filled rectangle: containment wins over thickness.
      {"line inside its filled twin",
       {rule(0, 10, 100, 10, 0.5f), filled_rectangle(0, 8, 100, 12, ShapeType::kLine)},
       {{{0, 10}, {100, 10}, 0.5f}}},
      {"different colours", {rule(0, 10, 50, 10), rule(50.5f, 10, 80, 10, 1, blue)},
       {{{0, 10}, {50, 10}, 1}, {{50.5f, 10}, {80, 10}, 1}}},
      {"different blend modes", {rule(0, 10, 50, 10), multiply},
       {{{0, 10}, {50, 10}, 1}, {{50.5f, 10}, {80, 10}, 1}}},
      {"different caps", {rule(0, 10, 50, 10), round_cap},
       {{{0, 10}, {50, 10}, 1}, {{50.5f, 10}, {80, 10}, 1}}},
      {"different miter limits", {rule(0, 10, 50, 10), miter},
       {{{0, 10}, {50, 10}, 1}, {{50.5f, 10}, {80, 10}, 1}}},
      {"NaN miter limits", {nan_miter, nan_miter}, {{{0, 10}, {50, 10}, 1}, {{0, 10}, {50, 10}, 1}}},
      // A rule without thickness is not in the axis lists at all.
      {"zero-thickness rule", {rule(0, 10, 50, 10, 0), rule(0, 10, 50, 10)},
       {{{0, 10}, {50, 10}, 1}}},
      {"horizontal thicknesses 0.8 apart",
       {rule(0, 10, 50, 10, 1.0f), rule(40, 10.5f, 80, 10.5f, 1.8f)},
       {{{0, 10}, {50, 10}, 1}, {{40, 10.5f}, {80, 10.5f}, 1.8f}}},
      {"vertical thicknesses 0.8 apart",
       {rule(10, 0, 10, 50, 1.0f), rule(10.5f, 40, 10.5f, 80, 1.8f)},
       {{{10, 0}, {10, 80}, 1}}},
      {"dotted line first", {rule(0, 10, 50, 10), dotted},
       {{{}, {}, 0, ShapeType::kDottedLine}, {{0, 10}, {50, 10}, 1}}},
      {"three-command rule rebuilt", {three_commands}, {{{0, 40}, {60, 40}, 1}}},
      {"dot is a horizontal rule", {dot}, {{{10, 51}, {12, 51}, 2}}},
      {"oblique rule left out", {rule(0, 0, 30, 40)}, {}},
      {"non-finite rule left out", {nan_rule, rule(0, 10, 50, 10)}, {{{0, 10}, {50, 10}, 1}}},
      {"empty input", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With the tolerance of 1 pt, the gap from 50 to 50.5 is bridged and the one from 50 to 52 is
    // not.
    expect_rules(PDFPath::merge_line_segments(c.paths, 1.0f), c.expected);
  }
}

// The layers are 7 and 3 and the result has 7, the higher one. Both source ids must be found
// through the ledger entry of the merged rule.
TEST(LineSegmentMergeTest, MergedRuleCarriesAllSourcesAndTheHighestLayer) {
  PathObject a = rule(0, 10, 50, 10);
  a.source_object_id = 1;
  a.source_fragment_count = 1;
  a.layer_index = 7;
  PathObject b = rule(50.5f, 10, 80, 10);
  b.source_object_id = 2;
  b.source_fragment_count = 1;
  b.layer_index = 3;
  PathSourceLineageLedger ledger;
  const std::vector<PathObject> merged = PDFPath::merge_line_segments({a, b}, 1.0f, nullptr, &ledger);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].layer_index, 7u);
  EXPECT_EQ(merged[0].bbox, (Rect{0, 9.5f, 80, 10.5f}));
  EXPECT_EQ(ledger.resolve_source_ids(merged[0].source_lineage_entry_id),
            (std::vector<std::uint32_t>{1, 2}));
}

TEST(LineSegmentMergeTest, AxisListsAndUnreadableRules) {
  PathObject dot = filled_rectangle(10, 50, 12, 52, ShapeType::kDot);
  // A lone move-to has no second point and so no direction; the path lands in neither axis list.
  PathObject one_command = stroked({move_to(0, 0)});
  one_command.shape_type = ShapeType::kLine;
  const std::vector<PathObject> paths = {dot, rule(5, 0, 5, 9), one_command};
  EXPECT_EQ(PDFPath::get_horizontal_line_segments(paths, true).size(), 1u);
  EXPECT_EQ(PDFPath::get_vertical_line_segments(paths, true).size(), 1u);

  // Handed to the axis merge directly, a rule without end points keeps its set unmerged.
  PathObject overlapping = one_command;
  // The box overlaps the first rule, so its position alone would suggest a merge. Without two end
  // points there is nothing to rebuild from, and the path comes out with its single command.
  overlapping.bbox = {0, 9.5f, 50, 10.5f};
  overlapping.stroke_width = 1;
  std::vector<PathObject> out;
  remove_duplicate_line_segments_for_axis({rule(0, 10, 50, 10), overlapping}, out, 1.0f,
                                          nimbel::common::LineSegmentType::kHorizontal, nullptr,
                                          nullptr);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].commands.size(), 1u);

  // Handed to it directly, a zero-thickness rule merges with nothing.
  out.clear();
  remove_duplicate_line_segments_for_axis({rule(0, 10, 50, 10, 0), rule(0, 10, 50, 10)}, out,
                                          1.0f, nimbel::common::LineSegmentType::kHorizontal,
                                          nullptr, nullptr);
  EXPECT_EQ(out.size(), 2u);
}

// The merge tests only the pairs its cross-axis window offers; its sets and their order must
// equal those of testing every pair i < j in order.
TEST(LineSegmentMergeTest, WindowedMergeEqualsEveryPairInOrder) {
  // The fixed seed gives the same rules on each run, so a failing round can be repeated.
  std::mt19937 random(11);
  const auto uniform = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::vector<PathObject> lines;
    for (int k = 0; k < 300; ++k) {
      // Starts lie on a 5 pt grid and heights in bands 3 pt apart with up to 1.5 pt of jitter.
      // With lengths from 1 to 12 pt this yields touching, overlapping and separate rules in the
      // same round.
      const float x = std::floor(uniform(0, 40)) * 5;
      const float y = std::floor(uniform(0, 12)) * 3 + uniform(0, 1.5f);
      // Some thick rules, which the window offers to every query.
      const float width = k % 17 == 0 ? uniform(9, 30) : uniform(0.3f, 2.5f);
      lines.push_back(rule(x, y, x + uniform(1, 12), y, width,
                           {k % 5 == 0 ? 255 : 0, 0, 0, 255}));
    }
    const auto n = static_cast<std::int32_t>(lines.size());
    utils::DisjointSet sets(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
      for (std::int32_t j = i + 1; j < n; ++j) {
        // The test uses the original rules, not the merged ones, so a set can grow through a
        // chain: two rules may share it without touching each other.
        if (needs_merge_line_segments(lines[i], lines[j], 1.0f, true) &&
            sets.find(i) != sets.find(j)) {
          sets.join(j, i);
        }
      }
    }
    // A std::map is walked in ascending key order, so the merge must output its sets in ascending
    // order of representative.
    std::map<std::int32_t, std::pair<float, float>> spans;  // representative -> x extent
    for (std::int32_t i = 0; i < n; ++i) {
      const float x1 = lines[i].commands[0].points[0].x;
      const float x2 = lines[i].commands[1].points[0].x;
      // The first rule of a set creates its entry with its own extent; later ones find the entry
      // and widen it in the next line.
      auto [it, fresh] = spans.try_emplace(static_cast<std::int32_t>(sets.find(i)), x1, x2);
      it->second = {std::min({it->second.first, x1, x2}), std::max({it->second.second, x1, x2})};
    }
    std::vector<PathObject> out;
    remove_duplicate_line_segments_for_axis(lines, out, 1.0f,
                                            nimbel::common::LineSegmentType::kHorizontal, nullptr,
                                            nullptr);
    ASSERT_EQ(out.size(), spans.size());
    std::size_t k = 0;
    for (const auto& [representative, span] : spans) {
      // Compared exactly, not within a rounding margin, because the ends of a merged rule must be
      // coordinates taken unchanged from its sources.
      EXPECT_EQ(out[k].commands[0].points[0].x, span.first) << k;
      EXPECT_EQ(out[k].commands[1].points[0].x, span.second) << k;
      ++k;
    }
  }
}

}  // namespace
}  // namespace morvent::base::line_segment_merge_cases
