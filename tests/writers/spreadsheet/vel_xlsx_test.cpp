#include "writers/spreadsheet/vel_xlsx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>

#include "../../api/scratch_folder.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/zip_reader.h"
#include "morvent/error_code.h"
#include "sheet_test_support.h"

namespace velxlsx {
namespace {

using morvent::testing::lines_text_object;

// The <c> element of a cell in a sheet part.
std::string cell_xml(const std::string& sheet, const std::string& ref) {
  std::smatch match;
  const std::regex cell("<c r=\"" + ref + "\"[^>]*?(/>|>.*?</c>)");
  return std::regex_search(sheet, match, cell) ? match.str(0) : std::string();
}

// The number format id of the cell format at index `s` of styles.xml's cellXfs.
std::string number_format_of(const std::string& styles, int s) {
  const std::size_t start = styles.find("<cellXfs");
  std::size_t at = start;
  for (int i = 0; i <= s; ++i) at = styles.find("<xf ", at + 1);
  std::smatch match;
  const std::string xf = styles.substr(at, styles.find('>', at) - at);
  return std::regex_search(xf, match, std::regex("numFmtId=\"(\\d+)\"")) ? match.str(1) : "";
}

int style_of(const std::string& cell) {
  std::smatch match;
  return std::regex_search(cell, match, std::regex(" s=\"(\\d+)\"")) ? std::stoi(match.str(1)) : 0;
}

TEST(VELXlsxTest, NumericTextsBecomeNumbersAndEverythingElseStaysAString) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("cells.xlsx");
  {
    VELXlsx xlsx(path);
    xlsx.AppendSheet("Table1");
    const char* texts[] = {"0042", "3.50", "12 ", "-5", "1,000", ".5", "5.", "=1+2",
                           "1234567890123456789012345"};
    for (int row = 0; row < 9; ++row) xlsx.AppendParagraph(row, 0, lines_text_object({texts[row]}), nullptr, nullptr, false, 0);
    xlsx.AppendParagraph(9, 0, lines_text_object({"0042"}), nullptr, nullptr, true, 0);
    xlsx.AppendParagraph(10, 0, lines_text_object({"first", "second"}), nullptr, nullptr, false, 0);
    xlsx.AppendParagraph(-1, 0, lines_text_object({"nowhere"}), nullptr, nullptr, false, 0);
    ASSERT_EQ(xlsx.Close(), morvent::base::kSuccess);
  }
  auto parts = morvent::fixtures::zip_entries(path);
  const std::string& sheet = parts["xl/worksheets/sheet1.xml"];
  const std::string& strings = parts["xl/sharedStrings.xml"];
  const std::string& styles = parts["xl/styles.xml"];

