/*
 * Checks which pictures of a table are written inside a cell, which are left over to be written
 * beside it, and how the leftover ones wrap. A one-cell table and a picture given only by its
 * rectangle feed the decision functions directly. The last test runs similar geometry through
 * DocxMaker to see the decisions land in the table and in the document model.
 */
#include <gtest/gtest.h>

#include "docx/evidence/docx_table_images.h"
#include "docx/maker/docx_maker.h"
#include "docx/maker/docx_table_test_support.h"

namespace morvent::conversion::docx::testing {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::ImageWrapType;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// One cell filling a 100 x 50 pt table (area 5000), with text near its lower right corner.
TableObject one_cell_table(Rect text_rect) {
  TableObject table;
  table.rows = 1;
  table.cols = 1;
  table.rect = {0, 0, 100, 50};
  table.table_cells.push_back({{1, 1, 1, 1}, table.rect});
  table.cell_texts.push_back({cell_text("note", text_rect)});
  return table;
}

ImageObject image_at(Rect rect) {
  ImageObject image;
  image.rect = rect;
  return image;
}

TEST(DocxTableImagesTest, WhichImagesACellHoldsAndHowTheOthersWrap) {
  constexpr Rect kText{80, 40, 95, 48};
  struct Case {
    const char* name;
    Rect image;
    Rect text;
    bool in_cell;
    bool residual;
    ImageWrapType wrap;  // of a residual image
  };
  // 70 x 50 = 3500 is exactly 70% of the table's 5000 and already too large for the cell, while 69
  // x 50 = 3450 still fits. The picture ending at x = 110 passes the cell's edge at 100 by 10 and
  // is held; at 111 it is not. The 7 pt high picture is taken by neither route.
  const Case cases[] = {
      {"7 pt high", {10, 10, 40, 17}, kText, false, false, ImageWrapType::kInFrontOfText},
      {"exactly 70% of the table", {0, 0, 70, 50}, kText, false, true, ImageWrapType::kInFrontOfText},
      {"just under 70%", {0, 0, 69, 50}, kText, true, false, ImageWrapType::kInFrontOfText},
      {"10 pt outside the cell", {100, 10, 110, 30}, kText, true, false, ImageWrapType::kInFrontOfText},
      {"11 pt outside the cell", {101, 10, 111, 30}, kText, false, true, ImageWrapType::kInFrontOfText},
      {"sharing an edge with the text", {60, 40, 80, 48}, kText, true, false, ImageWrapType::kInFrontOfText},
      {"sharing an edge with degenerate text", {60, 40, 80, 48}, {80, 40, 80, 48}, false, true,
       ImageWrapType::kBehindText},
      {"over the text", {70, 35, 90, 49}, kText, false, true, ImageWrapType::kBehindText},
  };
  for (const Case& c : cases) {
    const TableObject table = one_cell_table(c.text);
    const ImageObject image = image_at(c.image);
    EXPECT_EQ(should_emit_docx_table_image_in_cell(table, image, 0), c.in_cell) << c.name;
    // The table has a single cell, so index 1 is out of range and must hold nothing, whatever the
    // picture.
    EXPECT_FALSE(should_emit_docx_table_image_in_cell(table, image, 1)) << c.name;
    EXPECT_EQ(docx_table_image_needs_residual_emission(table, image), c.residual) << c.name;
    if (c.residual) {
      EXPECT_EQ(decide_residual_table_image_wrap(table, image), c.wrap) << c.name;
    }
  }
}

TEST(DocxTableImagesTest, ATableWithoutCellsLeavesEveryPictureBesideIt) {
  TableObject table = one_cell_table({80, 40, 95, 48});
  // With the cells gone, the picture has no cell to go into and no cell text to lie behind.
  table.table_cells.clear();
  table.cell_texts.clear();
  const ImageObject image = image_at({10, 10, 40, 40});
  EXPECT_TRUE(docx_table_image_needs_residual_emission(table, image));
  EXPECT_EQ(decide_residual_table_image_wrap(table, image), ImageWrapType::kInFrontOfText);
}

// The builder marks a cell picture in front of the text and a residual one over cell text
// behind it; the fill of a cell under such a residual picture is left out.
TEST(DocxTableImagesTest, TheTableBuilderSetsTheWrapOfThePicturesItWrites) {
  TableObject table = one_cell_table({80, 40, 95, 48});
  table.cell_colors = {{200, 200, 200, 255}};
  table.images = {image_at({10, 10, 40, 40}), image_at({70, 35, 90, 49})};
  DocxMaker maker;
  // make_table writes the chosen wraps back into the table passed by pointer, which is why the
  // checks below read the same object.
  maker.make_table(&table);
  EXPECT_EQ(table.images[0].wrap_type, ImageWrapType::kInFrontOfText);
  EXPECT_EQ(table.images[1].wrap_type, ImageWrapType::kBehindText);
  // The cast is unchecked and holds only while the table is the first block of the document.
  const auto& word = static_cast<const razizov::model::Table&>(*maker.document().blocks.front());
  EXPECT_FALSE(word.rows[0].cells[0].fillColor.has_value());
}

}  // namespace
}  // namespace morvent::conversion::docx::testing
