/*
 * Feeds small hand-built pages to the spreadsheet converter and checks the workbook parts and CSV
 * files that reach the disk. Most tests follow one path: build a PageXlsx in a scratch folder,
 * pass pages to add_page, call save_document, then read the result back as zip entries or plain
 * text. Cancelled and failing saves use the same path but look at what is left in the folder. The
 * column arrangement, the picture scale and the placing of loose images are also called directly,
 * without a save.
 */
#include "writers/spreadsheet/xlsx_converter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../api/scratch_folder.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/zip_reader.h"
#include "morvent/error_code.h"
#include "sheet_test_support.h"

namespace morvent::conversion::xlsx {
namespace {

using morvent::testing::file_text;
using morvent::testing::shared_strings;
using morvent::testing::string_cells;
using morvent::testing::grid_table;
using morvent::testing::page_of;
using morvent::testing::table_page_object;
using morvent::testing::text_page_object;
using nimbel::common::PageObject;

// The arrangement and the output folder opened to the test.
class PageXlsx : public morvent::testing::PageConverter<Xlsx> {
 public:
  using PageConverter::PageConverter;
  using Xlsx::make_multi_column;
  using Xlsx::table_col_widths;
  // Lets a test check which folder the converter settled on, which with a sub folder requested is
  // not the one passed in.
  std::string folder() const { return file_manager.get_parent_directory(); }
  // A workbook with one sheet for calling the arrangement directly.
  void open_workbook() {
    // Has to run before make_multi_column or close_workbook, since both work on this writer and a
    // directly called arrangement has no save_document to create it. The sheet is appended at once
    // so that the cells have somewhere to go.
    xlsx = std::make_unique<velxlsx::VELXlsx>(output_path);
    xlsx->AppendSheet("Sheet1");
  }
  // The package is read back after this call, so its result is asserted first; a failed close
  // would otherwise show up as puzzling missing parts.
  int close_workbook() { return xlsx->Close(); }
};

// The empty braces value-initialise the options, so a test that needs another setting, such as
// output_subdirectory, changes the returned copy. In the tests below mode 0 gives a sheet per
// table and mode 1 a sheet or CSV file per page.
base::InternalConvertOptions sheet_options(int sheet_mode, bool csv) {
  base::InternalConvertOptions options{};
  options.sheet_mode = sheet_mode;
  options.sheet_csv = csv;
  return options;
}

TEST(XlsxConverterTest, SheetPerTableStartsEveryTableAtA1OfItsOwnSheet) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("tables.xlsx");
  {
    // The inner block destroys the converter before the package is opened, so the checks see the
    // file as it stays after the converter is gone.
    PageXlsx converter(scratch.file("in.pdf"), "", path, sheet_options(0, false));
    // Page 1 has two page columns with a table in each. The paragraph shares a column with the
    // first table and must not appear in any sheet, nor push T1 down from A1.
    converter.add_page(page_of(1, {{text_page_object("dropped"), table_page_object(grid_table({{"T1", "x"}})),
                                    table_page_object(grid_table({{"T2"}, {"0042"}}))}}));
    converter.add_page(page_of(2, {{table_page_object(grid_table({{"T3", "y", "z"}}))}}));
    ASSERT_EQ(converter.save_document(), base::kSuccess);
  }
  auto parts = fixtures::zip_entries(path);
  const std::string& workbook = parts["xl/workbook.xml"];
  // Numbering runs on across pages: page 1 gives Table1 and Table2, page 2 continues with Table3.
  EXPECT_NE(workbook.find("<sheet name=\"Table1\" sheetId=\"1\""), std::string::npos) << workbook;
  EXPECT_NE(workbook.find("<sheet name=\"Table2\" sheetId=\"2\""), std::string::npos);
  EXPECT_NE(workbook.find("<sheet name=\"Table3\" sheetId=\"3\""), std::string::npos);
  EXPECT_EQ(workbook.find("Table4"), std::string::npos);
  const std::vector<std::string> strings = shared_strings(parts["xl/sharedStrings.xml"]);
  using Cells = std::map<std::string, std::string>;
  EXPECT_EQ(string_cells(parts["xl/worksheets/sheet1.xml"], strings), (Cells{{"A1", "T1"}, {"B1", "x"}}));
  EXPECT_EQ(string_cells(parts["xl/worksheets/sheet2.xml"], strings), (Cells{{"A1", "T2"}}));
  // string_cells reports A1 alone for this sheet, so 0042 is not stored as a shared string. This
  // makes sure the cell was still written and carries a style index.
  EXPECT_NE(parts["xl/worksheets/sheet2.xml"].find("<c r=\"A2\" s=\""), std::string::npos);
  EXPECT_EQ(string_cells(parts["xl/worksheets/sheet3.xml"], strings),
            (Cells{{"A1", "T3"}, {"B1", "y"}, {"C1", "z"}}));
  // Column widths of each sheet come from its own table: 100 pt + 6 pt at 1.5 px per point is
  // 159 px, written as 159 / 7 characters of 7 px in 1/256 steps: 5814 / 256.
  const std::string& third = parts["xl/worksheets/sheet3.xml"];
  // The 1/256 steps are cut down, not rounded: 159 * 256 / 7 is 5814.86, and rounding up to 5815
  // would give 22.71484375 instead.
  EXPECT_NE(third.find("<col min=\"3\" max=\"3\" width=\"22.7109375\""), std::string::npos) << third;
  // A third column here would mean that widths leak from one table's sheet into another's.
  EXPECT_EQ(parts["xl/worksheets/sheet1.xml"].find("min=\"3\""), std::string::npos) << "two columns";
  EXPECT_OOXML_VALID(path);
}

TEST(XlsxConverterTest, WithoutTablesEachPageSheetHoldsItsTextColumnBesideColumn) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("text.xlsx");
  {
    PageXlsx converter(scratch.file("in.pdf"), "", path, sheet_options(1, false));
    nimbel::common::Page first = page_of(1, {{text_page_object("a1"), text_page_object("a2"), text_page_object("a3")},
                                             {text_page_object("b1")}});
    // page_of is used here just to build a section, which is moved under the first one so that
    // page 1 has two. Its text is expected in A4 because the longest column above fills three
    // rows; counting from the shorter column B would put it in row 2, over a2.
    first.sections.push_back(page_of(1, {{text_page_object("below")}}).sections[0]);
    converter.add_page(std::move(first));
    converter.add_page(page_of(2, {{text_page_object("second")}}));
    ASSERT_EQ(converter.save_document(), base::kSuccess);
  }
  auto parts = fixtures::zip_entries(path);
  EXPECT_NE(parts["xl/workbook.xml"].find("<sheet name=\"Page2\""), std::string::npos);
  const std::vector<std::string> strings = shared_strings(parts["xl/sharedStrings.xml"]);
  using Cells = std::map<std::string, std::string>;
  EXPECT_EQ(string_cells(parts["xl/worksheets/sheet1.xml"], strings),
            (Cells{{"A1", "a1"}, {"A2", "a2"}, {"A3", "a3"}, {"B1", "b1"}, {"A4", "below"}}));
  // Row counting starts again for each page, so the second page is not placed below the four rows
  // of the first.
  EXPECT_EQ(string_cells(parts["xl/worksheets/sheet2.xml"], strings), (Cells{{"A1", "second"}}));
  EXPECT_OOXML_VALID(path);
}

