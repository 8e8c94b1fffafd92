/*
 * Feeds hand-built pages to the text converter and compares the files it writes, byte for byte,
 * with the expected text. Each test makes a scratch folder, builds a PageTxt from an input path,
 * an output path and options, adds its pages in order and calls save_document, whose return code
 * comes before the look at the files. The input files are only named, not created by the tests,
 * since the content arrives through add_page. With per-page output the output path is a folder and
 * the file names follow the input's name; otherwise it is the text file itself.
 */
#include "writers/spreadsheet/txt_converter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../../api/scratch_folder.h"
#include "morvent/error_code.h"
#include "sheet_test_support.h"

namespace morvent::conversion::txt_converter {
namespace {

using morvent::testing::file_text;
using morvent::testing::page_of;
using morvent::testing::text_page_object;

using PageTxt = morvent::testing::PageConverter<Txt>;

base::InternalConvertOptions options_with(bool per_page, bool row_mode) {
  base::InternalConvertOptions options{};
  options.per_page_output = per_page;
  // The option is a number: 1 puts a table row on one line, 0 gives each cell a line of its own.
  options.txt_table_row_mode = row_mode ? 1 : 0;
  return options;
}

// A paragraph is one line, a word split at a row end joined whole.
TEST(TxtConverterTest, PagesEndWithAnEmptyLineAndTablesFollowTheRowMode) {
  const morvent::testing::ScratchFolder scratch;
  // The paragraph sits in the first column and the table in the second, so the expected text also
  // shows that the first column is written first.
  std::vector<std::vector<nimbel::common::PageObject>> columns(2);
  columns[0].push_back(text_page_object("A"));
  columns[1].push_back(morvent::testing::table_page_object(morvent::testing::grid_table({{"A", "B"}, {"C", "D"}})));
  for (const bool row_mode : {true, false}) {
    // Each mode writes to its own file, so the second pass cannot read what the first one left.
    const std::string path = scratch.file(row_mode ? "rows.txt" : "cells.txt");
    PageTxt txt(scratch.file("in.pdf"), "", path, options_with(false, row_mode));
    txt.add_page(page_of(1, columns));
    // The first two lines join with a space, while "af-" and "ter it" lose the hyphen and become
    // "after it".
    txt.add_page(page_of(2, {{text_page_object(std::vector<std::string>{"end of the", "line, af-", "ter it"})}}));
    ASSERT_EQ(txt.save_document(), base::kSuccess);
    // In row mode two spaces part the cells. The empty line follows the last page too, not just
    // the gap between pages.
    EXPECT_EQ(file_text(path), row_mode ? "A\nA  B\nC  D\n\nend of the line, after it\n\n"
                                        : "A\nA\nB\nC\nD\n\nend of the line, after it\n\n");
  }
}

// Bullets and numbers that the page analysis left apart from their text, even in a column of
// their own, head their text's line; a word or a marker with nothing beside it stays a line.
TEST(TxtConverterTest, MarkersLeftApartHeadTheirTextsLine) {
  const morvent::testing::ScratchFolder scratch;
  std::vector<std::vector<nimbel::common::PageObject>> columns(2);
  // The rectangle is left, top, right, bottom. This bullet spans 101 to 109, inside the 98 to 110
  // of "first item over", and ends 7 points left of it.
  columns[0].push_back(text_page_object("\u2022", {72, 101, 77, 109}));
  columns[0].push_back(text_page_object("\u2022", {72, 121, 77, 129}));
  columns[0].push_back(text_page_object("2.3", {72, 141, 85, 151}));
  // This ends at 95 and its neighbour starts at 102, a gap of 7, smaller than the 11 after "2.3".
  // It still stays apart because it is a word and not a marker.
  columns[0].push_back(text_page_object("word", {72, 161, 95, 171}));
  // Its row matches "far from its bullet", but the gap from 77 to 200 is 123 points, too wide to
  // join.
  columns[0].push_back(text_page_object("\u2022", {72, 201, 77, 209}));
  columns[1].push_back(text_page_object(std::vector<std::string>{"first item over", "two rows"}, {84, 98, 300, 110}));
  columns[1].push_back(text_page_object("second item", {84, 118, 300, 130}));
  columns[1].push_back(text_page_object("Broken hyphens", {96, 140, 300, 152}));
  columns[1].push_back(text_page_object("beside a word", {102, 160, 300, 172}));
  columns[1].push_back(text_page_object("far from its bullet", {200, 198, 300, 210}));
  const std::string path = scratch.file("markers.txt");
  PageTxt txt(scratch.file("in.pdf"), "", path, options_with(false, false));
  txt.add_page(page_of(1, columns));
  ASSERT_EQ(txt.save_document(), base::kSuccess);
  // A joined line stands at its marker's place in the first column; texts without a marker keep
  // their place in the second.
  EXPECT_EQ(file_text(path),
            "\u2022 first item over two rows\n\u2022 second item\n2.3 Broken hyphens\nword\n\u2022\n"
            "beside a word\nfar from its bullet\n\n");
}

TEST(TxtConverterTest, PerPageFilesCountUpAndAFailedFileFailsTheConversion) {
  const morvent::testing::ScratchFolder scratch;
  {
    PageTxt txt(scratch.file("report.pdf"), "", scratch.path(), options_with(true, false));
    txt.add_page(page_of(1, {{text_page_object("one")}}));
    txt.add_page(page_of(2, {{text_page_object("two")}}));
    // A page without objects still gets its file, so file numbers stay in step with pages.
    txt.add_page(page_of(3, {}));
    ASSERT_EQ(txt.save_document(), base::kSuccess);
  }
  EXPECT_EQ(file_text(scratch.file("report.txt")), "one\n\n");
  // The first file carries no number; the count starts at 1 with the second page.
  EXPECT_EQ(file_text(scratch.file("report(1).txt")), "two\n\n");
  EXPECT_EQ(file_text(scratch.file("report(2).txt")), "\n") << "an empty page is one line feed";

  // The output folder goes away before the pages are saved: they fail and say so.
  const std::string gone = scratch.file("gone");
  std::filesystem::create_directory(gone);
  PageTxt txt(scratch.file("report.pdf"), "", gone, options_with(true, false));
  txt.add_page(page_of(1, {{text_page_object("lost")}}));
  std::filesystem::remove_all(gone);
  EXPECT_EQ(txt.save_document(), base::kOutputCreateFailed);
}

TEST(TxtConverterTest, ACancelledSaveRemovesOnlyItsOwnFiles) {
  const morvent::testing::ScratchFolder scratch;
  // This file takes the plain name before the converter starts, and its content must survive both
  // the save and the clean-up.
  std::ofstream(scratch.file("report.txt")) << "the user's";
  {
    PageTxt txt(scratch.file("report.pdf"), "", scratch.path(), options_with(true, false));
    for (int n = 1; n <= 3; ++n) txt.add_page(page_of(n, {{text_page_object("page")}}));
    txt.cancel_after(2);
    EXPECT_EQ(txt.save_document(), base::kCancelled);
  }
  EXPECT_EQ(file_text(scratch.file("report.txt")), "the user's");
  // With report.txt taken, three pages can need the numbers 1 to 3, so each of those names is
  // checked.
  EXPECT_FALSE(std::filesystem::exists(scratch.file("report(1).txt")));
  EXPECT_FALSE(std::filesystem::exists(scratch.file("report(2).txt")));
  EXPECT_FALSE(std::filesystem::exists(scratch.file("report(3).txt")));
}

TEST(TxtConverterTest, AFileThatCannotBeWrittenFailsTheConversion) {
  const morvent::testing::ScratchFolder scratch;
  PageTxt txt(scratch.file("in.pdf"), "", scratch.file("out.txt"), options_with(false, false));
  txt.add_page(page_of(1, {{text_page_object("x")}}));
  // A folder under the output name keeps a file from being opened there. It is made after
  // construction, at the path the converter itself reports.
  std::filesystem::create_directory(txt.output());
  EXPECT_EQ(txt.save_document(), base::kOutputCreateFailed);
}

}  // namespace
}  // namespace morvent::conversion::txt_converter
