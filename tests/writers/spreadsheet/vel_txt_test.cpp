/*
 * Checks the buffer behind plain text output: the Append calls add to it, Text() shows it, and
 * Save writes it out and empties it. The constructor's flag decides whether a saved file starts
 * with the UTF-8 byte order mark.
 */
#include "writers/spreadsheet/vel_txt.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../../api/scratch_folder.h"
#include "sheet_test_support.h"

namespace veltxt {
namespace {

using morvent::testing::file_text;
using morvent::testing::grid_table;

TEST(VELTxtTest, TablesByRowAndByCell) {
  nimbel::common::TableObject two_paragraphs = grid_table({{"A", "B"}});
  // Index 0 is the first cell, which now holds two paragraphs, the second of two lines.
  two_paragraphs.cell_texts[0].push_back(morvent::testing::lines_text_object({"A2", "A3"}));
  nimbel::common::TableObject hyphenated = grid_table({{"", "B"}});
  hyphenated.cell_texts[0].push_back(morvent::testing::lines_text_object({"соответ-", "ственно"}));
  nimbel::common::TableObject split_paragraphs = grid_table({{"ко-", "B"}});
  // Joining works across paragraphs as within them. "ко-" before the small letter of "манда" loses
  // its hyphen, while "Jean-" before the capital of "Paul" keeps it.
  split_paragraphs.cell_texts[0].push_back(morvent::testing::lines_text_object({"манда", "Jean-"}));
  split_paragraphs.cell_texts[0].push_back(morvent::testing::lines_text_object({"Paul"}));
  struct Case {
    const char* name;
    nimbel::common::TableObject table;
    bool row_mode;
    const char* expected;
  };
  // By row, two spaces separate cells. An empty last cell leaves the separator behind, as in "A
  // ", but an empty middle cell adds no second one; by cell, empty cells give no line.
  const Case cases[] = {
      {"2x2 by row", grid_table({{"A", "B"}, {"C", "D"}}), true, "A  B\nC  D\n"},
      {"2x2 by cell", grid_table({{"A", "B"}, {"C", "D"}}), false, "A\nB\nC\nD\n"},
      {"empty last cell still ends its row", grid_table({{"A", ""}, {"C", "D"}}), true,
       "A  \nC  D\n"},
      {"empty middle cell leaves no trace", grid_table({{"A", "", "C"}}), true, "A  C\n"},
      {"empty cells by cell", grid_table({{"A", ""}, {"", "D"}}), false, "A\nD\n"},
      {"paragraphs and lines joined by a space", two_paragraphs, true, "A A2 A3  B\n"},
      {"hyphenated line break joins the word", hyphenated, true, "соответственно  B\n"},
      {"paragraphs join at a hyphen", split_paragraphs, true, "команда Jean-Paul  B\n"},
  };
  for (const Case& c : cases) {
    // A new object per case, since appended tables would otherwise pile up in one buffer.
    VELTxt txt(false);
    txt.AppendTable(&c.table, c.row_mode);
    EXPECT_EQ(txt.Text(), c.expected) << c.name;
  }
  VELTxt txt(false);
  // A null table is accepted and adds nothing.
  txt.AppendTable(nullptr, true);
  EXPECT_EQ(txt.Text(), "");
}

TEST(VELTxtTest, SaveWritesTheMarkAndEmptiesTheBufferEvenWhenTheFileFails) {
  const morvent::testing::ScratchFolder scratch;
  VELTxt csv(true);
  ASSERT_TRUE(csv.Save(scratch.file("empty.csv")));
  // Nothing was appended, yet the file exists and holds just the three bytes of the mark.
  EXPECT_EQ(file_text(scratch.file("empty.csv")), "\xEF\xBB\xBF");

  VELTxt text(false);
  text.AppendParagraph("lost", true);
  // The folder "missing" was not created, so the file cannot be opened. The buffer must be emptied
  // all the same, or "lost" would turn up in next.txt.
  EXPECT_FALSE(text.Save(scratch.file("missing/folder.txt")));
  text.AppendLineBreak("kept");
  ASSERT_TRUE(text.Save(scratch.file("next.txt")));
  EXPECT_EQ(file_text(scratch.file("next.txt")), "kept\n") << "a failed file's text moved on";
  EXPECT_EQ(text.Text(), "");
}

}  // namespace
}  // namespace veltxt
