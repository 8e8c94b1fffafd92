// Column tabs in OCR cell text: gaps recurring at one x across the lines of a column of cells.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "analysis/tables/table_builders.h"
#include "analysis/tables/table_parser.h"

namespace cell_column_tabs {
namespace {

using morvent::core::TableParser;
using morvent::testing::grid_table;
using morvent::testing::text_span;
using nimbel::common::AlignmentType;
using nimbel::common::ConvertType;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

TextSpan ocr_span(const std::string& text, Rect box) {
  TextSpan span = text_span(text, box);
  span.is_ocr = true;
  return span;
}

// "ab" and "cd" side by side, then "ef" after three authored spaces: glyphs 10 pt wide, the
// gap from "d" (ends at 60) to "e" (starts at 90) is 30 pt, over 2.5 em.
TextLine spaced_line(float top, bool three_spans = true) {
  TextLine line;
  const Rect box{10, top, 110, top + 10};
  line.rect = box;
  if (three_spans) line.spans.push_back(ocr_span("ab", {10, top, 30, top + 10}));
  line.spans.push_back(ocr_span("cd", {40, top, 60, top + 10}));
  line.spans.push_back(ocr_span("   ef", {60, top, 110, top + 10}));
  return line;
}

std::vector<TextLine> spaced_lines(bool three_spans = true) {
  return {spaced_line(100, three_spans), spaced_line(115, three_spans), spaced_line(130, three_spans)};
}

TEST(CellColumnTabsTest, AuthoredSpaceGapAtOneXBecomesATab) {
  std::vector<TextLine> lines = spaced_lines();
  const std::vector<AlignmentType> alignments(3, AlignmentType::kLeft);
  EXPECT_EQ(TableParser::mark_docx_stable_cell_column_tabs(&lines, &alignments), 3);
  for (const TextLine& line : lines) {
    const TextSpan& tabbed = line.spans[2];
    EXPECT_EQ(tabbed.leading_tab, 1);
    EXPECT_EQ(tabbed.leading_tab_count, 1);
    EXPECT_FALSE(tabbed.is_split_piece);  // the paragraph tab-stop marks stay untouched
    EXPECT_EQ(tabbed.tab_count, 0);
    EXPECT_EQ(tabbed.text, "ef");  // the spaces that made the gap are gone
    EXPECT_EQ(tabbed.char_count, 2);
    EXPECT_FLOAT_EQ(tabbed.rect.left, 90.0f);
    EXPECT_FALSE(line.spans[1].has_leading_tab());
    EXPECT_EQ(line.rect, (Rect{10, line.rect.top, 110, line.rect.top + 10}));
  }
}

TEST(CellColumnTabsTest, LinesThatCannotTakeTabsAreLeftAlone) {
  struct Case {
    const char* name;
    std::vector<TextLine> lines;
    std::vector<AlignmentType> alignments;
  };
  std::vector<TextLine> source = spaced_lines();
  for (TextLine& line : source) {
    for (TextSpan& span : line.spans) span.is_ocr = false;
  }
  const std::vector<AlignmentType> left(3, AlignmentType::kLeft);
  const Case cases[] = {
      {"two spans per line", spaced_lines(false), left},
      {"text from the document", source, left},
      {"justified lines", spaced_lines(), std::vector<AlignmentType>(3, AlignmentType::kJustify)},
      {"one alignment short", spaced_lines(), std::vector<AlignmentType>(2, AlignmentType::kLeft)},
      {"one line", {spaced_line(100)}, {AlignmentType::kLeft}},
  };
  for (const Case& c : cases) {
    std::vector<TextLine> lines = c.lines;
    EXPECT_EQ(TableParser::mark_docx_stable_cell_column_tabs(&lines, &c.alignments), 0) << c.name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      for (std::size_t k = 0; k < lines[i].spans.size(); ++k) {
        EXPECT_EQ(lines[i].spans[k].text, c.lines[i].spans[k].text) << c.name;
        EXPECT_FALSE(lines[i].spans[k].has_leading_tab()) << c.name;
      }
    }
  }
}

// "Name" then "12" 20 pt further (a wide pair) and "34" 8 pt after it: a gap without spaces
// between 0.55 and 1.2 em, at `at` in each line.
TextLine compact_line(float top, float at) {
  TextLine line;
  line.spans = {ocr_span("Name", {10, top, 40, top + 10}), ocr_span("12", {at - 20, top, at - 8, top + 10}),
                ocr_span("34", {at, top, at + 12, top + 10})};
  line.rect = {10, top, at + 12, top + 10};
  return line;
}

TEST(CellColumnTabsTest, CompactGapNeedsTwoLinesAtTheSameEdges) {
  std::vector<TextLine> lines{compact_line(100, 80), compact_line(115, 80), compact_line(130, 95)};
  const std::vector<AlignmentType> alignments(3, AlignmentType::kLeft);
  EXPECT_EQ(TableParser::mark_docx_stable_cell_column_tabs(&lines, &alignments), 2);
  EXPECT_EQ(lines[0].spans[2].leading_tab_count, 1);
  EXPECT_EQ(lines[1].spans[2].leading_tab_count, 1);
  EXPECT_FALSE(lines[2].spans[2].has_leading_tab());  // its gap lies elsewhere
  EXPECT_EQ(lines[0].spans[2].text, "34");
}

TextObject paragraph_of(TextLine line) {
  TextObject paragraph;
  paragraph.rect = line.rect;
  paragraph.lines.push_back(std::move(line));
  return paragraph;
}

// A header row and three body rows in one column, each cell one spaced line.
TableObject spaced_column() {
  TableObject table = grid_table({0, 90, 200, 170}, 4, 1);
  table.cell_texts.resize(4);
  for (std::size_t r = 0; r < 4; ++r) table.cell_texts[r] = {paragraph_of(spaced_line(95.0f + 20.0f * static_cast<float>(r)))};
  return table;
}

bool third_span_tabbed(const TableObject& table, std::size_t cell) {
  for (const TextLine& line : table.cell_texts[cell][0].lines) {
    for (const TextSpan& span : line.spans) {
      if (span.tabs_before() == 1 && span.leading_tab == 1 && span.text == "ef") return true;
    }
  }
  return false;
}

TEST(CellColumnTabsTest, TablePassGroupsBodyCellsByColumnsApartFromTheHeader) {
  TableObject table = spaced_column();
  TableParser::mark_docx_table_column_tabs(table);
  EXPECT_FALSE(third_span_tabbed(table, 0)) << "a header cell is grouped alone";
  for (std::size_t r = 1; r < 4; ++r) EXPECT_TRUE(third_span_tabbed(table, r)) << "body cell " << r;
  EXPECT_EQ(table.cell_texts[1][0].lines[0].rect, (Rect{10, 115, 110, 125}));
}

// The paragraph tab-stop analysis of the cell layout runs after the marking: the column tab
// stays, is not doubled, and the paragraph gets a stop at its column.
TEST(CellColumnTabsTest, WordCellLayoutKeepsTheColumnTabOnceWithAStopAtItsColumn) {
  TableObject table = spaced_column();
  for (auto& cell : table.cell_texts) {
    for (TextLine& line : cell[0].lines) {
      for (TextSpan& span : line.spans) span.source_font = &line;  // one OCR source line key per line
    }
  }
  TableParser::process_layout({0, 0, 600, 800}, 0, ConvertType::kDocx, &table);
  EXPECT_FALSE(third_span_tabbed(table, 0));
  for (std::size_t r = 1; r < 4; ++r) {
    EXPECT_TRUE(third_span_tabbed(table, r)) << "body cell " << r;
    // "ef" starts at 90; the shrunken cell box starts at 1.
    EXPECT_EQ(table.cell_texts[r][0].tab_stops, (std::set<float>{89})) << "body cell " << r;
  }
}

}  // namespace
}  // namespace cell_column_tabs
