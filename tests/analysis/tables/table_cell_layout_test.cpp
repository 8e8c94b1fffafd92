// Layout of table cells for output: placement, shrunken cell boxes, reading order, edge
// alignment and the column alignment vote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/tables/table_builders.h"
#include "analysis/tables/table_parser.h"

namespace {

using morvent::core::TableParser;
using morvent::testing::grid_table;
using morvent::testing::text_span;
using nimbel::common::AlignmentType;
using nimbel::common::ConvertType;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextObject;

TextObject one_line(const std::string& text, const Rect& box) {
  TextObject paragraph;
  paragraph.rect = box;
  auto& line = paragraph.lines.emplace_back();
  line.rect = box;
  line.spans.push_back(text_span(text, box));
  return paragraph;
}

const Rect kContainer{72, 72, 540, 770};

TEST(TableCellLayoutTest, TablePlacementAndShrunkenCellBoxes) {
  TableObject table = grid_table({100, 200, 300, 240}, 2, 1);
  table.cell_texts.resize(2);
  TableParser::process_layout(kContainer, 150, ConvertType::kDocx, &table);
  EXPECT_FLOAT_EQ(table.space_before, 50.0f);
  EXPECT_FLOAT_EQ(table.left_indent, 28.0f);
  EXPECT_EQ(table.table_cells[0].second, (Rect{101, 201, 299, 219}));
  EXPECT_EQ(table.table_cells[1].second, (Rect{101, 221, 299, 239}));

  TableObject empty = grid_table({100, 200, 300, 240}, 2, 1);
  empty.table_cells.clear();
  TableParser::process_layout(kContainer, 250, ConvertType::kDocx, &empty);
  EXPECT_FLOAT_EQ(empty.space_before, 0.0f);  // never negative
  EXPECT_FLOAT_EQ(empty.left_indent, 28.0f);
}

TEST(TableCellLayoutTest, ParagraphsAreSortedIntoReadingOrder) {
  TableObject table = grid_table({100, 100, 300, 160}, 1, 1);
  table.cell_texts = {{one_line("second", {110, 130, 170, 140}), TextObject{}, one_line("first", {110, 110, 160, 120})}};
  TableParser::process_layout(kContainer, 0, ConvertType::kDocx, &table);
  const std::vector<TextObject>& cell = table.cell_texts[0];
  ASSERT_EQ(cell.size(), 3u);
  EXPECT_EQ(cell[0].get_text(false), "first");
  EXPECT_EQ(cell[1].get_text(false), "second");
  EXPECT_TRUE(cell[2].lines.empty());  // no box: last
}

TEST(TableCellLayoutTest, OneRowParagraphAtTheRightEdgeBecomesRightAligned) {
  TableObject table = grid_table({100, 100, 300, 130}, 1, 1);
  table.cell_texts = {{one_line("1234.00", {240, 110, 297, 120})}};
  TableParser::process_layout(kContainer, 0, ConvertType::kDocx, &table);
  const TextObject& paragraph = table.cell_texts[0][0];
  EXPECT_EQ(paragraph.horizontal_alignment, AlignmentType::kRight);
  EXPECT_FLOAT_EQ(paragraph.right_indent, 2.0f);  // against the shrunken box's right at 299
  EXPECT_FLOAT_EQ(paragraph.left_indent, 139.0f);
}

// A header row and four body cells in one column: `right` of the body cells hold a number at
// the right edge, the others a word at the left edge.
TableObject column_of_cells(int right) {
  TableObject table = grid_table({100, 100, 300, 200}, 5, 1);
  table.cell_texts.resize(5);
  table.cell_texts[0] = {one_line("Amount", {250, 105, 297, 115})};
  for (int r = 1; r < 5; ++r) {
    const float top = 100.0f + 20.0f * static_cast<float>(r) + 5.0f;
    table.cell_texts[static_cast<std::size_t>(r)] = {
        r <= right ? one_line("12.50", {262, top, 297, top + 10}) : one_line("none", {103, top, 135, top + 10})};
  }
  return table;
}

TEST(TableCellLayoutTest, ColumnVoteAppliesAClearMajorityOnly) {
  TableObject majority = column_of_cells(3);
  TableParser::process_layout(kContainer, 0, ConvertType::kDocx, &majority);
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(majority.cell_texts[i][0].horizontal_alignment, AlignmentType::kRight) << "3:1 cell " << i;
  }

  TableObject tie = column_of_cells(2);
  TableParser::process_layout(kContainer, 0, ConvertType::kDocx, &tie);
  EXPECT_EQ(tie.cell_texts[1][0].horizontal_alignment, AlignmentType::kRight) << "2:2";
  EXPECT_NE(tie.cell_texts[3][0].horizontal_alignment, AlignmentType::kRight) << "2:2";
  EXPECT_NE(tie.cell_texts[4][0].horizontal_alignment, AlignmentType::kRight) << "2:2";
  for (std::size_t i : {3u, 4u}) {
    const TextObject& left = tie.cell_texts[i][0];
    EXPECT_FLOAT_EQ(left.left_indent, 2.0f) << i;  // 103 against the shrunken left at 101
    if (left.horizontal_alignment != AlignmentType::kCenter) {
      EXPECT_FLOAT_EQ(left.right_indent, 0.0f) << i;
    }
  }
}

