/*
 * Checks how tables become CSV text, from a single field up to a saved file. CsvText::Field quotes
 * and neutralises one text, CsvText::Table joins the fields into lines, and VELTxt writes the
 * result to disk. The last two tests look at the file itself, once byte by byte and once through
 * Python's csv reader.
 */
#include "writers/spreadsheet/csv_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "../../api/scratch_folder.h"
#include "sheet_test_support.h"
#include "writers/spreadsheet/vel_txt.h"

namespace veltxt {
namespace {

TEST(CsvTextTest, FieldsQuotedOnlyWhereNeededAndFormulasMadeLiteral) {
  struct Case {
    const char* name;
    const char* text;
    const char* field;
  };
  // A text starting with =, +, - or @ gets an apostrophe in front unless it is a plain signed
  // number, so "-5" stays and "-A1*2" does not. The apostrophe goes on before the quoting and
  // therefore ends up inside the quotes.
  const Case cases[] = {
      {"plain", "plain text", "plain text"},
      {"empty", "", ""},
      {"comma", "a,b", "\"a,b\""},
      {"quote doubled", "say \"hi\"", "\"say \"\"hi\"\"\""},
      {"line feed", "a\nb", "\"a\nb\""},
      {"carriage return", "a\rb", "\"a\rb\""},
      {"formula", "=1+2", "'=1+2"},
      {"plus formula", "+A1", "'+A1"},
      {"minus formula", "-A1*2", "'-A1*2"},
      {"at function", "@SUM(A1)", "'@SUM(A1)"},
      {"formula with comma", "=SUM(A1,B1)", "\"'=SUM(A1,B1)\""},
      {"negative number", "-5", "-5"},
      {"signed decimal", "+3.25", "+3.25"},
      {"lone minus", "-", "'-"},
      {"equals inside", "a=b", "a=b"},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvText::Field(c.text), c.field) << c.name;
}

TEST(CsvTextTest, SpannedCellsGiveOneFieldAndParagraphsJoinByLineFeeds) {
  nimbel::common::TableObject table = morvent::testing::grid_table({{"A", "B"}, {"C", "D"}});
  // The first row becomes one cell over both columns, holding two paragraphs.
  table.table_cells.erase(table.table_cells.begin() + 1);
  // Cells and their texts are matched by index, so the entry for "B" has to leave both lists, or
  // "C" and "D" would be paired with the wrong texts.
  table.cell_texts.erase(table.cell_texts.begin() + 1);
  table.table_cells[0].first.end_col = 2;
  table.cell_texts[0].push_back(morvent::testing::lines_text_object({"B"}));
  EXPECT_EQ(CsvText::Table(table), "\"A\nB\"\nC,D\n");
}

// A CSV file is the byte-order mark, then one line per table row, fields quoted and formulas
// made literal as above, every line ended by a line feed.
TEST(CsvTextTest, AFileIsTheByteOrderMarkAndOneLinePerRow) {
  const morvent::testing::ScratchFolder scratch;
  const nimbel::common::TableObject table =
      morvent::testing::grid_table({{"Name", "Qty"}, {"Apples", "3"}, {"a,b", "=1"}});
  VELTxt csv(true);
  csv.AppendParagraph(CsvText::Table(table), false);
  ASSERT_TRUE(csv.Save(scratch.file("t.csv")));
  std::ifstream file(scratch.file("t.csv"), std::ios::binary);
  // Binary mode and stream buffer iterators keep every byte, including the mark at the start and
  // the line feeds.
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes, "\xEF\xBB\xBF" "Name,Qty\nApples,3\n\"a,b\",'=1\n");
}

// Python's csv module reads the cells back as they were written.
TEST(CsvTextTest, QuoteCommaAndLineBreakSurvivePythonsReader) {
  const morvent::testing::ScratchFolder scratch;
  const std::string tricky = "He said \"no\", then\nleft";
  nimbel::common::TableObject table = morvent::testing::grid_table({{tricky, "1,000"}, {"=2+2", "x"}});
  VELTxt csv(true);
  csv.AppendParagraph(CsvText::Table(table), false);
  ASSERT_TRUE(csv.Save(scratch.file("t.csv")));
  const std::string script = scratch.file("read.py");
  // The stream is a temporary that closes at the end of this statement, so the script is complete
  // on disk before Python starts. There, newline='' keeps line feeds inside quoted fields, and
  // utf-8-sig removes the byte-order mark, which would otherwise stick to the first cell.
  std::ofstream(script) << "import csv, json, sys\n"
                           "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                           "    print(json.dumps(list(csv.reader(f))))\n";
  const std::string command = "python3 " + script + " " + scratch.file("t.csv");
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) output += buffer;
  // pclose gives the exit status, so a failing script is reported before its output is compared.
  ASSERT_EQ(pclose(pipe), 0) << output;
  // JSON escapes the line feed, which keeps the output on one line. The apostrophe before =2+2 is
  // part of the field and comes back with it.
  EXPECT_EQ(output,
            "[[\"He said \\\"no\\\", then\\nleft\", \"1,000\"], [\"'=2+2\", \"x\"]]\n");
}

}  // namespace
}  // namespace veltxt
