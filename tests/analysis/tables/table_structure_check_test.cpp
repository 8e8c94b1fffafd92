/*
 * Checks when a table's recorded structure counts as consistent with its box, cells and source
 * text. Each test starts from a regular grid, alters part of it or adds glyph spans, and asks the
 * same check for a verdict. The first two tests pass no text, so geometry alone decides; the later
 * two use text to probe cell membership and grids with too few rows or columns.
 */
#include <gtest/gtest.h>

#include "analysis/tables/source_glyphs.h"
#include "analysis/tables/table_builders.h"
#include "analysis/tables/table_parser.h"

namespace {

using morvent::core::TableParser;
using morvent::testing::grid_table;
using morvent::testing::text_span;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextSpan;

TEST(TableStructureCheckTest, GridMustTileItsBox) {
  struct Case {
    const char* name;
    float box_bottom;
    void (*change)(TableObject&);
    bool expected;
  };
  // Only the first case passes: the heights still add up to 40, so a 41 point box is 1 off, while
  // a 43 point box is 3 off, over the tolerance of 2.
  const Case cases[] = {
      // |40 - 41| <= 0.5 x 2 + 1
      {"41 pt box", 41, nullptr, true},
      {"43 pt box", 43, nullptr, false},
      {"slot covered twice", 40, [](TableObject& t) { t.table_cells[1] = t.table_cells[0]; }, false},
      {"slot left empty", 40, [](TableObject& t) { t.table_cells.pop_back(); }, false},
      {"cell outside grid", 40, [](TableObject& t) { t.table_cells[3].first.end_col = 3; }, false},
      {"height below 1", 40, [](TableObject& t) { t.height_of_rows[0] = 0; }, false},
      {"heights missing", 40, [](TableObject& t) { t.height_of_rows.pop_back(); }, false},
  };
  for (const Case& c : cases) {
    TableObject table = grid_table({0, 0, 40, 40}, 2, 2);
    table.rect.bottom = c.box_bottom;
    table.table_cells[2].second.bottom = table.table_cells[3].second.bottom = c.box_bottom;
    if (c.change != nullptr) c.change(table);
    EXPECT_EQ(TableParser::is_table_structure_consistent(table, {}), c.expected) << c.name;
  }
}

TEST(TableStructureCheckTest, CellEdgeToleranceGrowsWithColumns) {
  // At 0.5 per column plus 1, two columns allow 2 points and four allow 3, so the same 2.5 point
  // overshoot fails only the first.
  for (const auto& [cols, expected] : {std::pair{2, false}, std::pair{4, true}}) {
    TableObject table = grid_table({0, 0, 80, 20}, 1, cols);
    table.table_cells[0].second.right += 2.5f;
    EXPECT_EQ(TableParser::is_table_structure_consistent(table, {}), expected) << cols;
  }
}

TEST(TableStructureCheckTest, GlyphsMustLieInTheirCell) {
  TableObject merged = grid_table({0, 0, 40, 40}, 2, 2);
  merged.table_cells[0] = {{1, 1, 1, 2}, {0, 0, 40, 20}};
  // The widened first cell now covers column 2, so its old cell must go or the slot would be
  // covered twice.
  merged.table_cells.erase(merged.table_cells.begin() + 1);
  // A glyph in column 2 of the merged first row passes.
  EXPECT_TRUE(TableParser::is_table_structure_consistent(merged, {text_span("x", {25, 5, 30, 15})}));
  // The box reaches 2 points below the last row line and the last-row cells end 2 points above
  // it (both within tolerance 2): a glyph centred at 41.5 lies 3.5 points below its cell.
  TableObject loose = grid_table({0, 0, 40, 40}, 2, 2);
  loose.rect.bottom = 42.0f;
  loose.table_cells[2].second.bottom = loose.table_cells[3].second.bottom = 38.0f;
  // The centre at 39 is 1 point below the cell end at 38 and passes, though the glyph's lower edge
  // is 4 points below it.
  EXPECT_TRUE(TableParser::is_table_structure_consistent(loose, {text_span("x", {5, 36, 10, 42})}));
  EXPECT_FALSE(TableParser::is_table_structure_consistent(loose, {text_span("x", {5, 41, 10, 42})}));
}

TEST(TableStructureCheckTest, CoarseGridsFailOnTheirText) {
  TableObject column = grid_table({0, 0, 100, 40}, 1, 1);
  column.type = nimbel::common::ObjectType::kUnstandardTable;
  // Both text lines leave x 15 to 60 free, which speaks against a single column; in the next
  // sample the second line bridges that gap.
  const std::vector<TextSpan> two_columns_of_text{text_span("ab", {5, 5, 15, 15}), text_span("cd", {60, 5, 70, 15}),
                                                  text_span("ef", {5, 25, 15, 35}), text_span("gh", {60, 25, 70, 35})};
  EXPECT_FALSE(TableParser::is_table_structure_consistent(column, two_columns_of_text));
  const std::vector<TextSpan> one_gap{text_span("ab", {5, 5, 15, 15}), text_span("cd", {60, 5, 70, 15}),
                                      text_span("efghij", {5, 25, 70, 35})};
  EXPECT_TRUE(TableParser::is_table_structure_consistent(column, one_gap));

  TableObject row = grid_table({0, 0, 100, 40}, 1, 2);
  row.table_type = "Table_RimLess";
  // Both pieces sit in column 1 at separate heights, so one row is too few.
  EXPECT_FALSE(TableParser::is_table_structure_consistent(row, {text_span("ab", {5, 5, 15, 15}),
                                                                text_span("cd", {5, 25, 15, 35})}));
  EXPECT_TRUE(TableParser::is_table_structure_consistent(row, {text_span("ab", {5, 5, 15, 15}),
                                                               text_span("cd", {60, 5, 70, 15})}));
}

}  // namespace