// A cell whose only paragraph is kept out of the vote takes no part: the 2:2 tie becomes 2:1.
TEST(TableCellLayoutTest, ParagraphsKeptOutOfTheVoteDoNotCount) {
  TableObject table = column_of_cells(2);
  table.cell_texts[4][0].vote_excluded = 1;
  TableParser::process_layout(kContainer, 0, ConvertType::kDocx, &table);
  EXPECT_EQ(table.cell_texts[3][0].horizontal_alignment, AlignmentType::kRight);
  EXPECT_NE(table.cell_texts[4][0].horizontal_alignment, AlignmentType::kRight) << "not in the vote's cells";

  // A kept-out right-edge paragraph beside "none" does not stop that cell from voting left, so
  // the cell is among the vote's cells and takes the winner.
  TableObject mixed = column_of_cells(2);
  TextObject aside = one_line("x", {285, 165, 297, 175});
  aside.vote_excluded = 1;
  mixed.cell_texts[3].push_back(aside);
  mixed.cell_texts[4][0].vote_excluded = 1;
  TableParser::process_layout(kContainer, 0, ConvertType::kDocx, &mixed);
  ASSERT_EQ(mixed.cell_texts[3].size(), 2u);
  EXPECT_EQ(mixed.cell_texts[3][0].get_text(false), "none");
  EXPECT_EQ(mixed.cell_texts[3][0].horizontal_alignment, AlignmentType::kRight);
}

// `lines` lines of 12 pt text, from the source document unless `ocr`.
TextObject text_lines(int lines, bool ocr) {
  TextObject paragraph;
  for (int i = 0; i < lines; ++i) {
    const Rect box{110, 100.0f + 12.0f * static_cast<float>(i), 160, 112.0f + 12.0f * static_cast<float>(i)};
    auto& line = paragraph.lines.emplace_back();
    line.rect = box;
    line.spans.push_back(text_span("text", box));
    line.spans.back().style.font_size = 12.0f;
    line.spans.back().max_font_value = 12.0f;
    line.spans.back().is_ocr = ocr;
  }
  paragraph.rect = {110, 100, 160, 100.0f + 12.0f * static_cast<float>(lines)};
  paragraph.line_spacing_type = nimbel::common::TextLineSpacingType::kExact;
  paragraph.line_spacing = 12.0f;
  return paragraph;
}

TEST(CellFontFitTest, SourceTextShrinksToTheWordLinesTheCellHolds) {
  struct Case {
    const char* name;
    float cell_height;
    bool ocr;
    float size;
  };
  const Case cases[] = {{"two lines in 20 pt", 20.0f, false, 10.0f},
                        {"two lines in 30 pt", 30.0f, false, 12.0f},
                        {"OCR text", 20.0f, true, 12.0f}};
  for (const Case& c : cases) {
    TextObject paragraph = text_lines(2, c.ocr);
    TableParser::fit_docx_cell_text_font_size({100, 100, 200, 100 + c.cell_height}, &paragraph);
    for (const auto& line : paragraph.lines) {
      EXPECT_FLOAT_EQ(line.spans[0].style.font_size, c.size) << c.name;
      EXPECT_FLOAT_EQ(line.spans[0].max_font_value, c.size) << c.name;  // the glyph size scales along
    }
  }
}

TEST(CellFontFitTest, TableCellFitsOnItsGridColumns) {
  // Two columns 50 and 70 pt wide; the second column's stored box has lost its width.
  TableObject table = grid_table({100, 100, 220, 140}, 2, 2);
  table.width_of_cols = {50, 70};
  table.cell_texts.resize(4);
  table.table_cells[1].second = {150, 100, 150, 120};
  table.cell_texts[1] = {text_lines(1, false), text_lines(1, false)};
  TableParser::fit_docx_table_cell_text(table, 1);
  // One-row cell, box 150..220 x 20 pt: 2 x 12 pt together are scaled by 20/24.
  EXPECT_FLOAT_EQ(table.cell_texts[1][0].lines[0].spans[0].style.font_size, 10.0f);

  // A cell two rows high fits each paragraph alone: 12 pt lines fit 20 pt.
  table.table_cells[0] = {{1, 2, 1, 1}, {100, 100, 150, 120}};
  table.cell_texts[0] = {text_lines(1, false), text_lines(1, false)};
  TableParser::fit_docx_table_cell_text(table, 0);
  EXPECT_FLOAT_EQ(table.cell_texts[0][1].lines[0].spans[0].style.font_size, 12.0f);
}

TEST(CellFontFitTest, ParagraphsOfOneCellShrinkTogether) {
  std::vector<TextObject> paragraphs{text_lines(1, false), text_lines(1, false)};
  paragraphs[0].lines[0].spans[0].font_plan.present = true;
  paragraphs[0].lines[0].spans[0].font_plan.ascent = 9.0f;
  TableParser::fit_docx_cell_text_font_sizes({100, 100, 200, 120}, &paragraphs);
  // Each fits alone (12 <= 20); together 2 x 12 pt exceed 20 pt: scaled by 20/24.
  EXPECT_FLOAT_EQ(paragraphs[0].lines[0].spans[0].style.font_size, 10.0f);
  EXPECT_FLOAT_EQ(paragraphs[1].lines[0].spans[0].style.font_size, 10.0f);
  EXPECT_FLOAT_EQ(paragraphs[0].lines[0].spans[0].font_plan.ascent, 0.0f);  // measured again later

  std::vector<TextObject> roomy{text_lines(1, false), text_lines(1, false)};
  TableParser::fit_docx_cell_text_font_sizes({100, 100, 200, 130}, &roomy);
  EXPECT_FLOAT_EQ(roomy[1].lines[0].spans[0].style.font_size, 12.0f);
}

}  // namespace
