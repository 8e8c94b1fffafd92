// The two finders of tables without a grid of rules, on rows of cells laid out by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/layout/figure_column_tables.h"
#include "analysis/layout/rule_framed_tables.h"

namespace morvent::core::borderless_table_finders {
namespace {

using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::ShapeType;

// A cell from `left` to `right` on a 10-point row at `top`.
struct Planned {
  float left, right;
  int words;
  bool figure;
};

TextCellRow row(float top, const std::vector<Planned>& cells) {
  TextCellRow r;
  r.font_size = 10.0f;
  // The row's box runs from the first cell to the last, so the list must not be empty and must go
  // from left to right.
  r.box = {cells.front().left, top, cells.back().right, top + 10.0f};
  for (const Planned& c : cells) r.cells.push_back({{c.left, top, c.right, top + 10.0f}, c.words, c.figure});
  return r;
}

// Rows 14 points apart from `top`, each a label and figures at the given right edges.
std::vector<TextCellRow> figure_rows(float top, int count, const std::vector<float>& rights, float label_right = 130) {
  std::vector<TextCellRow> rows;
  for (int i = 0; i < count; ++i) {
    std::vector<Planned> cells = {{72, label_right, 1, false}};
    // Figures are 25 points wide and aligned at their right edge: 300 gives a cell 275..300, well
    // clear of the label ending at 130.
    for (const float right : rights) cells.push_back({right - 25, right, 1, true});
    rows.push_back(row(top + 14.0f * static_cast<float>(i), cells));
  }
  return rows;
}

TEST(FigureColumnTablesTest, RowsEndingInFigureColumnsUnderAHeaderAreATable) {
  std::vector<TextCellRow> rows = {row(86, {{72, 400, 9, false}}),  // a caption line of running text
                                   row(100, {{270, 300, 1, true}, {370, 400, 1, true}})};
  // The header's cells end at 300 and 400 like the figures below, though they are 30 points wide
  // instead of 25.
  const std::vector<TextCellRow> body = figure_rows(114, 4, {300, 400});
  rows.insert(rows.end(), body.begin(), body.end());
  const std::vector<Rect> tables = FigureColumnTables::find(rows, {});
  ASSERT_EQ(tables.size(), 1u);
  // The top is the header's 100, which leaves out the caption at 86. The bottom is the fourth body
  // row's, 114 + 3 x 14 + 10 = 166.
  EXPECT_EQ(tables[0], (Rect{72, 100, 400, 166}));
}

PathObject rule(float x0, float y0, float x1, float y1) {
  PathObject path;
  path.shape_type = ShapeType::kLine;
  path.has_stroke = true;
  path.stroke_width = 0.5f;
  path.commands = {{ShapeType::kMoveTo, {{x0, y0}}}, {ShapeType::kLineTo, {{x1, y1}}}};
  // The box grows by half the stroke width, 0.25, on every side; min and max let the end points
  // come in either order.
  path.bbox = {std::min(x0, x1) - 0.25f, std::min(y0, y1) - 0.25f, std::max(x0, x1) + 0.25f, std::max(y0, y1) + 0.25f};
  return path;
}

// With one to three arguments the rule is horizontal, given as y, left and right; four arguments
// give two end points.
PathObject rule(float y, float left = 72, float right = 523) { return rule(left, y, right, y); }

TEST(FigureColumnTablesTest, ListsTextWithNumbersAndRuledFiguresAreNoTable) {
  struct Case {
    const char* name;
    std::vector<TextCellRow> rows;
    std::vector<PathObject> rules;
  };
  std::vector<TextCellRow> contents, listing, prices;
  // Each list misses one trait of the table above: the contents rows start with a number and have
  // one figure column after the text, the listing has no label, and the prices have a single
  // figure column.
  for (int i = 0; i < 5; ++i) {
    const float top = 100 + 14.0f * static_cast<float>(i);
    contents.push_back(row(top, {{72, 90, 1, true}, {100, 300, 3, false}, {510, 523, 1, true}}));
    listing.push_back(row(top, {{300, 320, 1, true}, {340, 380, 1, true}}));
    prices.push_back(row(top, {{100, 160, 1, false}, {280, 300, 1, true}}));
  }
  // The vertical rule of the last case stands at 340, in the gap between the figure columns ending
  // at 300 and starting at 375, and passes all four rows.
  const Case cases[] = {{"contents entries", contents, {}},
                        {"two columns of bare numbers", listing, {}},
                        {"price list", prices, {}},
                        {"two figure rows", figure_rows(100, 2, {300, 400}), {}},
                        {"figures between the rules of a grid", figure_rows(100, 4, {300, 400}), {rule(340, 96, 340, 160)}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(FigureColumnTables::find(c.rows, c.rules).empty());
  }
}

// Rows of three short text cells in columns, 14 points apart.
std::vector<TextCellRow> text_rows(float top, int count) {
  std::vector<TextCellRow> rows;
  for (int i = 0; i < count; ++i) {
    // No cell is a figure, and the cells lie inside 72..523, the default extent of a rule.
    rows.push_back(row(top + 14.0f * static_cast<float>(i), {{76, 140, 2, false}, {250, 330, 1, false}, {430, 500, 2, false}}));
  }
  return rows;
}

TEST(RuleFramedTablesTest, ColumnsBetweenRulesOfOneExtentAreATable) {
  const std::vector<TextCellRow> rows = text_rows(100, 5);
  // The rows fill 100 to 166: one rule lies above them, one between the first row (ending at 110)
  // and the second (starting at 114), and one below.
  const std::vector<Rect> tables = RuleFramedTables::find(rows, {rule(96), rule(112), rule(172)});
  ASSERT_EQ(tables.size(), 1u);
  // Top and bottom include half the stroke, 96 - 0.25 and 172 + 0.25, while left and right are the
  // rules' end points without it.
  EXPECT_EQ(tables[0], (Rect{72, 95.75f, 523, 172.25f}));

  struct Case {
    const char* name;
    std::vector<TextCellRow> rows;
    std::vector<PathObject> rules;
  };
  std::vector<TextCellRow> prose = rows;
  // The wide line shares the top 128 with the third row, so it lies between the two rules of its
  // case.
  prose.insert(prose.begin() + 2, row(128, {{72, 520, 14, false}}));
  std::vector<TextCellRow> scattered;  // pieces of a formula under and over fraction bars
  for (int i = 0; i < 5; ++i) {
    const float x = 100 + 60.0f * static_cast<float>(i);
    // Every row shifts by 60 points while its two cells start 100 apart, so no cell stands above
    // or below another and no column forms.
    scattered.push_back(row(100 + 14.0f * static_cast<float>(i), {{x, x + 8, 1, false}, {x + 100, x + 110, 1, false}}));
  }
  // The rules at 96 and 172 of the second case end at 523 and 400, so no two share an extent. The
  // last case adds only the vertical rule at 240 to the rows and rules that made a table above.
  const Case cases[] = {
      {"one rule", rows, {rule(96)}},
      {"rules of other extents", rows, {rule(96), rule(172, 72, 400)}},
      {"running text between the rules", prose, {rule(96), rule(172)}},
      {"scattered pieces", scattered, {rule(96), rule(172)}},
      {"a grid with a vertical rule", rows, {rule(96), rule(112), rule(172), rule(240, 96, 240, 172)}},
  };
  for (const Case& c : cases) {
    // The expectation below carries no message, so the trace names the failing case.
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(RuleFramedTables::find(c.rows, c.rules).empty());
  }
}

}  // namespace
}  // namespace morvent::core::borderless_table_finders