TEST(XlsxConverterTest, WideTablesPushLaterColumnsRightAndWideTextMergesOverTableColumns) {
  const morvent::testing::ScratchFolder scratch;
  PageXlsx converter(scratch.file("in.pdf"), "", scratch.file("wide.xlsx"), sheet_options(1, false));
  // The arrangement is called without add_page or save_document, so the workbook is opened and
  // closed by hand around it.
  converter.open_workbook();
  // Three table columns of 100 pt count 106 pt each with the 6 pt gap.
  converter.table_col_widths = {106.0f, 106.0f, 106.0f};
  std::vector<nimbel::common::Column> columns(2);
  columns[0].objects.push_back(table_page_object(grid_table({{"t1", "t2", "t3", "t4"}})));
  columns[0].objects.push_back(text_page_object("300 wide", {0, 30, 300, 50}));
  columns[0].objects.push_back(text_page_object("400 wide", {0, 50, 400, 70}));
  columns[1].objects.push_back(text_page_object("right"));
  // The first page column takes three rows, one for the table and one for each text, while the
  // second takes one; the result matches the longer of the two.
  EXPECT_EQ(converter.make_multi_column(columns), 3);
  ASSERT_EQ(converter.close_workbook(), base::kSuccess);
  auto parts = fixtures::zip_entries(converter.output());
  const std::string& sheet = parts["xl/worksheets/sheet1.xml"];
  // Widths add up to 106, 212 and 318, so 300 pt needs three columns and merges A to C. At 400 pt
  // the three known widths are used up and the merge reaches the fourth column, D.
  EXPECT_NE(sheet.find("<mergeCell ref=\"A2:C2\"/>"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<mergeCell ref=\"A3:D3\"/>"), std::string::npos) << sheet;
  const std::vector<std::string> strings = shared_strings(parts["xl/sharedStrings.xml"]);
  // The table's four cells fill A1 to D1, so the next page column starts at E, still in row 1
  // because columns stand side by side.
  EXPECT_EQ(string_cells(sheet, strings)["E1"], "right") << "three columns past the 4-column table";
}

