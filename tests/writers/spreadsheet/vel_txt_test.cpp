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
  two_paragraphs.cell_texts[0].push_back(morvent::testing::text_object({"A2", "A3"}));
  nimbel::common::TableObject hyphenated = grid_table({{"", "B"}});
  hyphenated.cell_texts[0].push_back(morvent::testing::text_object({"соответ-", "ственно"}));
  nimbel::common::TableObject split_paragraphs = grid_table({{"ко-", "B"}});
  split_paragraphs.cell_texts[0].push_back(morvent::testing::text_object({"манда", "Jean-"}));
  split_paragraphs.cell_texts[0].push_back(morvent::testing::text_object({"Paul"}));
  struct Case {
    const char* name;
    nimbel::common::TableObject table;
    bool row_mode;
    const char* expected;
  };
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
    VELTxt txt(false);
    txt.AppendTable(&c.table, c.row_mode);
    EXPECT_EQ(txt.Text(), c.expected) << c.name;
  }
  VELTxt txt(false);
  txt.AppendTable(nullptr, true);
  EXPECT_EQ(txt.Text(), "");
}

nimbel::common::TextObject lines_at(const std::vector<std::pair<std::string, nimbel::common::Rect>>& lines) {
  nimbel::common::TextObject text;
  for (const auto& [words, rect] : lines) {
    nimbel::common::TextLine line;
    line.rect = rect;
    nimbel::common::TextSpan span;
    span.text = words;
    line.spans.push_back(span);
    text.lines.push_back(line);
  }
  return text;
}

TEST(VELTxtTest, PiecesOfOneRowJoinAndRowsSplit) {
  struct Case {
    const char* name;
    nimbel::common::TextObject text;
    const char* expected;
  };
  const Case cases[] = {
      {"two rows", lines_at({{"end of", {0, 0, 50, 10}}, {"line", {0, 12, 30, 22}}}), "end of|line"},
      {"lowered letter", lines_at({{"T", {0, 0, 6, 10}}, {"E", {6, 2, 12, 12}}, {"X", {12, 0, 18, 10}}}),
       "TEX"},
      {"word gap in a row", lines_at({{"one", {0, 0, 20, 10}}, {"two", {30, 0, 50, 10}}}), "one two"},
      {"no lines", lines_at({}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(VELTxt::LinesText(c.text, "|"), c.expected) << c.name;
}

// A 10 pt span whose characters share its box evenly (glyphs without a pen advance).
nimbel::common::TextSpan inked(const std::string& text, nimbel::common::Rect rect) {
  nimbel::common::TextSpan span;
  span.text = text;
  span.rect = rect;
  span.style.font_size = 10.0f;
  const float width = rect.width() / static_cast<float>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    nimbel::common::Char c;
    c.code_point = c.char_code = static_cast<unsigned char>(text[i]);
    c.box = {rect.left + width * static_cast<float>(i), rect.top, rect.left + width * static_cast<float>(i + 1),
             rect.bottom};
    span.chars.push_back(c);
  }
  return span;
}

TEST(VELTxtTest, SpansOfALineAWordGapApartGetASpace) {
  struct Case {
    const char* name;
    std::vector<nimbel::common::TextSpan> spans;
    const char* expected;
  };
  // At 10 pt a word gap between ink boxes is at least 0.2 x 10 = 2 pt.
  const Case cases[] = {
      {"raised mark after a comma, then a word",
       {inked("CTAN,", {0, 2, 25, 12}), inked("1", {26, 0, 29, 6}), inked("the", {34, 2, 50, 12})}, "CTAN,1 the"},
      {"lowered piece beside the next, rows apart", {inked("V", {0, 20, 6, 26}), inked("f", {10, 8, 16, 18})}, "V f"},
      {"kerned pieces", {inked("T", {0, 0, 6, 10}), inked("o", {7, 3, 12, 10})}, "To"},
      {"a blank already there", {inked("a ", {0, 0, 10, 10}), inked("b", {20, 0, 30, 10})}, "a b"},
  };
  for (const Case& c : cases) {
    nimbel::common::TextObject text;
    nimbel::common::TextLine line;
    line.spans = c.spans;
    for (const nimbel::common::TextSpan& span : c.spans) line.rect.union_rect(span.rect, false);
    text.lines.push_back(line);
    EXPECT_EQ(VELTxt::LinesText(text, "|"), c.expected) << c.name;
  }
}

TEST(VELTxtTest, RowsEndingInAHyphenJoinTheNextRow) {
  const nimbel::common::Rect first = {0, 0, 50, 10};
  const nimbel::common::Rect second = {0, 12, 50, 22};
  struct Case {
    const char* name;
    const char* above;
    const char* below;
    bool join_hyphenated;
    const char* expected;
  };
  const Case cases[] = {
      {"split Latin word", "hyphen-", "ation", true, "hyphenation"},
      {"split Cyrillic word", "соответ-", "ственно.", true, "соответственно."},
      {"hyphen U+2010", "соответ\u2010", "ственно", true, "соответственно"},
      {"compound before a capital keeps its hyphen", "Jean-", "Paul", true, "Jean-Paul"},
      {"hyphen after a digit", "KOI8-", "R", true, "KOI8-R"},
      {"dash after a space", "A -", "b", true, "A -|b"},
      {"en dash", "A\u2013", "b", true, "A\u2013|b"},
      {"hyphen alone on its row", "-", "b", true, "-|b"},
      {"rows kept apart unless asked", "соответ-", "ственно", false, "соответ-|ственно"},
  };
  for (const Case& c : cases) {
    const nimbel::common::TextObject text = lines_at({{c.above, first}, {c.below, second}});
    EXPECT_EQ(VELTxt::LinesText(text, "|", c.join_hyphenated), c.expected) << c.name;
  }
}

TEST(VELTxtTest, SaveWritesTheMarkAndEmptiesTheBufferEvenWhenTheFileFails) {
  const morvent::testing::ScratchFolder scratch;
  VELTxt csv(true);
  ASSERT_TRUE(csv.Save(scratch.file("empty.csv")));
  EXPECT_EQ(file_text(scratch.file("empty.csv")), "\xEF\xBB\xBF");

  VELTxt text(false);
  text.AppendParagraph("lost", true);
  EXPECT_FALSE(text.Save(scratch.file("missing/folder.txt")));
  text.AppendLineBreak("kept");
  ASSERT_TRUE(text.Save(scratch.file("next.txt")));
  EXPECT_EQ(file_text(scratch.file("next.txt")), "kept\n") << "a failed file's text moved on";
  EXPECT_EQ(text.Text(), "");
}

}  // namespace
}  // namespace veltxt
