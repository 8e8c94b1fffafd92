#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/layout/pdf_layout.h"
#include "analysis/layout/rect_expect.h"
#include "pdf/paths/path_builders.h"

namespace morvent::core::pdf_layout_cases {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Orientation;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

void expect_rects(const std::vector<Rect>& actual, const std::vector<Rect>& expected, const char* name) {
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    morvent::testing::expect_rect(actual[i], expected[i], std::string(name) + " #" + std::to_string(i));
  }
}

TEST(PDFLayoutTest, LineGapThresholdIsTheCommonestGapPlusOne) {
  struct Case {
    const char* name;
    std::vector<Rect> lines;
    int threshold;
  };
  const Case cases[] = {
      // Gaps 14.6, 14.2 and 30: 14 twice, 30 once.
      {"14.6, 14.2, 30", {{0, 0, 100, 10}, {0, 24.6f, 100, 34.6f}, {0, 48.8f, 100, 60}, {0, 90, 100, 100}}, 15},
      // Gaps 8.3, 8.7, 12.2, 12.9: 8 and 12 twice each, the smaller wins.
      {"8.3, 8.7, 12.2, 12.9",
       {{0, 0, 100, 10}, {0, 18.3f, 100, 28}, {0, 36.7f, 100, 46}, {0, 58.2f, 100, 68}, {0, 80.9f, 100, 90}},
       9},
      // Given out of order: sorted by top first.
      {"unsorted", {{0, 40, 100, 50}, {0, 0, 100, 10}, {0, 20, 100, 30}}, 11},
      {"one line", {{0, 0, 100, 10}}, 9},
      {"overlapping rows only", {{0, 0, 100, 10}, {120, 1, 200, 11}}, 9},
      // Left column at tops 0, 14, ..., 84 (gap 4); right column at tops 11, 25, 39. In row order
      // the columns alternate with steps of 1 (left to right) and -7 (right to left) before the
      // left column runs on alone: steps between the columns are no line gaps, 4 three times.
      {"columns without a common baseline grid",
       {{0, 0, 100, 10}, {0, 14, 100, 24}, {0, 28, 100, 38}, {0, 42, 100, 52}, {0, 56, 100, 66}, {0, 70, 100, 80},
        {0, 84, 100, 94}, {120, 11, 220, 21}, {120, 25, 220, 35}, {120, 39, 220, 49}},
       5},
  };
  for (const Case& c : cases) EXPECT_EQ(get_theta_line_gap_y(c.lines), c.threshold) << c.name;
}