  const std::string a1 = cell_xml(sheet, "A1");
  EXPECT_NE(a1.find("<v>42</v>"), std::string::npos) << a1;
  EXPECT_EQ(a1.find("t=\""), std::string::npos) << a1;
  EXPECT_EQ(number_format_of(styles, style_of(a1)), "1") << "whole-number format";
  EXPECT_NE(cell_xml(sheet, "A2").find("<v>3.5</v>"), std::string::npos);
  EXPECT_NE(cell_xml(sheet, "A3").find("<v>12</v>"), std::string::npos);
  for (const char* ref : {"A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11"}) {
    EXPECT_NE(cell_xml(sheet, ref).find("t=\"s\""), std::string::npos) << ref << " not a string";
  }
  for (const char* text : {"<t>-5</t>", "<t>1,000</t>", "<t>.5</t>", "<t>5.</t>", "<t>=1+2</t>",
                           "<t>1234567890123456789012345</t>", "<t>0042</t>"}) {
    EXPECT_NE(strings.find(text), std::string::npos) << text;
  }
  EXPECT_EQ(sheet.find("<f>"), std::string::npos) << "a text became a formula";
  // Two lines: a rich string of first, a line feed and second, wrapped and justified.
  EXPECT_NE(strings.find("<t>first</t></r><r>"), std::string::npos) << strings;
  EXPECT_NE(strings.find("<t xml:space=\"preserve\">\n</t>"), std::string::npos) << strings;
  EXPECT_NE(strings.find("<t>second</t>"), std::string::npos) << strings;
  EXPECT_EQ(sheet.find("nowhere"), std::string::npos);
  EXPECT_OOXML_VALID(path);
}

// A paragraph of `lines` lines; line i holds one run per entry of `bold`, the run k is
// "<word>i:k " and bold when its entry says so.
nimbel::common::TextObject runs_paragraph(int lines, const std::string& word, const std::vector<bool>& bold,
                                          std::string* text) {
  nimbel::common::TextObject paragraph = lines_text_object(std::vector<std::string>(lines, ""));
  for (int i = 0; i < lines; ++i) {
    nimbel::common::TextLine& line = paragraph.lines[i];
    const nimbel::common::TextSpan model = line.spans[0];
    line.spans.clear();
    for (std::size_t k = 0; k < bold.size(); ++k) {
      nimbel::common::TextSpan span = model;
      span.text = word + std::to_string(i) + ":" + std::to_string(k) + " ";
      span.style.bold = bold[k];
      line.spans.push_back(span);
      *text += span.text;
    }
    if (i + 1 < lines) *text += "\n";
  }
  return paragraph;
}

// The text of the shared string at `index` (every <t> of it, in order) and its count of runs.
std::string shared_string_text(const std::string& strings, int index, int* runs) {
  std::size_t at = 0;
  for (int i = 0; i <= index; ++i) at = strings.find("<si>", at + 1);
  const std::string item = strings.substr(at, strings.find("</si>", at) - at);
  std::string text;
  const std::regex piece("<t[^>]*>([^<]*)</t>");
  for (std::sregex_iterator it(item.begin(), item.end(), piece), end; it != end; ++it) text += (*it)[1];
  const std::regex run("<r>");
  *runs = static_cast<int>(std::distance(std::sregex_iterator(item.begin(), item.end(), run),
                                         std::sregex_iterator()));
  return text;
}

// Cells of hundreds of runs: the library counts fragments in eight bits (from 255 on it never
// returns) and refuses a rich string whose XML is longer than a cell's 32767 characters. Runs
// written alike are joined; every cell keeps all its text, in order.
TEST(VELXlsxTest, CellsOfManyRunsKeepTheirTextWithinTheLibraryLimits) {
  struct Case {
    const char* name;
    int lines;
    std::string word;
    std::vector<bool> bold;
    int runs;  // 0: written unstyled
  };
  const Case cases[] = {
      // 399 fragments: per line the two plain runs join, and the line break joins the bold run.
      {"runs alike joined", 100, "w", {false, false, true}, 200},
      {"over the fragment limit", 300, "w", {false, true}, 0},
      {"all runs alike", 300, "v", {false, false}, 0},
      {"rich XML over a cell's length", 120, std::string(40, 'x'), {false, true}, 0},
  };
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("runs.xlsx");
  std::vector<std::string> expected(std::size(cases));
  {
    VELXlsx xlsx(path);
    xlsx.AppendSheet("Table1");
    for (std::size_t row = 0; row < std::size(cases); ++row) {
      const Case& c = cases[row];
      xlsx.AppendParagraph(static_cast<int>(row), 0, runs_paragraph(c.lines, c.word, c.bold, &expected[row]),
                           nullptr, nullptr, false, 0);
    }
    ASSERT_EQ(xlsx.Close(), morvent::base::kSuccess);
  }
  auto parts = morvent::fixtures::zip_entries(path);
  for (std::size_t row = 0; row < std::size(cases); ++row) {
    int runs = -1;
    EXPECT_EQ(shared_string_text(parts["xl/sharedStrings.xml"], static_cast<int>(row), &runs), expected[row])
        << cases[row].name;
    EXPECT_EQ(runs, cases[row].runs) << cases[row].name;
  }
  EXPECT_OOXML_VALID(path);
}

TEST(VELXlsxTest, MergesRowHeightsColumnWidthsAndTablePositions) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("layout.xlsx");
  {
    VELXlsx xlsx(path);
    xlsx.AppendSheet("Sheet1");
    EXPECT_TRUE(xlsx.TryMergeRange(0, 1, 0, 1, nullptr));
    EXPECT_FALSE(xlsx.TryMergeRange(1, 2, 1, 2, nullptr)) << "overlaps the first merge";
    EXPECT_TRUE(xlsx.TryMergeRange(3, 3, 3, 3, nullptr)) << "a single cell";
    EXPECT_FALSE(xlsx.TryMergeRange(2, 1, 0, 0, nullptr)) << "rows reversed";
    xlsx.SetRowHeight(3, 20.0f);
    xlsx.SetRowHeight(4, 0.0f);
    xlsx.SetRowHeight(5, std::nanf(""));
    xlsx.SetColWidth(2, 40.0f);
    // A cell over rows 2-3 and columns 1-2 of a table placed at row 10, column 4.
    nimbel::common::TableObject table = morvent::testing::grid_table({{"a", "b"}, {"c", "d"}, {"e", "f"}});
    table.table_cells = {{{1, 1, 1, 1}, {0, 0, 100, 20}},
                         {{1, 1, 2, 2}, {100, 0, 200, 20}},
                         {{2, 3, 1, 2}, {0, 20, 200, 60}}};
    table.cell_texts.resize(3);
    table.cell_texts[2] = {lines_text_object({"span"})};
    xlsx.AppendTable(10, 4, table, nullptr);
    xlsx.AppendSheet("Sheet2");
    EXPECT_TRUE(xlsx.TryMergeRange(1, 2, 1, 2, nullptr)) << "merges belong to their sheet";
    ASSERT_EQ(xlsx.Close(), morvent::base::kSuccess);
  }
  auto parts = morvent::fixtures::zip_entries(path);
  const std::string& sheet = parts["xl/worksheets/sheet1.xml"];
  EXPECT_NE(sheet.find("<mergeCell ref=\"A1:B2\"/>"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<mergeCell ref=\"E12:F13\"/>"), std::string::npos) << sheet;
  EXPECT_EQ(sheet.find("B2:C3"), std::string::npos);
  EXPECT_NE(sheet.find("<mergeCells count=\"2\">"), std::string::npos);
  EXPECT_NE(cell_xml(sheet, "E12").find("t=\"s\""), std::string::npos) << "text at the span's corner";
  EXPECT_NE(cell_xml(sheet, "F11").find("t=\"s\""), std::string::npos);
  // 20 pt shown at 1.125 is 22.5 pt; rows 5 and 6 keep the default height.
  EXPECT_NE(sheet.find("<row r=\"4\" ht=\"22.5\" customHeight=\"1\""), std::string::npos) << sheet;
  EXPECT_EQ(sheet.find("<row r=\"5\" ht="), std::string::npos);
  EXPECT_EQ(sheet.find("<row r=\"6\" ht="), std::string::npos);
  // 40 pt is 60 pixels, written as 60 / 7 characters of 7 px in 1/256 steps: 2194 / 256.
  EXPECT_NE(sheet.find("<col min=\"3\" max=\"3\" width=\"8.5703125\""), std::string::npos) << sheet;
  EXPECT_NE(parts["xl/worksheets/sheet2.xml"].find("<mergeCell ref=\"B2:C3\"/>"), std::string::npos);
  EXPECT_NE(parts["docProps/core.xml"].find("Powered by Morvent 1.2.0"), std::string::npos);
  EXPECT_OOXML_VALID(path);
}

