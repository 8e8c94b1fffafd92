#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lines/line_builders.h"
#include "analysis/lines/object_lines.h"
#include "analysis/rows/row_builders.h"

namespace morvent::utils::object_lines {
namespace {

using morvent::testing::glyph;
using morvent::testing::text_span;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

std::vector<std::vector<std::string>> texts(const std::vector<TextLine>& lines) {
  std::vector<std::vector<std::string>> out;
  for (const TextLine& l : lines) {
    out.emplace_back();
    for (const TextSpan& s : l.spans) out.back().push_back(s.text);
  }
  return out;
}

std::vector<TextLine> by_object(std::vector<TextSpan> spans, bool docx = false) {
  return ObjectLines::merge_pdf_spans_to_text_lines_by_object(spans, docx);
}

TEST(ObjectLinesTest, ParagraphOfTwoLinesComesOutInReadingOrder) {
  // 10 pt text, baselines 14 pt apart, spans given out of order; gaps of 15 pt keep the
  // spans of a row apart.
  const auto lines = by_object({text_span(U"row", 45, 14, 10, 5), text_span(U"world", 40, 0, 10, 5),
                                text_span(U"second", 0, 14, 10, 5), text_span(U"Hello", 0, 0, 10, 5)});
  EXPECT_EQ(texts(lines), (std::vector<std::vector<std::string>>{{"Hello", "world"}, {"second", "row"}}));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rect, (Rect{0, 0, 65, 10}));
}

// 10 pt text in a box 14 tall whose baseline lies 9 below that of 10 pt text on 0..10: beyond
// the visual-row tolerance of 8, within the Thai band tolerance of 4.5, not a line away.
TextSpan tall(const std::u32string& text) {
  TextSpan s = text_span(text, 32, 5, 14, 6);
  s.style.font_size = 10;
  return s;
}

TEST(ObjectLinesTest, RowWalkCases) {
  struct Case {
    const char* name;
    std::vector<TextSpan> spans;
    bool docx;
    std::size_t lines;
  } cases[] = {
      {"one row", {text_span(U"abc", 0, 0, 10, 10), text_span(U"def", 32, 0, 10, 10)}, false, 1},
      {"thai with tone marks", {text_span(U"abc", 0, 0, 10, 10), tall(U"\u0e01\u0e48\u0e02")}, false, 1},
      {"latin of that shape", {text_span(U"abc", 0, 0, 10, 10), tall(U"def")}, false, 2},
      {"degenerate spans dropped", {text_span(U"abc", 0, 0, 10, 10), TextSpan{}}, false, 1},
  };
  // A second span turned by 0.002 opens a row of its own.
  TextSpan turned = text_span(U"def", 32, 0, 10, 10);
  turned.rotation = 0.002f;
  Case rotated{"turned by 0.002", {text_span(U"abc", 0, 0, 10, 10), turned}, false, 2};
  for (const Case& c : {cases[0], cases[1], cases[2], cases[3], rotated}) {
    EXPECT_EQ(by_object(c.spans, c.docx).size(), c.lines) << c.name;
  }
}

TEST(ObjectLinesTest, DocxKeepsATallOcrSpanOutOfTheRow) {
  // Two OCR spans on one visual row by their centres (25 and 22); the second is 16 pt tall
  // against 10, more than half as tall again.
  TextSpan a = text_span(U"abc", 0, 20, 10, 10);
  TextSpan b = text_span(U"def", 32, 14, 16, 10);
  b.style.font_size = 10;
  a.is_ocr = b.is_ocr = true;
  EXPECT_EQ(by_object({a, b}, false).size(), 1u);
  EXPECT_EQ(by_object({a, b}, true).size(), 2u);
}

TEST(ObjectLinesTest, SpanSinksAWholeLineAway) {
  const TextSpan row_span = text_span(U"row", 0, 20, 12, 12);  // baseline 32, box 20..32
  struct Case {
    const char* name;
    float top;
    float rotation;
    bool sinks;
  } cases[] = {
    {"one line below", 32, 0, true},
    {"half a line below", 26, 0, false},
    {"one line above", 8, 0, true},
    {"rotated", 32, 0.01f, false},
  };
  for (const Case& c : cases) {
    TextSpan s = text_span(U"s", 60, c.top, 12, 12);
    s.rotation = c.rotation;
    EXPECT_EQ(span_sinks_below_row({&row_span, 1}, row_span.rect, s), c.sinks) << c.name;
  }
  EXPECT_FALSE(span_sinks_below_row({&row_span, 1}, Rect{10, 20, 0, 32}, text_span(U"s", 60, 32, 12, 12)));
}

TEST(ObjectLinesTest, SpansAreCutAtInternalRowsAndIntrusionsFirst) {
  using morvent::testing::joined;
  using morvent::testing::span_of;
  using morvent::testing::word;
  // One extracted span holding glyphs of two rows.
  EXPECT_EQ(by_object({span_of(joined(word("ab", 0, 95, 10), word("cd", 20, 107, 10)))}).size(), 2u);
  // "ab", a space from x 10 to 40 and "cd", with "xy" painted into the space: the caller's
  // spans come back cut around the word, in reading order.
  std::vector<TextSpan> spans = {span_of(morvent::testing::run_with_wide_space()), span_of(word("xy", 20, 100, 10))};
  EXPECT_EQ(ObjectLines::merge_pdf_spans_to_text_lines_by_object(spans, false).size(), 1u);
  EXPECT_EQ(morvent::testing::texts(spans), (std::vector<std::string>{"ab", " ", "xy", "cd"}));
}

// A vertical span of `count` glyphs 10 pt high stacked from (left, 0).
TextSpan column(float left, int count) {
  TextSpan s;
  s.style.font_size = 10;
  s.orientation = nimbel::common::Orientation::kVertical;
  for (int i = 0; i < count; ++i) {
    const float top = 10.0f * static_cast<float>(i);
    s.chars.push_back(glyph(0x4E00 + static_cast<uint32_t>(i), {left, top, left + 10, top + 10}));
  }
  s.rect = {left, 0, left + 10, 10.0f * static_cast<float>(count)};
  return s;
}

TEST(ObjectLinesTest, VerticalTextIsReadInColumnsFromTheRight) {
  EXPECT_TRUE(has_explicit_vertical_spans({column(0, 2)}));
  EXPECT_FALSE(has_explicit_vertical_spans({}));
  const auto lines = by_object({column(50, 5), column(80, 5)});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FALSE(lines[0].horizontal);
  EXPECT_EQ(lines[0].rect.left, 80.0f);
  EXPECT_EQ(lines[1].rect.left, 50.0f);
}

TEST(ObjectLinesTest, TableCellTakesSpansByTheirFirstGlyph) {
  // The cell starts at x = 10; "xyz" has its first glyph centre at 7.5 and the others inside.
  std::vector<TextSpan> spans{text_span(U"in", 15, 5, 10, 5), text_span(U"xyz", 5, 5, 10, 5),
                              text_span(U"thin", 20, 10, 0.1f, 5), text_span(U"far", 70, 5, 10, 5)};
  TableCellSpans cells(spans);
  EXPECT_EQ(texts(cells.take_cell_lines({10, 0, 60, 20})), (std::vector<std::vector<std::string>>{{"in"}}));
  // A span goes to the first cell that holds it.
  EXPECT_TRUE(cells.take_cell_lines({10, 0, 60, 20}).empty());
  EXPECT_EQ(texts(cells.take_cell_lines({60, 0, 90, 20})), (std::vector<std::vector<std::string>>{{"far"}}));
  // The span no cell took stays, the thin one goes.
  cells.drop_taken();
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].chars.size(), 3u);

  // Spans stay, in their order, for cells after a drop; without a cell's turn the thin one stays.
  std::vector<TextSpan> kept{text_span(U"ab", 5, 5, 10, 5), text_span(U"thin", 20, 10, 0.1f, 5),
                             text_span(U"cd", 40, 5, 10, 5), text_span(U"ef", 70, 5, 10, 5)};
  TableCellSpans untouched(kept);
  untouched.drop_taken();
  ASSERT_EQ(kept.size(), 4u);
  TableCellSpans middle(kept);
  EXPECT_EQ(texts(middle.take_cell_lines({30, 0, 60, 20})), (std::vector<std::vector<std::string>>{{"cd"}}));
  middle.drop_taken();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].rect.left, 5.0f);
  EXPECT_EQ(kept[1].rect.left, 70.0f);
  EXPECT_EQ(texts(middle.take_cell_lines({60, 0, 90, 20})), (std::vector<std::vector<std::string>>{{"ef"}}));
  EXPECT_EQ(texts(middle.take_cell_lines({0, 0, 100, 20})), (std::vector<std::vector<std::string>>{{"ab"}}));

  std::vector<TextSpan> none;
  EXPECT_TRUE(TableCellSpans(none).take_cell_lines({0, 0, 50, 20}).empty());
  EXPECT_TRUE(by_object({}).empty());
}

}  // namespace
}  // namespace morvent::utils::object_lines
