/*
 * Converts whole pages with visual layout on, saves the workbook and reads the cells back from its
 * zipped XML parts. The tests cover several pages stacked on one sheet, a page mixing paragraphs
 * with a table, and a table of ten thousand tiny cells. In each, the pages are added in order and
 * the document is saved before anything is read. Expected cell references follow from row counts,
 * so a change in how rows are bounded shows up as shifted references.
 */
#include <gtest/gtest.h>

#include "../../api/scratch_folder.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/zip_reader.h"
#include "morvent/error_code.h"
#include "sheet_test_support.h"
#include "writers/spreadsheet/xlsx_converter.h"

namespace morvent::conversion::xlsx {
namespace {

using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

// The tests use mode 1 for a sheet per page and mode 2 for one sheet holding the whole document.
base::InternalConvertOptions visual_options(int sheet_mode) {
  base::InternalConvertOptions options{};
  options.sheet_mode = sheet_mode;
  options.sheet_visual_layout = true;
  return options;
}

// A page of `count` two-line paragraphs 40 pt apart from `top`. Each paragraph's first line
// box bounds one row above and below it, so the page has 2 x count rows when the first one
// starts at the page top and one more otherwise.
Page paragraph_page(int number, int count, float top, const std::string& name) {
  std::vector<PageObject> objects;
  for (int k = 0; k < count; ++k) {
    const float y = top + 40.0f * static_cast<float>(k);
    objects.push_back(morvent::testing::text_page_object(
        std::vector<std::string>{name + std::to_string(k), "more"}, Rect{0, y, 300, y + 10}));
  }
  return morvent::testing::page_of(number, {std::move(objects)});
}

// The string cells of the first sheet, as "ref=text".
std::map<std::string, std::string> first_sheet_cells(const std::string& path) {
  auto parts = fixtures::zip_entries(path);
  return morvent::testing::string_cells(parts["xl/worksheets/sheet1.xml"],
                                        morvent::testing::shared_strings(parts["xl/sharedStrings.xml"]));
}

bool starts_with(const std::map<std::string, std::string>& cells, const std::string& ref,
                 const std::string& text) {
  const auto cell = cells.find(ref);
  // Compares only the beginning, because a paragraph's second line, "more", shares the cell with
  // the first.
  return cell != cells.end() && cell->second.rfind(text, 0) == 0;
}

TEST(VisualPageTest, OneSheetDocumentStartsEachPageTwoRowsBelowTheLast) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("document.xlsx");
  {
    // The converter lives in its own block, so it is destroyed before the workbook is opened for
    // reading.
    morvent::testing::PageConverter<Xlsx> converter(scratch.file("in.pdf"), "", path, visual_options(2));
    converter.add_page(paragraph_page(1, 5, 0, "first"));    // 10 rows: sheet rows 0 to 9
    converter.add_page(paragraph_page(2, 6, 0, "second"));   // 12 rows from 10 + 2
    converter.add_page(paragraph_page(3, 2, 20, "third"));   // 5 rows from 12 + 12 + 2
    ASSERT_EQ(converter.save_document(), base::kSuccess);
  }
  const auto cells = first_sheet_cells(path);
  EXPECT_TRUE(starts_with(cells, "A1", "first0"));
  // Page one fills rows 0 to 9 and two rows stay free, so page two starts at row 12 counted from
  // zero, which is A13 in the sheet's own numbering from one.
  EXPECT_TRUE(starts_with(cells, "A13", "second0"));
  // The third page's first paragraph lies in its second row: sheet row 26 + 1.
  EXPECT_TRUE(starts_with(cells, "A28", "third0"));
  EXPECT_TRUE(starts_with(cells, "A30", "third1"));
  // One cell for each paragraph, 5 + 6 + 2 = 13; a second line split off into its own cell would
  // raise the count.
  EXPECT_EQ(cells.size(), 13u);
  EXPECT_OOXML_VALID(path);
}

TEST(VisualPageTest, PageWithATableIsLaidOutCellByCell) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("visual.xlsx");
  {
    morvent::testing::PageConverter<Xlsx> converter(scratch.file("in.pdf"), "", path, visual_options(1));
    nimbel::common::TableObject table = morvent::testing::grid_table({{"Item", "Cost"}, {"Tea", "12"}});
    // The cells are moved by the same 50 and 100 pt that put the table's corner at (50, 100), so
    // that cell boxes and the table rectangle below agree and the table lies between the two
    // paragraphs.
    for (auto& [position, rect] : table.table_cells) {
      rect = {rect.left + 50, rect.top + 100, rect.right + 50, rect.bottom + 100};
    }
    table.rect = {50, 100, 250, 140};
    converter.add_page(morvent::testing::page_of(
        1, {{morvent::testing::text_page_object("Quarterly report", {50, 50, 200, 64}),
             morvent::testing::table_page_object(table), morvent::testing::text_page_object("Notes", {50, 200, 120, 212})}}));
    converter.add_page(morvent::testing::page_of(2, {{morvent::testing::text_page_object("Second page")}}));
    ASSERT_EQ(converter.save_document(), base::kSuccess);
  }
  auto parts = fixtures::zip_entries(path);
  EXPECT_NE(parts["xl/workbook.xml"].find("<sheet name=\"Page2\""), std::string::npos);
  std::vector<std::string> texts;
  for (const auto& [ref, text] : first_sheet_cells(path)) texts.push_back(text);
  // Sorted because the map orders cells by reference, and the test is about which texts arrive,
  // not where. The cost 12 is missing from the list since it is written as a number, which the
  // search for its value confirms.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"Cost", "Item", "Notes", "Quarterly report", "Tea"}));
  EXPECT_NE(parts["xl/worksheets/sheet1.xml"].find("<v>12</v>"), std::string::npos)
      << "the number cell";
  EXPECT_OOXML_VALID(path);
}

TEST(VisualPageTest, PageOfTenThousandTinyCellsCompletes) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("cells.xlsx");
  constexpr int kSide = 100;
  {
    morvent::testing::PageConverter<Xlsx> converter(scratch.file("in.pdf"), "", path, visual_options(1));
    nimbel::common::TableObject table;
    table.rows = kSide;
    table.cols = kSide;
    table.rect = {100, 100, 100 + 3.0f * kSide, 100 + 3.0f * kSide};
    for (int r = 0; r < kSide; ++r) {
      for (int c = 0; c < kSide; ++c) {
        const Rect cell{100 + 3.0f * c, 100 + 3.0f * r, 103 + 3.0f * c, 103 + 3.0f * r};
        // Row and column positions count from 1 and give first and last, so equal pairs mean a
        // cell without spans. The texts are pushed in step with the cells, keeping the same index
        // for both.
        table.table_cells.push_back({{r + 1, r + 1, c + 1, c + 1}, cell});
        table.cell_texts.push_back({morvent::testing::lines_text_object({"x"}, cell)});
      }
    }
    converter.add_page(morvent::testing::page_of(1, {{morvent::testing::table_page_object(table)}}));
    ASSERT_EQ(converter.save_document(), base::kSuccess);
  }
  const auto cells = first_sheet_cells(path);
  EXPECT_FALSE(cells.empty());
  // Only an upper bound, so the test does not insist on one sheet cell for each 3 pt table cell.
  // Those that are written must still hold exactly one "x".
  EXPECT_LE(cells.size(), static_cast<std::size_t>(kSide * kSide));
  // A fatal check, so a general failure reports one cell and not thousands.
  for (const auto& [ref, text] : cells) ASSERT_EQ(text, "x") << ref;
}

}  // namespace
}  // namespace morvent::conversion::xlsx
