/*
 * Checks where a table's top edge ends up once rules, filled bars, text and captions near it are
 * weighed. Some tests only search for a border line, others let the code move the top of a grid in
 * place. After a move, the box, the first row's height and the first-row cells must agree, while
 * the lower rows stay put.
 */
#include "analysis/tables/table_top.h"

#include <gtest/gtest.h>

#include "analysis/tables/table_builders.h"
#include "analysis/tables/table_parser.h"
#include "pdf/paths/path_builders.h"

namespace {

using morvent::core::find_first_horizontal_border_y;
using morvent::core::TableParser;
using morvent::test::filled_rectangle;
using morvent::test::rule;
using morvent::testing::grid_table;
using morvent::testing::text_span;
using nimbel::common::PathObject;
using nimbel::common::ShapeType;
using nimbel::common::TableObject;

TEST(TableTopTest, AiTableStartsBelowAThinFilledTitleBar) {
  // First row 100..130; a stroked full-width rule 20 points below the top, inside it.
  const PathObject top_rule = rule(0, 120, 400, 120);
  // The bar starts at 98, so it ends at 102 or 138. Only the thin one lets the top drop to the
  // rule at 120, which cuts the first row from 30 to 130 - 120 = 10.
  for (const auto& [bar_height, moves] : {std::pair{4.0f, true}, std::pair{40.0f, false}}) {
    TableObject table = grid_table({0, 100, 400, 190}, 3, 2);
    const std::vector<PathObject> paths{filled_rectangle(0, 98, 400, 98 + bar_height, ShapeType::kRectangle),
                                        top_rule};
    const morvent::core::TableTop top = morvent::core::settle_ai_table_top(table, paths, {}, {});
    EXPECT_EQ(top.top_adjusted, moves) << bar_height;
    EXPECT_EQ(table.rect.top, moves ? 120.0f : 100.0f) << bar_height;
    EXPECT_EQ(table.height_of_rows[0], moves ? 10 : 30) << bar_height;
    EXPECT_EQ(table.table_cells[0].second.top, moves ? 120.0f : 100.0f) << bar_height;
    EXPECT_EQ(table.table_cells[2].second.top, 130.0f) << bar_height;
  }
}

TEST(TableTopTest, FirstRuleAcrossTheTableNearestTheTop) {
  const TableObject table = grid_table({0, 100, 100, 160}, 2, 1);  // first row to 130
  float y = 0.0f;
  // 70 % wide at 105 is not a top rule; of the two full rules the upper one wins.
  const std::vector<PathObject> rules{rule(0, 105, 70, 105), rule(0, 115, 100, 115), rule(0, 110, 100, 110)};
  ASSERT_TRUE(find_first_horizontal_border_y(table, rules, {}, {}, &y, false));
  EXPECT_EQ(y, 110.0f);
  // With first-row text from 108 down, a rule more than 1 point below its top is not taken.
  const std::vector<nimbel::common::TextSpan> text{text_span("Item", {10, 108, 40, 118})};
  // The rule at 110 is 2 points below the text top at 108 and is refused; the one at 108.5 is only
  // half a point below and is taken.
  EXPECT_FALSE(find_first_horizontal_border_y(table, {rule(0, 110, 100, 110)}, text, {}, &y, false));
  ASSERT_TRUE(find_first_horizontal_border_y(table, {rule(0, 108.5f, 100, 108.5f)}, text, {}, &y, false));
  EXPECT_EQ(y, 108.5f);
  // Stroked rules only: a filled rule is passed over.
  PathObject filled_rule = rule(0, 110, 100, 110);
  filled_rule.has_fill = true;
  EXPECT_FALSE(find_first_horizontal_border_y(table, {filled_rule}, {}, {}, &y, true));
}

TEST(TableTopTest, RulesTableWithoutRuleStartsAtTheTextBelowItsCaption) {
  TableObject table = grid_table({0, 100, 200, 200}, 2, 1);
  std::vector<nimbel::common::Rect> captions{{10, 95, 190, 112}};
  const std::vector<nimbel::common::TextSpan> spans{text_span("Row", {10, 115, 40, 125})};
  // With no rule, the border is the caption's bottom at 112, but the table starts at the text top,
  // 115, leaving 150 - 115 = 35 for the first row. The caption stays in the list.
  const morvent::core::TableTop top = morvent::core::trim_rules_table_top(table, {}, spans, captions);
  EXPECT_FALSE(top.top_adjusted);
  EXPECT_EQ(top.border_y, 112.0f);
  EXPECT_EQ(table.rect.top, 115.0f);
  EXPECT_EQ(table.height_of_rows[0], 35);
  EXPECT_EQ(captions.size(), 1u);
}

TEST(TableTopTest, ApplyTableTopKeepsRowsAtLeastOnePoint) {
  TableObject table = grid_table({0, 100, 100, 160}, 2, 1);
  // The requested height comes back even though a shift of half a point leaves the box where it
  // was.
  EXPECT_EQ(morvent::core::apply_table_top(table, 100.5f), 100.5f);
  EXPECT_EQ(table.rect.top, 100.0f);
  // The first row ends at 130, so a top at 140 would give it a height of -10; the height is held
  // at 1 while the cell top still goes to 140.
  morvent::core::apply_table_top(table, 140.0f);
  EXPECT_EQ(table.height_of_rows[0], 1);
  EXPECT_EQ(table.table_cells[0].second.top, 140.0f);
}

}  // namespace
