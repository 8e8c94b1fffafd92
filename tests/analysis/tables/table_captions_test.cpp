/*
 * Checks how caption text is told apart from the text of the table below it. Layout objects are
 * first reduced to caption boxes, then glyphs and spans are tested against those boxes, and the
 * matching ones move from the table's spans or first-row cells to a page list. Coordinates are
 * points with y growing downwards, so each expected result can be worked out from the boxes
 * written beside it.
 */
#include "analysis/tables/table_captions.h"

#include <gtest/gtest.h>

#include "analysis/tables/table_builders.h"
#include "analysis/tables/table_parser.h"

namespace {

using morvent::core::is_caption_span;
using morvent::core::resolve_caption_char_mask;
using morvent::core::TableParser;
using morvent::testing::grid_table;
using morvent::testing::layout_object;
using morvent::testing::text_span;
using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

TEST(TableCaptionBoxesTest, CaptionObjectsJustAboveTheTable) {
  // Three rows of 20 points put the first row at 100..120, so the last case, a caption at
  // 125..135, starts below that row.
  const nimbel::common::TableObject table = grid_table({0, 100, 100, 160}, 3, 2);
  struct Case {
    const char* name;
    ObjectType type;
    Rect box;
    bool caption;
  };
  // A box ending at 95 leaves a gap of 5 points to the table top at 100, inside the reach of 12
  // worked out below; type and horizontal overlap then decide.
  const Case cases[] = {
      {"caption 5 pt above, 80 % wide", ObjectType::kTableCaption, {10, 85, 90, 95}, true},
      {"title 5 pt above", ObjectType::kTableTitle, {10, 85, 90, 95}, true},
      // 20 points above a 10-point caption: reach max(12, 8) = 12 < 20.
      {"caption 20 pt above", ObjectType::kTableCaption, {10, 70, 90, 80}, false},
      {"paragraph 5 pt above", ObjectType::kParagraph, {10, 85, 90, 95}, false},
      {"caption 40 % wide", ObjectType::kTableCaption, {0, 85, 40, 95}, true},  // of the narrower width
      {"caption beside the table", ObjectType::kTableCaption, {101, 85, 140, 95}, false},
      {"caption below the first row", ObjectType::kTableCaption, {10, 125, 90, 135}, false},
  };
  for (const Case& c : cases) {
    const std::vector<Rect> boxes =
        morvent::core::collect_caption_boxes(table.rect, table, {layout_object(c.type, c.box, 0.9f)});
    EXPECT_EQ(boxes.size(), c.caption ? 1u : 0u) << c.name;
  }
}

TEST(TableCaptionBoxesTest, FirstRowOwnsACaptionMostlyInsideIt) {
  const nimbel::common::TableObject table = grid_table({0, 100, 100, 160}, 3, 2);  // first row 100..120
  // 20 x 20 caption with its centre in the band: 17 of its 20 points inside is 85 %.
  EXPECT_TRUE(TableParser::is_caption_owned_by_first_table_row({10, 97, 30, 117}, table));
  // Now 14 of the 20 points (100..114) are inside. The centre at y 104 is still in the band, so
  // the centre alone is not enough.
  EXPECT_FALSE(TableParser::is_caption_owned_by_first_table_row({10, 94, 30, 114}, table));  // 70 %
}

TEST(TableCaptionSpansTest, CentreNearOrMostlyOverTheCaption) {
  const std::vector<Rect> captions{{0, 0, 100, 10}};
  // The span only touches the caption's right edge at x 100, so there is no overlap to count and
  // the tolerance around its centre decides.
  EXPECT_TRUE(is_caption_span(text_span("a", {100, 2, 101, 8}), captions));  // centre 0.5 outside
  EXPECT_FALSE(is_caption_span(text_span("a", {10, 12, 20, 13}), captions));  // centre 1.5 outside
}

TEST(TableCaptionSpansTest, BlanksBetweenCaptionWordsGoWithThem) {
  const std::vector<Rect> captions{{0, 0, 50, 10}};
  // "ab cd ef", 10 points a glyph: the first two words lie over the caption; the blank after
  // them has a non-caption neighbour and stays.
  TextSpan span = text_span("ab cd ef", {0, 2, 80, 8});
  const std::vector<char> mask = resolve_caption_char_mask(span.chars, captions, 0.0f, false);
  EXPECT_EQ(mask, (std::vector<char>{1, 1, 1, 1, 1, 0, 0, 0}));
  // Without caption boxes the mask is empty rather than all zeros, so it must not be indexed by
  // glyph before its size is checked.
  EXPECT_TRUE(resolve_caption_char_mask(span.chars, {}, 0.0f, false).empty());
  // Above the ruling line under a caption box counts too once the top was set by a rule.
  TextSpan high = text_span("xy", {60, 10, 70, 16});
  // The glyphs at y 10..16 lie above both the line at 20 and the box at 30..40, and only the flag
  // differs between the two calls.
  EXPECT_EQ(resolve_caption_char_mask(high.chars, {{55, 30, 75, 40}}, 20.0f, true), (std::vector<char>{1, 1}));
  EXPECT_EQ(resolve_caption_char_mask(high.chars, {{55, 30, 75, 40}}, 20.0f, false), (std::vector<char>{0, 0}));
}

TEST(TableCaptionSpansTest, StraddlingSpanIsSplitAtTheCaption) {
  const std::vector<Rect> captions{{0, 0, 40, 10}};
  TextSpan span = text_span("Capxyz", {5, 2, 35, 8});
  for (std::size_t i = 3; i < 6; ++i) {  // x, y and z sit in the first row below the caption
    const float left = 10.0f + 5.0f * static_cast<float>(i);
    // Only the glyph boxes move. The span's own rect still covers y 2..8, so a decision by that
    // rect would send all six glyphs to the caption.
    span.chars[i].box = {left, 14, left + 5, 20};
  }
  std::vector<TextSpan> spans{span, text_span("row", {5, 14, 20, 20})};
  std::vector<TextSpan> page;
  morvent::core::move_caption_spans(spans, captions, 0.0f, false, page);
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0].chars.size(), 3u);
  EXPECT_EQ(page[0].chars[0].code_point, static_cast<uint32_t>('C'));
  // The rest of the split span keeps its place ahead of "row".
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].chars.size(), 3u);
  EXPECT_EQ(spans[0].chars[0].code_point, static_cast<uint32_t>('x'));
}

TEST(TableCaptionSpansTest, FirstRowCellLosesItsCaptionParagraph) {
  nimbel::common::TableObject table = grid_table({0, 0, 100, 40}, 2, 1);
  nimbel::common::TextLine line;
  line.spans.push_back(text_span("Title", {10, 2, 40, 8}));
  line.rect = line.spans[0].rect;
  nimbel::common::TextObject paragraph;
  paragraph.lines.push_back(line);
  paragraph.rect = line.rect;
  // One paragraph list for each of the two cells, in cell order.
  table.cell_texts = {{paragraph}, {}};
  std::vector<TextSpan> page;
  EXPECT_TRUE(morvent::core::extract_caption_chars_from_first_row_cells(&table, {{0, 0, 100, 10}}, 0.0f, false, &page));
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0].chars.size(), 5u);
  // The paragraph lost its only line and is removed instead of staying behind empty.
  EXPECT_TRUE(table.cell_texts[0].empty());
  EXPECT_FALSE(morvent::core::extract_caption_chars_from_first_row_cells(&table, {}, 0.0f, false, &page));
}

}  // namespace
