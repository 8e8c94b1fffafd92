// Every writer keeps the words of the source's text layer whole and apart: Korean set with
// positioned gaps and no space glyphs, alphabets set the same way, a data table whose values
// change font and size inside words, that table turned a quarter turn either way on portrait
// pages, and a two-column page whose word gaps are kerns. Each fixture goes through the
// `morvent` host into every text-bearing format and its words are compared with pdftotext's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/data_table_fixtures.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/output_text.h"
#include "fixtures/shell_command.h"
#include "fixtures/spaced_script_fixtures.h"
#include "fixtures/two_column_fixtures.h"
#include "fixtures/word_f1.h"
#include "scratch_folder.h"

namespace word_integrity_conversion {
namespace {

using morvent::fixtures::words_of;
using Words = std::vector<std::string>;

// The formats, each written to "out.<format>".
struct Format {
  const char* name;
};
constexpr Format kFormats[] = {{"docx"}, {"txt"}, {"html"}, {"md"}, {"xlsx"}, {"pptx"}};

class WordIntegrityConversionTest : public ::testing::Test {
 protected:
  // The text of `pdf` in `format` as a reader sees it; empty when nothing was written.
  std::string converted_text(const std::string& pdf, const Format& format) {
    const std::string host = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvent").string();
    const std::string out = scratch.file(std::filesystem::path(pdf).stem().string() + "." + format.name);
    morvent::fixtures::run_command("'" + host + "' convert --to " + format.name + " '" + pdf + "' '" + out +
                                   "' >/dev/null 2>&1");
    const std::string name = format.name;
    if ((name == "docx" || name == "xlsx" || name == "pptx") && std::filesystem::exists(out)) EXPECT_OOXML_VALID(out);
    return morvent::fixtures::output_text(out);
  }

  // Runs `check` on the reference words and the words of every format's output.
  void for_each_format(const std::string& pdf, const std::function<void(const Format&, const std::string&,
                                                                        const std::string&)>& check) {
    ASSERT_FALSE(pdf.empty()) << "the fixture cannot be written";
    MORVENT_SKIP_WITHOUT_TOOLS("pdftotext");
    const std::optional<std::string> reference = morvent::fixtures::pdftotext(pdf);
    ASSERT_TRUE(reference) << "pdftotext cannot read " << pdf;
    for (const Format& format : kFormats) {
      const std::string text = converted_text(pdf, format);
      EXPECT_FALSE(text.empty()) << format.name;
      check(format, *reference, text);
    }
  }

  const morvent::testing::ScratchFolder scratch;
};

// Running text: the output holds exactly the reference's words in the reference's order.
void expect_same_words_in_order(const Format& format, const std::string& reference, const std::string& text) {
  EXPECT_EQ(words_of(text), words_of(reference)) << format.name;
}

// `part` stands in `words` as one run of consecutive words.
bool holds_run(const Words& words, const Words& part) {
  return std::search(words.begin(), words.end(), part.begin(), part.end()) != words.end();
}

// The table's cells in row order, without its caption (which each writer places by its own rule).
std::string table_text() {
  const std::vector<std::string> cells = morvent::fixtures::data_table_cells();
  std::string text;
  for (std::size_t k = 1; k < cells.size(); ++k) text += cells[k] + "\n";
  return text;
}

// Tables: the output holds the reference's words (bag-of-words F1 1) and every cell's words
// one after the other; the order of the cells is the table recognizer's.
void expect_whole_cells(const Format& format, const std::string& reference, const std::string& text) {
  const Words words = words_of(text);
  const std::vector<std::string> cells = morvent::fixtures::data_table_cells();
  // A workbook of a document whose table is recognised holds only that table, without its caption.
  const bool only_table = format.name == std::string("xlsx") && !holds_run(words, words_of(cells.front()));
  const std::string expected = only_table ? table_text() : reference;
  EXPECT_EQ(morvent::fixtures::word_f1(expected, text), 1.0) << format.name << "\n" << text;
  for (std::size_t k = only_table ? 1 : 0; k < cells.size(); ++k) {
    EXPECT_TRUE(holds_run(words, words_of(cells[k]))) << format.name << ": " << cells[k];
  }
}

// The output holds `tables` copies of the table's cells, each copy read in row order.
void expect_tables_in_row_order(const Format& format, const std::string& text, int tables) {
  const Words expected = words_of(table_text());
  Words words = words_of(text);
  for (int table = 0; table < tables; ++table) {
    const auto at = std::search(words.begin(), words.end(), expected.begin(), expected.end());
    ASSERT_NE(at, words.end()) << format.name << ", table " << table + 1 << "\n" << text;
    words.erase(words.begin(), at + static_cast<std::ptrdiff_t>(expected.size()));
  }
}

TEST_F(WordIntegrityConversionTest, KoreanWordGapsWithoutSpaceGlyphsStaySpaces) {
  for_each_format(morvent::fixtures::korean_positioned_gaps_pdf(), expect_same_words_in_order);
}

TEST_F(WordIntegrityConversionTest, KoreanSpaceGlyphsStaySpaces) {
  for_each_format(morvent::fixtures::korean_space_glyphs_pdf(), expect_same_words_in_order);
}

TEST_F(WordIntegrityConversionTest, CyrillicGreekAndVietnameseWordGapsStaySpaces) {
  for_each_format(morvent::fixtures::alphabetic_positioned_gaps_pdf(), expect_same_words_in_order);
}

TEST_F(WordIntegrityConversionTest, TableValuesChangingFontInsideWordsStayWhole) {
  for_each_format(morvent::fixtures::data_table_pdf(), expect_whole_cells);
}

// A ruled table is recognised; its cells keep the words that change font inside them. A
// workbook of a document with tables holds only its tables (a sheet per table).
TEST_F(WordIntegrityConversionTest, RecognisedTableCellsKeepTheirWordsWhole) {
  for_each_format(morvent::fixtures::ruled_data_table_pdf(),
                  [](const Format& format, const std::string& reference, const std::string& text) {
                    const bool only_tables = format.name == std::string("xlsx");
                    EXPECT_EQ(morvent::fixtures::word_f1(only_tables ? table_text() : reference, text), 1.0)
                        << format.name << "\n" << text;
                    expect_tables_in_row_order(format, text, 1);
                  });
}

// Turned text is read along its own lines, row after row of the landscape table.
TEST_F(WordIntegrityConversionTest, QuarterTurnedTablesAreReadRowByRow) {
  for_each_format(morvent::fixtures::rotated_data_tables_pdf(),
                  [](const Format& format, const std::string& reference, const std::string& text) {
                    expect_whole_cells(format, reference, text);
                    expect_tables_in_row_order(format, text, 2);
                  });
}

// Word gaps drawn as kerns, the right column's lines on the left's baselines and a code line of
// the left column running into the right one: every line of both columns keeps its words whole,
// apart and in their order, however the writer orders the columns.
TEST_F(WordIntegrityConversionTest, TwoColumnKernedWordGapsStaySpacesInEachLine) {
  for_each_format(morvent::fixtures::two_column_kerned_pdf(),
                  [](const Format& format, const std::string& /*reference*/, const std::string& text) {
                    const Words words = words_of(text);
                    std::vector<std::string> lines = morvent::fixtures::two_column_left_lines();
                    const std::vector<std::string> right = morvent::fixtures::two_column_right_lines();
                    lines.insert(lines.end(), right.begin(), right.end());
                    for (const std::string& line : lines) {
                      EXPECT_TRUE(holds_run(words, words_of(line))) << format.name << ": " << line << "\n" << text;
                    }
                  });
}

}  // namespace
}  // namespace word_integrity_conversion