TEST(PDFLayoutTest, ParagraphCutsAtIndentsAndShortLines) {
  // Block 400 wide: indent limit 40, short-line limit 380.
  const Rect block{0, 0, 400, 100};
  struct Case {
    const char* name;
    std::vector<Rect> lines;
    bool use_text_extent;
    std::vector<Rect> paragraphs;
  };
  const Case cases[] = {
      {"indent past 40 and a line ending short of 380",
       {{0, 0, 400, 10}, {0, 14, 400, 24}, {41, 28, 400, 38}, {0, 42, 379, 52}, {0, 56, 400, 66}},
       false,
       {{0, 0, 400, 24}, {0, 28, 400, 52}, {0, 56, 400, 66}}},
      {"indent of exactly 40 and a line ending at 380 continue",
       {{0, 0, 380, 10}, {40, 14, 400, 24}},
       false,
       {{0, 0, 400, 24}}},
      {"further spans of a row join its line", {{0, 0, 150, 10}, {153, 0, 300, 10}, {302, 1, 400, 9}}, false,
       {{0, 0, 400, 10}}},
      {"a row of spans ending at 400 continues into the next line",
       {{0, 0, 150, 10}, {153, 0, 400, 10}, {0, 14, 400, 24}},
       false,
       {{0, 0, 400, 24}}},
      {"a row of spans ending short of 380 closes the paragraph",
       {{0, 0, 150, 10}, {153, 0, 300, 10}, {0, 14, 400, 24}},
       false,
       {{0, 0, 300, 10}, {0, 14, 400, 24}}},
      {"a span a row height or more right of the row keeps the indent rule",
       {{0, 0, 150, 10}, {160, 0, 400, 10}},
       false,
       {{0, 0, 150, 10}, {160, 0, 400, 10}}},
      // A run-in heading ends at 60 and its text starts a row height and more later, at 72.
      {"a run-in heading joins the text its next line runs under", {{0, 0, 60, 10}, {72, 0, 400, 10}, {0, 14, 400, 24}},
       false, {{0, 0, 400, 24}}},
      // The row is two boxes (60 to 65 is under a row height) when the white from 150 comes.
      {"only the row's first box takes a run-in gap",
       {{0, 0, 60, 10}, {65, 0, 150, 10}, {162, 0, 400, 10}, {0, 14, 400, 24}}, false,
       {{0, 0, 150, 10}, {0, 0, 400, 24}}},
      {"white of two row heights parts the row however the next line runs",
       {{0, 0, 60, 10}, {81, 0, 400, 10}, {0, 14, 400, 24}}, false, {{0, 0, 60, 10}, {0, 0, 400, 24}}},
      // The next line leaves the white half row height before 72 open: a gutter, not a run-in gap.
      {"white the next line leaves mostly open parts the row",
       {{0, 0, 60, 10}, {72, 0, 400, 10}, {0, 14, 65, 24}, {75, 14, 400, 24}}, false,
       {{0, 0, 60, 10}, {0, 0, 400, 24}, {75, 14, 400, 24}}},
      {"a box overlapping the row by less than half is the next line", {{0, 0, 400, 10}, {41, 6, 400, 16}}, false,
       {{0, 0, 400, 10}, {41, 6, 400, 16}}},
      {"lines outside the block are left out", {{0, 0, 400, 10}, {0, 90, 400, 101}}, false, {{0, 0, 400, 10}}},
      {"no lines", {}, false, {}},
  };
  for (const Case& c : cases) {
    expect_rects(PDFLayout::excision_by_paragraph({block}, c.lines, c.use_text_extent), c.paragraphs, c.name);
  }
  // In a block 200 wide, lines ending at 195 are full; against the 400 wide text extent (a line
  // outside the block reaches 400) they end short.
  const std::vector<Rect> lines{{0, 0, 195, 10}, {0, 14, 195, 24}, {250, 0, 400, 10}};
  expect_rects(PDFLayout::excision_by_paragraph({{0, 0, 200, 100}}, lines, false), {{0, 0, 195, 24}}, "block width");
  expect_rects(PDFLayout::excision_by_paragraph({{0, 0, 200, 100}}, lines, true),
               {{0, 0, 195, 10}, {0, 14, 195, 24}}, "text extent width");
  // Lines in row order across two columns: a right-column line follows the left column's line of
  // its row, which ends short of the right block; the block's own previous line decides.
  const std::vector<Rect> rows{{0, 0, 190, 10}, {210, 0, 400, 10}, {0, 14, 190, 24}, {210, 14, 400, 24}};
  expect_rects(PDFLayout::excision_by_paragraph({{200, 0, 400, 100}}, rows, false), {{210, 0, 400, 24}},
               "right column");
}

TEST(PDFLayoutTest, BlocksFollowTheGapTree) {
  // A title, a 20 pt gap, then two columns of two lines (line gap 4: threshold 5).
  const std::vector<Rect> lines{{0, 0, 250, 10},    {0, 30, 100, 40},   {0, 44, 100, 54},
                                {150, 30, 250, 40}, {150, 44, 250, 54}};
  expect_rects(PDFLayout::decompose_text_object_area(lines, false),
               {{0, 0, 250, 10}, {0, 30, 100, 54}, {150, 30, 250, 54}}, "title and columns");
  expect_rects(PDFLayout::decompose_text_object_area(std::vector<Rect>{{5, 5, 6, 6}}, false), {{5, 5, 6, 6}},
               "one line");
  EXPECT_TRUE(PDFLayout::decompose_text_object_area(std::vector<Rect>{}, false).empty());

  std::vector<nimbel::common::TextLine> text_lines(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) text_lines[i].rect = lines[i];
  expect_rects(PDFLayout::decompose_text_object_area(text_lines, false),
               PDFLayout::decompose_text_object_area(lines, false), "text lines");
}