TEST(XlsxConverterTest, CsvPerPageFilesAreNamedAfterThePageAndNeverOverwrite) {
  const morvent::testing::ScratchFolder scratch;
  // Both runs write to the same folder. The second finds the names of the first taken and has to
  // add (1) instead of replacing the files.
  for (int run = 0; run < 2; ++run) {
    // The output path is a folder here, so the file names are built from the source name and the
    // page number: page 3 becomes report_3.csv although it is the first page added.
    PageXlsx converter(scratch.file("report.pdf"), "", scratch.path(), sheet_options(1, true));
    converter.add_page(page_of(3, {{table_page_object(grid_table({{"a,b", "say \"x\""}}))}}));
    converter.add_page(page_of(4, {{text_page_object("not a table")}}));
    ASSERT_EQ(converter.save_document(), base::kSuccess);
  }
  // A UTF-8 byte order mark opens the file. The comma forces quotes around the first field, and in
  // the second each inner quote is doubled.
  const std::string page_3 = "\xEF\xBB\xBF\"a,b\",\"say \"\"x\"\"\"\n";
  EXPECT_EQ(file_text(scratch.file("report_3.csv")), page_3);
  // The page still gets its file, holding the byte order mark alone; its paragraph is not written.
  EXPECT_EQ(file_text(scratch.file("report_4.csv")), "\xEF\xBB\xBF") << "a page without tables";
  EXPECT_EQ(file_text(scratch.file("report_3(1).csv")), page_3) << "the second run";
  EXPECT_EQ(file_text(scratch.file("report_4(1).csv")), "\xEF\xBB\xBF");
}

TEST(XlsxConverterTest, CsvWithoutTablesWritesTheTextOneRowPerParagraph) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("all.csv");
  {
    PageXlsx converter(scratch.file("in.pdf"), "", path, sheet_options(2, true));
    converter.add_page(page_of(1, {{text_page_object("one, two"), text_page_object("=cmd")}}));
    ASSERT_EQ(converter.save_document(), base::kSuccess);
  }
  // The comma puts the first row in quotes. The second gets a leading apostrophe, which keeps a
  // spreadsheet program from reading a text that starts with = as a formula.
  EXPECT_EQ(file_text(path), "\xEF\xBB\xBF\"one, two\"\n'=cmd\n");
}

TEST(XlsxConverterTest, OutputThatCannotBeWrittenFailsTheConversion) {
  const morvent::testing::ScratchFolder scratch;
  for (const bool csv : {true, false}) {
    const std::string folder = scratch.file(csv ? "csv" : "xlsx");
    std::filesystem::create_directory(folder);
    PageXlsx converter(scratch.file("in.pdf"), "", folder + "/out", sheet_options(2, csv));
    converter.add_page(page_of(1, {{text_page_object("x")}}));
    // The folder exists while the converter is built and the page is added, and goes just before
    // the save. The error must therefore come out of save_document, and each format has its own
    // folder so the runs do not affect each other.
    std::filesystem::remove_all(folder);
    EXPECT_EQ(converter.save_document(), base::kOutputCreateFailed) << (csv ? "csv" : "xlsx");
  }
}

