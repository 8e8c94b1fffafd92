/*
 * Checks how DocxMaker turns a TableObject into a Word table: merged cells, borders, fills, sizes
 * and cell text, and when it writes paragraphs instead. Most tests alter a grid_table(), call
 * make_table and read the model back from maker.document(); those about pictures, frames or XML
 * save whole pages. The record lists table_cells, cell_texts and row_borders run in parallel, so a
 * test that adds to one must keep the others in step. Record positions count from 1 and sizes are
 * in points, while Word rows and cells count from 0 and lengths are in twips, 20 to the point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/tables/table_parser.h"
#include "docx/maker/docx_maker.h"
#include "docx/maker/docx_table_borders.h"
#include "docx/model/table.h"
#include "docx_maker_test_support.h"
#include "docx_table_test_support.h"
#include "saved_docx_support.h"

namespace morvent::conversion::docx::testing {
namespace {

using nimbel::common::BorderInfo;
using nimbel::common::CellBorderInfo;
using nimbel::common::CellBorderStyle;
using nimbel::common::Color;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using razizov::model::BlockKind;
using razizov::model::CellVMerge;
using razizov::model::Table;
using razizov::model::TableCell;

// The Word tables of the document body.
std::vector<const Table*> body_tables(const razizov::model::Doc& doc) {
  // The pointers refer to blocks owned by the document, so they can be used only while the maker
  // that holds it is alive. The kind is checked before the cast because the block list mixes
  // paragraphs and tables.
  std::vector<const Table*> tables;
  for (const auto& block : doc.blocks) {
    if (block->kind() == BlockKind::kTable) tables.push_back(static_cast<const Table*>(block.get()));
  }
  return tables;
}

// Joins the paragraphs without a separator, so "r1c1" and "second" in one cell read as
// "r1c1second".
std::string cell_text_of(const TableCell& cell) {
  std::string text;
  for (const auto& block : cell.blocks) {
    if (block->kind() == BlockKind::kParagraph) text += static_cast<const razizov::model::Paragraph&>(*block).getText();
  }
  return text;
}

// The filler paragraph the maker writes where a paragraph has to stand but nothing should show: no
// content, an exact line height of 1 and no space around it.
bool is_spacer(const razizov::model::Paragraph& p) {
  return p.inlines.empty() && p.style.line == 1 && p.style.lineRule == "exact" && p.style.spacingBefore == 0 &&
         p.style.spacingAfter == 0;
}

BorderInfo line(float width, Color colour, CellBorderStyle style = CellBorderStyle::kSingle) {
  BorderInfo info;
  info.width = width;
  info.color = colour;
  info.style = style;
  return info;
}

// Records of a 4x3 grid: one spanning rows 2-4 and columns 1-2, the others single positions.
TableObject spanning_table() {
  TableObject table = grid_table(4, 3);
  // Both lists are emptied together, since a text belongs to the record with the same index.
  table.table_cells.clear();
  table.cell_texts.clear();
  // Takes first and last row, then first and last column, both ends included. Columns are 50 pt
  // wide and rows 20 pt high from (72, 100), so "big" with rows 2-4 and columns 1-2 gets the box
  // from (72, 120) to (172, 180).
  const auto add = [&table](int r0, int r1, int c0, int c1, const std::string& text) {
    const Rect box{72.0f + (c0 - 1) * 50, 100.0f + (r0 - 1) * 20, 72.0f + c1 * 50, 100.0f + r1 * 20};
    table.table_cells.push_back({{r0, r1, c0, c1}, box});
    table.cell_texts.push_back({cell_text(text, {box.left + 2, box.top + 2, box.left + 20, box.top + 12})});
  };
  add(1, 1, 1, 1, "a");
  add(1, 1, 2, 2, "b");
  add(1, 1, 3, 3, "c");
  // This is the record at index 3, the one that the border test below addresses in row_borders.
  add(2, 4, 1, 2, "big");
  add(2, 2, 3, 3, "d");
  add(3, 3, 3, 3, "e");
  add(4, 4, 3, 3, "f");
  return table;
}

TEST(DocxMakerTablesTest, ARecordSpanningRowsTwoToFourAndColumnsOneToTwoIsOneWordCell) {
  TableObject table = spanning_table();
  DocxMaker maker;
  maker.make_table(&table);
  const auto tables = body_tables(maker.document());
  ASSERT_EQ(tables.size(), 1u);
  const Table& word = *tables[0];
  // Row 2, column 1 of the record is rows[1].cells[0] here.
  const TableCell& root = word.rows[1].cells[0];
  EXPECT_EQ(root.colSpan, 2);
  EXPECT_EQ(root.vMerge, CellVMerge::Restart);
  EXPECT_EQ(cell_text_of(root), "big");
  for (int r = 1; r <= 3; ++r) {
    // The second column of the span is taken up by colSpan in all three rows, while the first
    // column carries the vertical merge down through rows 3 and 4.
    EXPECT_TRUE(word.rows[r].cells[1].covered) << "row " << r;
    if (r > 1) {
      EXPECT_EQ(word.rows[r].cells[0].vMerge, CellVMerge::Continue) << "row " << r;
    }
  }
  EXPECT_EQ(cell_text_of(word.rows[3].cells[2]), "f");
  // The body goes on with a spacer paragraph after the table.
  ASSERT_EQ(maker.document().blocks.size(), 2u);
  EXPECT_TRUE(is_spacer(static_cast<const razizov::model::Paragraph&>(*maker.document().blocks[1])));
}

TEST(DocxMakerTablesTest, ARecordStartingInsideASpanStopsItsColumnAndTheHorizontalMerge) {
  TableObject table = spanning_table();
  // The new record takes row 4, column 2, which lies inside the area of "big". An empty text list
  // goes with it to keep the lists equal in length.
  table.table_cells.push_back({{4, 4, 2, 2}, Rect{122, 160, 172, 180}});
  table.cell_texts.push_back({});
  DocxMaker maker;
  maker.make_table(&table);
  const Table& word = *body_tables(maker.document()).at(0);
  // Two columns of different height cannot form one merged block. So the columns are merged each
  // on its own: the first over rows 2 to 4, the second over rows 2 and 3 only, and row 4 of the
  // second column is an ordinary cell.
  EXPECT_EQ(word.rows[1].cells[0].colSpan, 1);
  EXPECT_EQ(word.rows[1].cells[0].rowSpan, 3);
  EXPECT_EQ(word.rows[1].cells[1].rowSpan, 2);
  EXPECT_FALSE(word.rows[1].cells[1].covered);
  EXPECT_EQ(word.rows[3].cells[1].vMerge, CellVMerge::None);
}

TEST(DocxMakerTablesTest, VerticallyMergedCellsTakeTheBordersOfTheirRecord) {
  TableObject table = spanning_table();
  // There is one entry for each of the seven records, not for each of the twelve grid positions.
  table.row_borders.assign(table.table_cells.size(), CellBorderInfo{});
  table.row_borders[3].left = line(1.0f, {0, 0, 0, 255});
  table.row_borders[3].bottom = line(1.0f, {0, 0, 255, 255});
  DocxMaker maker;
  maker.make_table(&table);
  const Table& word = *body_tables(maker.document()).at(0);
  // The continued cells in rows 3 and 4 are cells of their own in Word, so the left border of the
  // record has to be repeated on them or the line would stop after row 2.
  for (int r = 2; r <= 3; ++r) {
    EXPECT_EQ(word.rows[r].cells[0].leftBorder.style, CellBorderStyle::kSingle) << "row " << r;
  }
  // The restarted cell holds text and a bottom border but no top: it takes the bottom one.
  const TableCell& root = word.rows[1].cells[0];
  EXPECT_EQ(root.topBorder.style, CellBorderStyle::kSingle);
  EXPECT_EQ(root.topBorder.color, "0000ff");
}

TEST(DocxMakerTablesTest, CellParagraphsGetTheTabStopsOfTheirLines) {
  TableObject table = grid_table(1, 1);
  // Marks are in points: 36 x 20 = 720 and 90.5 x 20 = 1810 twips.
  table.cell_texts[0].front().lines.front().marks = {36.0f, 90.5f};
  // A second text object in the same cell becomes a second paragraph. It has no marks, and the
  // stops checked below belong to the first one.
  table.cell_texts[0].push_back(cell_text("second", {74, 104, 100, 116}));
  DocxMaker maker;
  maker.make_table(&table);
  const TableCell& cell = body_tables(maker.document()).at(0)->rows[0].cells[0];
  ASSERT_EQ(cell.blocks.size(), 2u);
  const auto& first = static_cast<const razizov::model::Paragraph&>(*cell.blocks[0]);
  ASSERT_EQ(first.style.tabStops.size(), 2u);
  EXPECT_EQ(first.style.tabStops[0].position, 720);
  EXPECT_EQ(first.style.tabStops[1].position, 1810);
  EXPECT_EQ(first.style.tabStops[1].alignment, "left");
  EXPECT_EQ(cell_text_of(cell), "r1c1second");
}

TEST(DocxMakerTablesTest, BorderWidthsRoundToQuarterPointsAndColoursBlendOverTheFill) {
  struct Case {
    const char* name;
    float width;
    Color colour;
    Color fill;
    double written_width;
    const char* written_colour;
  };
  // Widths go to the nearest quarter point but not below 0.5: 0.2 would round to 0.25 and is
  // raised, 0.6 is nearer to 0.5 than to 0.75, and 1.13 / 0.25 = 4.52 rounds to 5 quarters, or
  // 1.25.
  const Case cases[] = {
      {"0.2 pt", 0.2f, {0, 0, 0, 255}, {255, 255, 255, 255}, 0.5, "000000"},
      {"0.6 pt", 0.6f, {0, 0, 0, 255}, {255, 255, 255, 255}, 0.5, "000000"},
      {"0.9 pt", 0.9f, {0, 0, 0, 255}, {255, 255, 255, 255}, 1.0, "000000"},
      {"1.13 pt", 1.13f, {0, 0, 0, 255}, {255, 255, 255, 255}, 1.25, "000000"},
      // (255 x 128 + 255 x 127 + 127) / 255 = 255; (0 x 128 + 255 x 127 + 127) / 255 = 127.
      {"half-transparent red over white", 1.0f, {255, 0, 0, 128}, {255, 255, 255, 255}, 1.0, "ff7f7f"},
  };
  for (const Case& c : cases) {
    const auto border = DocxTableBorders::word_border(line(c.width, c.colour), c.fill);
    EXPECT_DOUBLE_EQ(border.width, c.written_width) << c.name;
    EXPECT_EQ(border.color, c.written_colour) << c.name;
    EXPECT_TRUE(border.enabled) << c.name;
  }
}

TEST(DocxMakerTablesTest, CellFillsAndRecordBorders) {
  TableObject table = grid_table(1, 2);
  // The second colour has alpha 0. It must leave the fill unset rather than write its hidden RGB
  // value.
  table.cell_colors = {{170, 187, 204, 255}, {10, 20, 30, 0}};
  CellBorderInfo red_top;
  // Green and blue of the blended border follow the same sum as red: (187 x 127 + 127) / 255 = 93
  // (5d) and (204 x 127 + 127) / 255 = 102 (66). The 0.2 pt width is again raised to 0.5.
  red_top.top = line(0.2f, {255, 0, 0, 128});
  table.row_borders = {red_top, CellBorderInfo{}};
  DocxMaker maker;
  maker.make_table(&table);
  const Table& word = *body_tables(maker.document()).at(0);
  const TableCell& first = word.rows[0].cells[0];
  const TableCell& second = word.rows[0].cells[1];
  EXPECT_EQ(first.fillColor, "aabbcc");
  EXPECT_FALSE(second.fillColor.has_value());
  // The red top blends over the cell's own fill: (255 x 128 + 170 x 127 + 127) / 255 = 213 (d5).
  EXPECT_EQ(first.topBorder.color, "d55d66");
  EXPECT_DOUBLE_EQ(first.topBorder.width, 0.5);
  EXPECT_EQ(first.bottomBorder.style, CellBorderStyle::kNone);
  // Enabled together with kNone stands for a border that is explicitly none, which is not the same
  // as a side left unset.
  EXPECT_TRUE(first.bottomBorder.enabled);
  // 50 pt x 20 = 1000 twips; "dxa" is Word's name for that unit.
  EXPECT_EQ(first.width, (razizov::model::TypedLength{1000, "dxa"}));
}

TEST(DocxMakerTablesTest, ATableWithoutCellRecordsStillGetsItsGridAndASpacerInEveryCell) {
  TableObject table = grid_table(2, 2);
  table.table_cells.clear();
  table.cell_texts.clear();
  // Without records the sizes can come only from these lists: 50 and 60 pt give grid columns of
  // 1000 and 1200 twips, and the indent of 5 pt gives 100.
  table.width_of_cols = {50, 60};
  table.height_of_rows = {20, 0};
  table.left_indent = 5.0f;
  DocxMaker maker;
  maker.make_table(&table);
  const Table& word = *body_tables(maker.document()).at(0);
  EXPECT_EQ(word.gridColumnWidths, (std::vector<std::int32_t>{1000, 1200}));
  EXPECT_EQ(word.leftIndent, (razizov::model::TypedLength{100, "dxa"}));
  EXPECT_EQ(word.cellMarginLeft, (razizov::model::TypedLength{0, "dxa"}));
  EXPECT_EQ(word.cellMarginRight, (razizov::model::TypedLength{0, "dxa"}));
  EXPECT_EQ(word.topBorder.style, CellBorderStyle::kNone);
  EXPECT_EQ(word.leftBorder.style, CellBorderStyle::kNone);
  // A Word cell must contain at least one paragraph, so empty cells get the spacer, which takes up
  // hardly any height.
  for (const auto& row : word.rows) {
    for (const auto& cell : row.cells) {
      ASSERT_EQ(cell.blocks.size(), 1u);
      EXPECT_TRUE(is_spacer(static_cast<const razizov::model::Paragraph&>(*cell.blocks[0])));
    }
  }
  // 20 pt = 400 twips less the 0.5 pt inside rule the row's cells leave to the table; a row of
  // 0 pt has no height.
  EXPECT_EQ(word.rows[0].height, 390);
  // "atLeast" lets a row grow when its text needs more room than the source row had.
  EXPECT_EQ(word.rows[0].heightRule, "atLeast");
  EXPECT_FALSE(word.rows[1].height.has_value());
}

TEST(DocxMakerTablesTest, RowHeightsLoseTheWidestVisibleBottomBorder) {
  TableObject table = grid_table(1, 2);
  CellBorderInfo thick;
  thick.bottom = line(1.13f, {0, 0, 0, 255});  // written 1.25 pt = 25 twips
  CellBorderInfo thin;
  thin.bottom = line(0.5f, {0, 0, 0, 255});
  // The thick border belongs to the second cell, so a height worked out from the first cell alone
  // would come out wrong.
  table.row_borders = {thin, thick};
  DocxMaker maker;
  maker.make_table(&table);
  // The row is 20 pt = 400 twips high, less 25 for the thick border. The thin border's 10 twips
  // are not taken off as well, which would give 365.
  EXPECT_EQ(body_tables(maker.document()).at(0)->rows[0].height, 375);
}

TEST(DocxMakerTablesTest, AGridWithoutAnyBorderGetsExplicitNoneBordersOnEveryShownCell) {
  TableObject table = grid_table(2, 2);
  // The default borders are all none, with one entry for each of the four cells: the grid's
  // borders are given, and none of them is drawn.
  table.col_borders.assign(4, CellBorderInfo{});
  DocxMaker maker;
  maker.make_table(&table);
  for (const auto& row : body_tables(maker.document()).at(0)->rows) {
    for (const auto& cell : row.cells) {
      // Each side must be switched on and set to none, so that the cell itself says there is no
      // line.
      for (const auto* side : {&cell.topBorder, &cell.bottomBorder, &cell.leftBorder, &cell.rightBorder}) {
        EXPECT_TRUE(side->enabled);
        EXPECT_EQ(side->style, CellBorderStyle::kNone);
      }
    }
  }
}

TEST(DocxMakerTablesTest, AnEdgeDrawnOnOneSideOnlyIsSharedByBothGridCells) {
  TableObject table = grid_table(1, 2);
  table.col_borders.assign(2, CellBorderInfo{});
  // Only the left cell knows of the line between the two; the second cell's entry stays empty
  // until make_table fills it in.
  table.col_borders[0].right = line(1.0f, {0, 0, 0, 255});
  DocxMaker maker;
  maker.make_table(&table);
  // make_table writes the shared edge into the table it was given, so the caller's object changes
  // too. The Word cells are checked after that.
  EXPECT_EQ(table.col_borders[1].left.style, CellBorderStyle::kSingle);
  const Table& word = *body_tables(maker.document()).at(0);
  EXPECT_EQ(word.rows[0].cells[0].rightBorder.style, CellBorderStyle::kSingle);
  EXPECT_EQ(word.rows[0].cells[1].leftBorder.style, CellBorderStyle::kSingle);
  EXPECT_EQ(word.rows[0].cells[1].leftBorder.color, "000000");
  // Sharing reaches only the edge where the two cells meet; the outer side of the second cell
  // stays without a line.
  EXPECT_EQ(word.rows[0].cells[1].rightBorder.style, CellBorderStyle::kNone);
}

TEST(DocxMakerTablesTest, ABorderTheSameColourAsAFillIsNotShared) {
  TableObject table = grid_table(1, 2);
  // The first cell is filled with black, the colour of the line on its right side, and the second
  // with white. In that case the line is not copied to the neighbour's left side.
  table.cell_colors = {{0, 0, 0, 255}, {255, 255, 255, 255}};
  table.col_borders.assign(2, CellBorderInfo{});
  table.col_borders[0].right = line(1.0f, {0, 0, 0, 255});
  DocxMaker maker;
  maker.make_table(&table);
  EXPECT_EQ(table.col_borders[1].left.style, CellBorderStyle::kNone);
}

TEST(DocxMakerTablesTest, TablesOutsideTheirGridOrBeyondTheBoundKeepTheirTextAsParagraphs) {
  struct Case {
    const char* name;
    TableObject table;
  };
  TableObject outside = grid_table(2, 2);
  outside.table_cells[3].first = {2, 3, 2, 2};  // down to a third row of two
  TableObject before = grid_table(2, 2);
  // Positions count from 1, so a span that starts in row 0 is outside the grid just as one that
  // runs past the last row.
  before.table_cells[0].first = {0, 1, 1, 1};
  TableObject reversed = grid_table(2, 2);
  reversed.table_cells[1].first = {1, 1, 2, 1};
  // Word allows at most 63 columns in a table, so 64 is the smallest count that has to be refused.
  TableObject wide = grid_table(1, 64);
  const Case cases[] = {{"cell below the grid", outside},
                        {"row 0", before},
                        {"last column before the first", reversed},
                        {"64 columns", wide}};
  for (const Case& c : cases) {
    // Works on a copy, because the cases are const and make_table needs a table it may change.
    TableObject table = c.table;
    DocxMaker maker;
    // A bad position must lead to the paragraph fallback and not to an exception that would end
    // the whole conversion.
    EXPECT_NO_THROW(maker.make_table(&table)) << c.name;
    EXPECT_TRUE(body_tables(maker.document()).empty()) << c.name;
    const auto names = block_names(maker.document());
    EXPECT_EQ(names.front(), "r1c1") << c.name;
    // One block for each cell text: none is lost, and no spacer is added where no table was
    // written.
    EXPECT_EQ(names.size(), table.cell_texts.size()) << c.name;
  }
}

TEST(DocxMakerTablesTest, ATableWrittenAsParagraphsKeepsItsPicturesOnce) {
  TableObject table = grid_table(2, 2);
  table.table_cells[3].first = {2, 3, 2, 2};  // outside the grid: the table is rejected
  // Builds a small grey RGB picture of 4 x 4 pixels, so the buffer needs 4 x 4 x 3 = 48 bytes. The
  // size on the page comes from the rect alone.
  const auto picture = [](Rect rect) {
    nimbel::common::ImageObject image;
    image.rect = rect;
    image.width = image.height = 4;
    image.channels = 3;
    image.pixels.assign(4 * 4 * 3, 200);
    return image;
  };
  // Cells are 50 x 20 pt from (72, 100); cell texts lie at x 2-30 and y 4-16 inside each cell.
  table.images.push_back(picture({104, 101, 120, 119}));  // in cell r1c1 beside its text
  // The text of r2c1 covers x 74 to 102 and y 124 to 136, so this picture lies wholly within it.
  // The one before it starts at x 104, just to the right of the text of r1c1.
  table.images.push_back(picture({80, 125, 100, 135}));   // over the text of cell r2c1
  table.images.push_back(picture({150, 101, 155, 105}));  // 4 pt: a mark, never written
  nimbel::common::Page page = page_with(1, {table_object(table)});
  std::vector<nimbel::common::Page> pages;
  pages.push_back(std::move(page));
  const razizov::testing::ScratchDir dir;
  DocxMaker maker;
  maker.set_pages(pages);
  ASSERT_TRUE(maker.save(dir.file("rejected.docx"), "en-US"));
  EXPECT_OOXML_VALID(dir.file("rejected.docx"));
  EXPECT_TRUE(body_tables(maker.document()).empty());
  std::vector<const razizov::model::Image*> images;
  for (const auto& block : maker.document().blocks) {
    if (block->kind() != BlockKind::kParagraph) continue;
    for (const auto& node : static_cast<const razizov::model::Paragraph&>(*block).inlines) {
      if (node->kind() == razizov::model::InlineKind::kImage) images.push_back(static_cast<const razizov::model::Image*>(node.get()));
    }
  }
  // Three pictures go in and two come out: the small mark is dropped, and neither of the others is
  // written twice.
  ASSERT_EQ(images.size(), 2u);
  // The first picture runs from x 104 to 120, which is 16 pt, at 12700 EMU to the point.
  EXPECT_EQ(images[0]->cx, 16 * 12700);
  EXPECT_TRUE(images[0]->inFrontOfText);   // a cell picture stands in front
  EXPECT_FALSE(images[1]->inFrontOfText);  // a residual picture over cell text goes behind it
}

TEST(DocxMakerTablesTest, AnEmptyGridWritesNothing) {
  for (const auto& [rows, cols] : {std::pair{0, 3}, std::pair{3, 0}}) {
    TableObject table = grid_table(rows, cols);
    // The counts are set by hand, so that make_table meets the zero whatever grid_table does with
    // it.
    table.rows = rows;
    table.cols = cols;
    DocxMaker maker;
    maker.make_table(&table);
    // Not even the spacer that normally follows a table may be written.
    EXPECT_TRUE(maker.document().blocks.empty()) << rows << "x" << cols;
  }
}

TEST(DocxMakerTablesTest, ATableInASingleColumnFatObjectFollowsASpacerInTheSharedFrame) {
  nimbel::common::FatObject fat;
  fat.rect = {72, 100, 272, 200};
  fat.group_value = 1;
  // The table is the only member of the object, so what is found in the frame beside it was added
  // by the maker.
  fat.members.push_back(table_object(grid_table(2, 2)));
  nimbel::common::Page page = page_of(1);
  page.fat_objects.push_back(std::move(fat));
  std::vector<nimbel::common::Page> pages;
  pages.push_back(std::move(page));
  const razizov::testing::ScratchDir dir;
  DocxMaker maker;
  maker.set_pages(pages);
  ASSERT_TRUE(maker.save(dir.file("fat.docx"), "en-US"));
  EXPECT_OOXML_VALID(dir.file("fat.docx"));
  // Stays null when no paragraph holds a text frame; the ASSERT after the loop then stops the test
  // before the pointer is used.
  const razizov::model::TextFrame* frame = nullptr;
  for (const auto& block : maker.document().blocks) {
    if (block->kind() != BlockKind::kParagraph) continue;
    for (const auto& node : static_cast<const razizov::model::Paragraph&>(*block).inlines) {
      if (node->kind() == razizov::model::InlineKind::kTextFrame) frame = static_cast<const razizov::model::TextFrame*>(node.get());
    }
  }
  ASSERT_NE(frame, nullptr);
  // The order matters here: the spacer comes before the table, whereas in the body it comes after.
  ASSERT_EQ(frame->blocks.size(), 2u);
  EXPECT_TRUE(is_spacer(static_cast<const razizov::model::Paragraph&>(*frame->blocks[0])));
  EXPECT_EQ(frame->blocks[1]->kind(), BlockKind::kTable);
}

TEST(DocxMakerTablesTest, ASavedThreeByFourTableIsOneValidWordTable) {
  const SavedDocx docx(pages_of(page_with(1, {table_object(grid_table(3, 4))})));
  // The search covers the whole document at any depth, so a count of one also rules out a nested
  // or repeated table.
  EXPECT_EQ(docx.select("word/document.xml", "//w:tbl").size(), 1u);
  EXPECT_EQ(docx.select("word/document.xml", "//w:tbl/w:tr").size(), 3u);
  EXPECT_EQ(docx.select("word/document.xml", "//w:tbl/w:tblGrid/w:gridCol").size(), 4u);
  // XPath counts from 1, so tr[2] is the second row, and the values arrive in document order,
  // which checks the column order too.
  const auto texts = docx.values("word/document.xml", "//w:tbl/w:tr[2]/w:tc/w:p/w:r/w:t");
  EXPECT_EQ(texts, (std::vector<std::string>{"r2c1", "r2c2", "r2c3", "r2c4"}));
}

// An OCR line of a cell at 72: "ab", "cd", then "ef" after six authored spaces; glyphs 5 pt
// wide, 10 pt type, so the gap from "d" (ends at 96) to "e" (starts at 126) is 30 pt, over 2.5 em.
nimbel::common::TextLine spaced_ocr_line(float top, const void* line_key) {
  nimbel::common::TextLine line;
  // Appends one span with a glyph box for every character, blanks included, so the six leading
  // spaces of the last span take up 30 pt before its first letter.
  const auto ocr = [&](const std::string& text, float left) {
    nimbel::common::TextSpan& span = line.spans.emplace_back();
    span.text = text;
    span.style.font_size = 10.0f;
    // The key is an address used as a mark: the spans of one line share it, and the caller passes
    // a different one for each row. This code does not read what it points to.
    span.source_font = line_key;
    for (std::size_t i = 0; i < text.size(); ++i) {
      nimbel::common::Char& c = span.chars.emplace_back();
      c.code_point = static_cast<unsigned char>(text[i]);
      const float x = left + 5.0f * static_cast<float>(i);
      c.box = {x, top, x + 5.0f, top + 10.0f};
      c.origin = {x, top + 10.0f};
    }
    span.char_count = static_cast<int32_t>(text.size());
    span.rect = {left, top, left + 5.0f * static_cast<float>(text.size()), top + 10.0f};
    // The line's box grows with each span. The caller copies it as the paragraph's box, so it has
    // to be complete by then.
    line.rect.union_rect(span.rect, false);
  };
  // "ab" ends at 86, where "cd" starts, so there is no gap between them and they can be read as
  // one word.
  ocr("ab", 76);
  ocr("cd", 86);
  ocr("      ef", 96);
  return line;
}

// OCR body cells of one column whose third span starts at one x after authored spaces: after
// the Word cell layout each body cell paragraph holds "abcd", a tab, "ef", with a stop at "ef".
TEST(DocxMakerTablesTest, ColumnTabsOfOcrCellsReachTheWordCells) {
  TableObject table = grid_table(4, 1);
  // The single column is widened from 50 to 100 pt. The table, each record and each merged rect
  // get the same right edge of 172, so that they still agree.
  table.width_of_cols = {100};
  table.rect.right = 172;
  for (std::size_t r = 0; r < 4; ++r) {
    // Bound by reference, so the new right edge is stored in the table and the address of position
    // differs from row to row.
    auto& [position, box] = table.table_cells[r];
    box.right = 172;
    table.merged_rects[r].right = 172;
    nimbel::common::TextObject paragraph;
    paragraph.lines.push_back(spaced_ocr_line(box.top + 5.0f, &position));
    paragraph.rect = paragraph.lines[0].rect;
    table.cell_texts[r] = {paragraph};
  }
  // This step prepares the column tabs that the Word cells are checked for. It has to run once the
  // OCR lines are in the cells and before the table is put on its page.
  morvent::core::TableParser::process_layout({72, 72, 540, 770}, 72, nimbel::common::ConvertType::kDocx, &table);
  const SavedDocx docx(pages_of(page_with(1, {table_object(table)})));
  // Starts at row 2, as only the body rows are expected to get the tab.
  for (int row = 2; row <= 4; ++row) {
    const std::string paragraph = "//w:tbl/w:tr[" + std::to_string(row) + "]/w:tc/w:p";
    EXPECT_EQ(docx.values("word/document.xml", paragraph + "/w:r/w:t"), (std::vector<std::string>{"abcd", "ef"}))
        << row;
    // The tab must be in the second run, the one with "ef", so that it stands between the two
    // texts.
    EXPECT_EQ(docx.select("word/document.xml", paragraph + "/w:r[2]/w:tab").size(), 1u) << row;
    // "ef" at 126 in a cell whose shrunken box starts at 73: a stop 53 pt (1060 twips) in.
    EXPECT_EQ(docx.values("word/document.xml", paragraph + "/w:pPr/w:tabs/w:tab/@w:pos"),
              (std::vector<std::string>{"1060"}))
        << row;
  }
}

}  // namespace
}  // namespace morvent::conversion::docx::testing