// The sheet's cells and the shared strings of a workbook of one text and one number, part by
// part: strings go to the shared table in order of first use, each cell gets its own format
// (numbered from 1 in order of first use, 0 being the default), the text's with the general
// number format and the number's with the whole-number one, and rows list the columns they span.
TEST(VELXlsxTest, OneTextAndOneNumberGiveTheseExactParts) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("exact.xlsx");
  {
    VELXlsx xlsx(path);
    xlsx.AppendSheet("Table1");
    xlsx.AppendParagraph(0, 0, lines_text_object({"Apples"}), nullptr, nullptr, false, 0);
    xlsx.AppendParagraph(0, 1, lines_text_object({"42"}), nullptr, nullptr, false, 0);
    ASSERT_EQ(xlsx.Close(), morvent::base::kSuccess);
  }
  auto parts = morvent::fixtures::zip_entries(path);
  const std::string& sheet = parts["xl/worksheets/sheet1.xml"];
  const std::size_t data = sheet.find("<sheetData>");
  ASSERT_NE(data, std::string::npos) << sheet;
  const std::size_t end = sheet.find("</sheetData>", data);
  EXPECT_EQ(sheet.substr(data, end + 12 - data),
            "<sheetData><row r=\"1\" spans=\"1:2\"><c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c>"
            "<c r=\"B1\" s=\"2\"><v>42</v></c></row></sheetData>");
  EXPECT_EQ(number_format_of(parts["xl/styles.xml"], 1), "0");
  EXPECT_EQ(number_format_of(parts["xl/styles.xml"], 2), "1");
  EXPECT_EQ(parts["xl/sharedStrings.xml"],
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"1\" "
            "uniqueCount=\"1\"><si><t>Apples</t></si></sst>");
  EXPECT_OOXML_VALID(path);
}

TEST(VELXlsxTest, AWorkbookThatCannotBeCreatedReportsIt) {
  const morvent::testing::ScratchFolder scratch;
  VELXlsx xlsx(scratch.file("missing/out.xlsx"));
  xlsx.AppendSheet("Table1");
  xlsx.AppendParagraph(0, 0, lines_text_object({"x"}), nullptr, nullptr, false, 0);
  EXPECT_EQ(xlsx.Close(), morvent::base::kOutputCreateFailed);
  EXPECT_EQ(xlsx.Close(), morvent::base::kOutputCreateFailed) << "closed once";
  EXPECT_TRUE(scratch.empty());
}

}  // namespace
}  // namespace velxlsx