TEST(PDFLayoutTest, OnlyUprightValidSpansMakeLines) {
  auto span = [](Rect box, Orientation orientation = Orientation::kHorizontal, float rotation = 0.0f) {
    TextSpan s;
    s.rect = box;
    s.orientation = orientation;
    s.rotation = rotation;
    return s;
  };
  const std::vector<TextSpan> spans{
      span({0, 30, 100, 40}),
      span({120, 1, 200, 11}),
      span({0, 0, 100, 10}),
      span({0, 50, 10, 150}, Orientation::kVertical),
      span({0, 60, 100, 70}, Orientation::kHorizontal, 0.002f),
      span({0, 80, 0, 90}),
  };
  expect_rects(PDFLayout::compose_lines_without_ai(spans), {{0, 0, 100, 10}, {120, 1, 200, 11}, {0, 30, 100, 40}},
               "rows left to right");

  nimbel::common::Page page;
  page.spans = {spans[3], spans[4], spans[5]};
  EXPECT_TRUE(PDFLayout::compose_paragraph_without_ai(page).empty());
  page.spans.push_back(span({10, 20, 60, 32}));
  const std::vector<Object> one = PDFLayout::compose_paragraph_without_ai(page);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].type, ObjectType::kParagraph);
  EXPECT_EQ(one[0].confidence, 1.0f);
  EXPECT_EQ(one[0].num, -1);
  expect_rects({one[0].rect}, {{10, 20, 60, 32}}, "one span");
}

// A span of `text` over `box`, its characters sharing the box evenly.
TextSpan text_span(const std::u32string& text, Rect box) {
  TextSpan s;
  s.rect = box;
  const float width = box.width() / static_cast<float>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    nimbel::common::Char c;
    c.code_point = static_cast<uint32_t>(text[i]);
    c.box = {box.left + width * static_cast<float>(i), box.top, box.left + width * static_cast<float>(i + 1), box.bottom};
    s.chars.push_back(c);
  }
  return s;
}

TEST(PDFLayoutTest, AContentsRowIsOneLineAcrossItsGutters) {
  // Section number, title with leader, and a right-aligned page number far apart.
  const std::vector<TextSpan> entry{text_span(U"1", {60, 100, 66, 110}),
                                    text_span(U"What is this \u30FB\u30FB\u30FB\u30FB", {90, 100, 400, 110}),
                                    text_span(U"2", {440, 100, 446, 110})};
  expect_rects(PDFLayout::compose_lines_without_ai(entry), {{60, 100, 446, 110}}, "entry row");
  struct Case {
    const char* name;
    std::vector<TextSpan> row;
  };
  const Case apart[] = {
      {"no leader", {text_span(U"Chapter", {60, 100, 100, 110}), text_span(U"7", {440, 100, 446, 110})}},
      {"a dash is no leader", {text_span(U"pages 10 -", {60, 100, 110, 110}), text_span(U"12", {440, 100, 450, 110})}},
      {"text after the page number",
       {text_span(U"Intro \u30FB\u30FB\u30FB", {60, 100, 200, 110}), text_span(U"2", {210, 100, 216, 110}),
        text_span(U"Body text", {300, 100, 400, 110})}},
  };
  for (const Case& c : apart) EXPECT_EQ(PDFLayout::compose_lines_without_ai(c.row).size(), c.row.size()) << c.name;
}

TEST(PDFLayoutTest, RuledGridBecomesOneStandardTable) {
  using morvent::test::rule;
  // Three rules each way over (50, 100)-(250, 200), 1 pt wide.
  std::vector<nimbel::common::PathObject> grid{rule(50, 100, 250, 100), rule(50, 150, 250, 150),
                                               rule(50, 200, 250, 200), rule(50, 100, 50, 200),
                                               rule(150, 100, 150, 200), rule(250, 100, 250, 200)};
  const std::vector<Object> tables = PDFLayout::compose_table_without_ai(grid, {});
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].type, ObjectType::kStandardTable);
  EXPECT_EQ(tables[0].confidence, 1.0f);
  expect_rects({tables[0].rect}, {{49.5f, 99.5f, 250.5f, 200.5f}}, "grid");

  std::vector<nimbel::common::PathObject> none;
  EXPECT_TRUE(PDFLayout::compose_table_without_ai(none, {}).empty());
}

}  // namespace
}  // namespace morvent::core::pdf_layout_cases
