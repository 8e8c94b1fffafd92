/*
 * Checks when a table row may get an exact height and when it must stay free to grow, then how
 * that height is written and how wide a text span is taken to be. The helpers build a table whose
 * grid, cells and text agree with one another, and each case spoils one property of it before
 * passing it to resolve_docx_table_row_height_decisions. The rule and the numeric reason are
 * compared for each row. The last two tests call the serialized height and the span width
 * functions directly.
 */
#include "docx/evidence/table_row_heights.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "docx/evidence/table_cell_fit.h"

namespace morvent::conversion::docx {
namespace {

using nimbel::common::CellBorderInfo;
using nimbel::common::CellBorderStyle;
using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;
using Rule = razizov::model::Table::RowHeightRule;

// An origin away from zero makes cell positions differ from plain sums of widths and heights: the
// first 50 pt column runs from 72 to 122.
constexpr float kLeft = 72.0f;
constexpr float kTop = 100.0f;

// A grid of the given column widths and row heights at (72, 100), one empty cell per position,
// unruled.
TableObject grid(const std::vector<int>& widths, const std::vector<int>& heights) {
  // Needs at least one column and one row, because the table rectangle is taken from the last cell
  // at the end.
  TableObject table;
  table.rows = static_cast<int>(heights.size());
  table.cols = static_cast<int>(widths.size());
  table.width_of_cols = widths;
  table.height_of_rows = heights;
  float y = kTop;
  for (int r = 0; r < table.rows; ++r) {
    float x = kLeft;
    // Cells are added row by row, so position r * cols + c finds the same cell in merged_rects,
    // table_cells, cell_texts and col_borders.
    for (int c = 0; c < table.cols; ++c) {
      const Rect box{x, y, x + static_cast<float>(widths[static_cast<std::size_t>(c)]),
                     y + static_cast<float>(heights[static_cast<std::size_t>(r)])};
      table.merged_rects.push_back(box);
      // Row and column spans count from 1 and include their end, unlike the loop variables.
      table.table_cells.push_back({{r + 1, r + 1, c + 1, c + 1}, box});
      table.cell_texts.emplace_back();
      table.col_borders.emplace_back();
      x = box.right;
    }
    y += static_cast<float>(heights[static_cast<std::size_t>(r)]);
  }
  table.rect = {kLeft, kTop, table.merged_rects.back().right, table.merged_rects.back().bottom};
  // Sets the horizontal rules to none explicitly, so that a case has just the rules it adds
  // through rule_top.
  for (auto& borders : table.col_borders) borders.top.style = borders.bottom.style = CellBorderStyle::kNone;
  return table;
}

// One line of four 12 pt glyphs, 28 pt wide, with a font plan that matches the span, set 2 pt
// into the cell and 4 pt below its top; `advance` is the plan's natural width.
TextObject fitted_text(const Rect& cell, double advance = 28.0) {
  // In a 50 x 20 cell at (72, 100) the text covers 74 to 102 across and 104 to 116 down, which
  // leaves room on the right and below.
  TextSpan span;
  span.text = "word";
  span.style.font_family = "Arial";
  span.style.font_size = 12.0f;
  const float left = cell.left + 2.0f;
  const float top = cell.top + 4.0f;
  for (int i = 0; i < 4; ++i) {
    Char ch;
    ch.code_point = static_cast<std::uint32_t>("word"[i]);
    ch.box = {left + 7.0f * static_cast<float>(i), top, left + 7.0f * static_cast<float>(i + 1), top + 12.0f};
    ch.origin = {ch.box.left, top + 10.0f};
    ch.ascent = 9.0f;
    ch.descent = -3.0f;
    span.chars.push_back(ch);
  }
  span.rect = {left, top, left + 28.0f, top + 12.0f};
  auto& plan = span.font_plan;
  // The plan agrees with the span in family and size (24 half points are 12 pt), and its ascent
  // and descent span the 12 pt of the glyph boxes. A case can then break one of these facts alone.
  plan.present = plan.finalised = plan.measured_face_verified = true;
  plan.physical_id = "arial-regular";
  plan.measured_family = "Arial";
  plan.half_points = 24;
  plan.horizontal_scale = 100;
  plan.harfbuzz_advance = static_cast<float>(advance);
  plan.ascent = 10.0f;
  plan.descent = -2.0f;
  TextObject text;
  text.rect = span.rect;
  text.line_spacing = 12.0f;
  auto& line = text.lines.emplace_back();
  line.rect = span.rect;
  line.spans.push_back(span);
  return text;
}

// Every cell holds fitted text.
TableObject filled(const std::vector<int>& widths, const std::vector<int>& heights) {
  TableObject table = grid(widths, heights);
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) table.cell_texts[i] = {fitted_text(table.table_cells[i].second)};
  return table;
}

// Returns a reference so that a case can alter the table in place. The cell must hold text, which
// grid() alone does not supply.
TextSpan& first_span(TableObject& table, std::size_t cell) { return table.cell_texts[cell][0].lines[0].spans[0]; }

// The position is the row by row index into col_borders, which in a one-row table equals the
// column.
void rule_top(TableObject& table, std::size_t position) {
  table.col_borders[position].top.style = CellBorderStyle::kSingle;
  table.col_borders[position].top.width = 1.0f;
}

// In the cases below Exact goes with reason 0 or 1 and AtLeast with a higher number, so the reason
// also tells which check decided.
struct Row {
  Rule rule;
  int reason;
};

TEST(DocxTableRowHeightsTest, EachRowIsExactOnlyWhereItsContentIsProvenToFit) {
  struct Case {
    const char* name;
    std::function<TableObject()> make;
    std::vector<Row> rows;
  };
  const Case cases[] = {
      {"fitted native text", [] { return filled({50, 50}, {20, 20}); },
       {{Rule::Exact, 0}, {Rule::Exact, 0}}},
      {"text 2 pt too wide",
       [] {
         TableObject t = filled({50}, {20, 20});
         // The advance is 2 pt over the room, while the next case is 1.5 pt over and passes, so
         // the tolerance lies between the two. The second row stays exact because its own text
         // still fits.
         first_span(t, 0).font_plan.harfbuzz_advance = 50.0f;  // room: 122 - 74 = 48
         return t;
       },
       {{Rule::AtLeast, 11}, {Rule::Exact, 0}}},
      {"text 1.5 pt too wide fits",
       [] {
         TableObject t = filled({50}, {20});
         first_span(t, 0).font_plan.harfbuzz_advance = 49.5f;
         return t;
       },
       {{Rule::Exact, 0}}},
      {"column widths one short",
       [] {
         TableObject t = filled({50, 50}, {20, 20});
         // The table still claims two columns. A grid that contradicts itself leaves both rows
         // growable, although their texts fit.
         t.width_of_cols.pop_back();
         return t;
       },
       {{Rule::AtLeast, 2}, {Rule::AtLeast, 2}}},
      {"a grid rectangle 2 pt off its line",
       [] {
         TableObject t = filled({50}, {20, 20});
         // The second row's top moves from 120 to 122, away from the first row's bottom. Both rows
         // lose their exact height, not just the one that moved.
         t.merged_rects[1].top += 2.0f;
         return t;
       },
       {{Rule::AtLeast, 4}, {Rule::AtLeast, 4}}},
      {"1.5 pt off is on the line",
       [] {
         TableObject t = filled({50}, {20, 20});
         t.merged_rects[1].top += 1.5f;
         return t;
       },
       {{Rule::Exact, 0}, {Rule::Exact, 0}}},
      {"a cell over rows 2 to 3 of two",
       [] {
         TableObject t = filled({50}, {20, 20});
         t.table_cells[1].first.end_row = 3;
         return t;
       },
       {{Rule::AtLeast, 3}, {Rule::AtLeast, 3}}},
      {"an empty row ruled along 85 %",
       [] {
         TableObject t = grid({85, 15}, {20});
         // The rule covers 85 of 100 pt of the row's width, enough for an empty row to be exact;
         // 70 of 100 in the next case is not.
         rule_top(t, 0);
         return t;
       },
       {{Rule::Exact, 1}}},
      {"an empty row ruled along 70 %",
       [] {
         TableObject t = grid({70, 30}, {20});
         rule_top(t, 0);
         return t;
       },
       {{Rule::AtLeast, 12}}},
      {"OCR text",
       [] {
         TableObject t = filled({50}, {20});
         first_span(t, 0).is_ocr = true;
         return t;
       },
       {{Rule::AtLeast, 5}}},
      {"text after a tab",
       [] {
         TableObject t = filled({50}, {20});
         first_span(t, 0).tab_count = 1;
         return t;
       },
       {{Rule::AtLeast, 11}}},
      {"a plan of another family",
       [] {
         TableObject t = filled({50}, {20});
         first_span(t, 0).font_plan.measured_family = "Times New Roman";
         return t;
       },
       {{Rule::AtLeast, 9}}},
      {"spacing as a multiple",
       [] {
         TableObject t = filled({50}, {20});
         t.cell_texts[0][0].line_spacing_type = nimbel::common::TextLineSpacingType::kMultiple;
         return t;
       },
       {{Rule::AtLeast, 6}}},
      {"three lines in a 20 pt row",
       [] {
         TableObject t = filled({50}, {20});
         auto& text = t.cell_texts[0][0];
         // The copies keep the first line's rectangle and the text rectangle stays 12 pt high, so
         // the excess lies in the number of lines: 3 x 12 = 36 pt against 20.
         text.lines.resize(3, text.lines[0]);
         return t;
       },
       {{Rule::AtLeast, 11}}},
      {"the earlier cell names the reason",
       [] {
         TableObject t = filled({50, 50}, {20});
         // Each fault alone would make the row growable, with reason 5 for the first cell and 11
         // for the second; a row reports one reason.
         first_span(t, 0).is_ocr = true;
         first_span(t, 1).tab_count = 1;
         return t;
       },
       {{Rule::AtLeast, 5}}},
      {"a run turned a quarter fits the row's height",
       [] {
         TableObject t = filled({50}, {40});
         // After a quarter turn the 28 pt run lies along the row's height, so it is held against
         // 40 pt here and against 20 pt in the next case.
         t.cell_texts[0][0].rotation = std::numbers::pi_v<float> / 2.0f;
         return t;
       },
       {{Rule::Exact, 0}}},
      {"a turned run longer than the row",
       [] {
         TableObject t = filled({50}, {20});
         t.cell_texts[0][0].rotation = std::numbers::pi_v<float> / 2.0f;
         return t;
       },
       {{Rule::AtLeast, 11}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decisions = resolve_docx_table_row_height_decisions(c.make());
    // Stops the case on a size mismatch, since the loop indexes the expected rows by the
    // decisions' count.
    ASSERT_EQ(decisions.size(), c.rows.size());
    for (std::size_t r = 0; r < decisions.size(); ++r) {
      EXPECT_EQ(decisions[r].rule, c.rows[r].rule) << "row " << r;
      EXPECT_EQ(decisions[r].reason, c.rows[r].reason) << "row " << r;
    }
  }
}

TEST(DocxTableRowHeightsTest, HeightsAreTheTablesOwn) {
  EXPECT_TRUE(resolve_docx_table_row_height_decisions(TableObject{}).empty());
  TableObject zero = filled({50}, {20, 20});
  // Changed after the cells were built, so their boxes are still 20 pt high; the expected 0 shows
  // that the height comes from height_of_rows.
  zero.height_of_rows[1] = 0;
  const auto decisions = resolve_docx_table_row_height_decisions(zero);
  ASSERT_EQ(decisions.size(), 2u);
  EXPECT_EQ(decisions[0].height_pt, 20);
  EXPECT_EQ(decisions[1].height_pt, 0);
  EXPECT_EQ(decisions[1].reason, 2);
}

TEST(DocxTableRowHeightsTest, TheWrittenHeightLeavesRoomForTheBottomBorder) {
  struct Case {
    const char* name;
    CellBorderStyle style;
    double width;
    std::int32_t twips;
  };
  // Twips are twentieths of a point: 1.5 pt are 30, and 300 - 30 = 270. A border of style none
  // takes nothing off, even with a width set.
  const Case cases[] = {
      {"a 1.5 pt border", CellBorderStyle::kSingle, 1.5, 270},
      {"a none border", CellBorderStyle::kNone, 1.5, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    razizov::model::Table table(2, 1);
    for (auto& row : table.rows) {
      for (auto& cell : row.cells) cell.bottomBorder = razizov::model::Table::make_border(c.style, c.width, "000000");
    }
    EXPECT_EQ(resolve_docx_table_serialized_row_height_twips(table, 0, 300), c.twips);
  }
  // Without cell borders the table's inside rule applies, and a height below 1 becomes 0.
  razizov::model::Table plain(2, 1);
  plain.insideHBorder = razizov::model::Table::make_border(CellBorderStyle::kSingle, 1.0, "000000");
  EXPECT_EQ(resolve_docx_table_serialized_row_height_twips(plain, 0, 300), 280);
  // The 1 pt rule takes all 20 twips, leaving 0.
  EXPECT_EQ(resolve_docx_table_serialized_row_height_twips(plain, 0, 20), 0);
}

TEST(DocxTableCellFitTest, PlanWidthsCountSpacingPositionsByCluster) {
  TableObject table = filled({50}, {20});
  // A copy that the steps below change one after another, so each expected width builds on the
  // earlier settings.
  TextSpan span = first_span(table, 0);
  EXPECT_DOUBLE_EQ(target_span_width(span), 28.0);
  span.font_plan.spacing_twips = 10;  // half a point at each of the four clusters
  EXPECT_DOUBLE_EQ(target_span_width(span), 30.0);
  // The pair now counts once, while the outer glyphs, left at the default group, count one each:
  // 28 + 3 x 0.5 = 29.5.
  span.chars[1].char_group = span.chars[2].char_group = 5;  // one cluster of two glyphs
  EXPECT_DOUBLE_EQ(target_span_width(span), 29.5);
  // With spacing set in the span's own style, the plan's spacing is no longer added and the bare
  // advance remains.
  span.style.has_char_spacing = true;
  EXPECT_DOUBLE_EQ(target_span_width(span), 28.0);
  span.font_plan.harfbuzz_advance = 0.0f;
  EXPECT_DOUBLE_EQ(target_span_width(span), 0.0);
}

}  // namespace
}  // namespace morvent::conversion::docx
