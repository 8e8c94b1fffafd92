/*
 * Checks table recognition that works from drawn rules alone, without host functions. The first
 * tests run the whole route on a raster with a grid and on a blank one. The others test the
 * evidence helpers by themselves: counting columns between vertical rules, checking that text lies
 * in cells, and finding a finer table hidden in one ruled cell. Each of these sets a passing input
 * beside a close one that fails.
 */
#include "analysis/tables/table_rules_route.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "analysis/tables/table_builders.h"
#include "analysis/tables/table_candidate_evidence.h"
#include "analysis/tables/table_route.h"
#include "fixtures/table_fixtures.h"
#include "pdf/paths/path_builders.h"

namespace {

using morvent::test::rule;
using morvent::testing::grid_table;
using morvent::testing::layout_object;
using morvent::testing::text_span;
using morvent::utils::has_nested_split;
using morvent::utils::vertical_rule_count;
using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TableObject;

TEST(TableRulesRouteTest, SimpleRuledGridIsTheResult) {
  // A 3 x 4 grid of rules 10 points inside the object; the raster is the page at one pixel per
  // point, and no vector rules are given.
  const cv::Mat page =
      morvent::fixtures::ruled_raster(500, 350, {110, 205, 300, 395, 490}, {210, 255, 300, 340});
  // The object starts at (100, 200), so its first rules at x = 110 and y = 210 are 10 points in.
  // Five vertical rules bound 4 columns and four horizontal ones bound 3 rows.
  const auto object = layout_object(ObjectType::kStandardTable, {100, 200, 500, 350}, 1.0f);
  const auto [code, table] = morvent::utils::TableRoute::table_predict(
      object, page, {text_span("Item", {120, 220, 140, 230})}, nullptr, nullptr, "", nullptr, 1.0f);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(table.rows, 3);
  EXPECT_EQ(table.cols, 4);
  EXPECT_EQ(table.table_cells.size(), 12u);
}

TEST(TableRulesRouteTest, NoGridGivesNoTable) {
  const cv::Mat blank(140, 240, CV_8UC3, cv::Scalar(255, 255, 255));
  const auto object = layout_object(ObjectType::kUnstandardTable, {10, 10, 210, 120}, 1.0f);
  const auto [code, table] = morvent::utils::recognize_by_rules(blank, object, {text_span("x", {30, 30, 40, 40})},
                                                                nullptr);
  // Any code other than 0 will do; the test leaves open which one a blank page gives.
  EXPECT_NE(code, 0);
}

TEST(TableRuleEvidenceTest, RulesWithin2PointsFormOneColumn) {
  const Rect rect{0, 0, 100, 100};
  // The result counts the columns between rule positions, not the rules: 10 and 12 merge into one
  // position, which with 90 leaves one column. At 12.01 the distance exceeds 2, three positions
  // remain and the count is 2.
  std::vector<nimbel::common::PathObject> rules{rule(10, 0, 10, 100), rule(12, 0, 12, 100), rule(90, 0, 90, 100)};
  EXPECT_EQ(vertical_rule_count(rect, &rules), 1);
  rules[1] = rule(12.01f, 0, 12.01f, 100);
  EXPECT_EQ(vertical_rule_count(rect, &rules), 2);
  rules[2] = rule(60, 0, 60, 100);  // columns 10 .. 60 spread over less than 70 % of the width
  EXPECT_EQ(vertical_rule_count(rect, &rules), 0);
  EXPECT_EQ(vertical_rule_count(rect, nullptr), 0);
}

TEST(TableRuleEvidenceTest, SpansMustLieInCells) {
  TableObject empty;
  empty.rect = {0, 0, 100, 100};
  EXPECT_FALSE(morvent::utils::spans_lie_in_cells(empty, {text_span("x", {40, 40, 50, 50})}));
  // A span outside the table's box is not held against it, so even a table without cells passes.
  EXPECT_TRUE(morvent::utils::spans_lie_in_cells(empty, {text_span("x", {140, 40, 150, 50})}));
  // The span from 45 to 55 straddles the cell edges at 50 and is still accepted.
  EXPECT_TRUE(morvent::utils::spans_lie_in_cells(grid_table({0, 0, 100, 100}, 2, 2), {text_span("x", {45, 45, 55, 55})}));
}

TEST(TableRuleEvidenceTest, NestedSplitNeedsThreeFullStreamColumnsInOneRuledCell) {
  TableObject ruled = grid_table({0, 0, 400, 60}, 1, 2);
  // Replaces both cells with one that spans the two columns, the ruled cell in which a finer table
  // could hide.
  ruled.table_cells = {{{1, 1, 1, 2}, {0, 0, 400, 60}}};
  std::vector<Rect> words;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      // Words start at x = 20, 120 and 220 and are 40 wide. They fill the first three 100 pt
      // columns of a four-column grid in each row and leave the fourth empty.
      const float x = 20.0f + 100.0f * static_cast<float>(c);
      const float y = 5.0f + 20.0f * static_cast<float>(r);
      words.push_back({x, y, x + 40, y + 10});
    }
  }
  EXPECT_TRUE(has_nested_split(ruled, grid_table({0, 0, 400, 60}, 3, 4), words));
  EXPECT_FALSE(has_nested_split(ruled, grid_table({0, 0, 400, 60}, 3, 3), words));  // needs 2 + 2 columns
  // The words were added row by row, so the first six are the first two rows.
  words.resize(6);  // two rows only
  EXPECT_FALSE(has_nested_split(ruled, grid_table({0, 0, 400, 60}, 3, 4), words));
}

}  // namespace