TEST(XlsxConverterTest, ACancelledCsvSaveRemovesItsFilesAndSubFolderOnly) {
  const morvent::testing::ScratchFolder scratch;
  // Stands for a file that was there before the conversion. The temporary stream closes at the end
  // of the statement, so the text is on disk before the converter starts.
  std::ofstream(scratch.file("keep.csv")) << "the user's";
  base::InternalConvertOptions options = sheet_options(1, true);
  options.output_subdirectory = true;
  {
    PageXlsx converter(scratch.file("report.pdf"), "", scratch.path(), options);
    // Asserted first because the later check that this folder is gone would also pass if the
    // converter had used a different one.
    ASSERT_EQ(converter.folder(), scratch.file("report"));
    for (int n = 1; n <= 3; ++n) {
      converter.add_page(page_of(n, {{table_page_object(grid_table({{"v"}}))}}));
    }
    converter.cancel_after(2);
    EXPECT_EQ(converter.save_document(), base::kCancelled);
  }
  EXPECT_FALSE(std::filesystem::exists(scratch.file("report")));
  // The sub folder goes as a whole, but its parent also holds files the save did not create, and
  // those must keep their content.
  EXPECT_EQ(file_text(scratch.file("keep.csv")), "the user's");
}

TEST(XlsxConverterTest, ACancelledWorkbookLeavesNoFile) {
  const morvent::testing::ScratchFolder scratch;
  {
    PageXlsx converter(scratch.file("in.pdf"), "", scratch.file("out.xlsx"), sheet_options(1, false));
    for (int n = 1; n <= 2; ++n) converter.add_page(page_of(n, {{text_page_object("p")}}));
    converter.cancel_after(1);
    EXPECT_EQ(converter.save_document(), base::kCancelled);
  }
  // Checked after the converter is destroyed, and on the whole folder, so a leftover under another
  // name than out.xlsx fails too.
  EXPECT_TRUE(scratch.empty());
}

// The scale is the points times 1.5 divided by the pixels, kept between 0.02 and 8. For 200 pt
// that is 300 / 600 = 0.5; 300 / 2 = 150 is cut to 8, and 300 / 100000 = 0.003 is raised to 0.02.
// With no pixels there is nothing to divide by, and 0.7 is used.
TEST(XlsxConverterTest, PictureScaleShowsOnePointAsOneAndAHalfPixels) {
  struct Case {
    const char* name;
    int pixels;
    double scale;
  };
  const Case cases[] = {{"600 px over 200 pt", 600, 0.5}, {"2 px capped", 2, 8.0}, {"no pixels", 0, 0.7},
                        {"many pixels floored", 100000, 0.02}};
  for (const Case& c : cases) {
    nimbel::common::ImageObject image;
    image.rect = {0, 0, 200, 200};
    image.width = c.pixels;
    image.height = c.pixels;
    EXPECT_DOUBLE_EQ(Xlsx::get_xlsx_image_scale(image).first, c.scale) << c.name;
  }
}

// The image spans 100 to 400 across and 50 to 150 down. It cuts into the paragraph of the first
// column, but in the second it fits between the paragraphs ending at 40 and starting at 200, so it
// is inserted there at index 1.
TEST(XlsxConverterTest, LooseImagesGoToTheFirstColumnTheyDoNotOverlap) {
  nimbel::common::Page page = page_of(1, {{text_page_object("covered", {0, 0, 200, 100})},
                                          {text_page_object("above", {300, 0, 500, 40}),
                                           text_page_object("below", {300, 200, 500, 240})}});
  nimbel::common::ImageObject image;
  image.rect = {100, 50, 400, 150};
  page.images.push_back(image);
  // Has no rectangle set. It must be dropped, not placed: the columns end with one and three
  // objects, and the page's image list is emptied all the same.
  nimbel::common::ImageObject invalid;
  page.images.push_back(invalid);
  Xlsx::process_page_image(page);
  const std::vector<PageObject>& second = page.sections[0].columns[1].objects;
  ASSERT_EQ(second.size(), 3u);
  EXPECT_NE(second[1].get_image(), nullptr) << "between the two paragraphs";
  EXPECT_EQ(page.sections[0].columns[0].objects.size(), 1u);
  EXPECT_TRUE(page.images.empty());
}

}  // namespace
}  // namespace morvent::conversion::xlsx
