/*
 * Checks in-place trimming of blanks from OCR text in margin objects, and the measuring of how far
 * an object's glyphs reach to the left and right. The trimming tests build one-line footers, call
 * the function on the vector and read the same objects back, because spans, lines, texts and
 * objects each hold a box that has to agree. The extent tests compare an optional pair of x
 * coordinates, which is empty when there is nothing usable to measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analysis/lines/line_builders.h"
#include "analysis/page_layout/margin_measures.h"

namespace morvent::core::margin_measures {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// A one-line text object of the spans; line, text and object boxes are the stated box.
PageObject one_line(std::vector<TextSpan> spans, Rect box) {
  PageObject object(ObjectType::kFooter, box, 1.0f, 0);
  TextLine line;
  line.spans = std::move(spans);
  line.rect = box;
  object.get_text()->lines.push_back(line);
  object.get_text()->rect = box;
  return object;
}

TextSpan ocr(TextSpan span) {
  span.is_ocr = true;
  return span;
}

TEST(OcrMarginTrimTest, BlanksAtBothEndsGoAndBoxesShrinkToTheDigits) {
  // "  " + "12" + tab, glyphs 5 wide from 100: the digits cover 110..120.
  std::vector<PageObject> footers{
      one_line({ocr(testing::text_span(U"  ", 100, 700, 10, 5)), ocr(testing::text_span(U"12\t", 110, 700, 10, 5))},
               {100, 700, 125, 710})};
  // The span that survives gets a font plan, so the later check proves that shortening its text
  // also drops the plan.
  footers[0].get_text()->lines[0].spans[1].font_plan.present = true;
  trim_ocr_margin_text_boundaries(footers);
  const auto& text = *footers[0].get_text();
  ASSERT_EQ(text.lines[0].spans.size(), 1u);
  const TextSpan& span = text.lines[0].spans[0];
  EXPECT_EQ(span.text, "12");
  EXPECT_EQ(span.char_count, 2);
  EXPECT_FALSE(span.font_plan.present);
  const Rect digits{110, 700, 120, 710};
  EXPECT_EQ(span.rect, digits);
  EXPECT_EQ(text.lines[0].rect, digits);
  EXPECT_EQ(text.rect, digits);
  EXPECT_EQ(footers[0].rect, digits);
}

TEST(OcrMarginTrimTest, TextsThatDoNotQualifyOrLoseEverythingKeepTheirBoxes) {
  struct Case {
    const char* name;
    std::vector<TextSpan> spans;
    std::size_t spans_left;
  };
  TextSpan empty_span;
  // Marking this span as OCR leaves its missing glyphs as the one reason the line is not trimmed.
  empty_span.is_ocr = true;
  const Case cases[] = {
      {"native text", {testing::text_span(U" 12 ", 100, 700, 10, 5)}, 1},
      {"a span without glyphs", {ocr(testing::text_span(U" 12 ", 100, 700, 10, 5)), empty_span}, 2},
      {"only blanks", {ocr(testing::text_span(U" \t ", 100, 700, 10, 5))}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect box{100, 700, 120, 710};
    std::vector<PageObject> objects{one_line(c.spans, box)};
    trim_ocr_margin_text_boundaries(objects);
    // With blanks only, the span goes but its line stays, and the boxes keep their old values as
    // no glyph is left to shrink them to.
    EXPECT_EQ(objects[0].get_text()->lines[0].spans.size(), c.spans_left);
    EXPECT_EQ(objects[0].get_text()->lines[0].rect, box);
    EXPECT_EQ(objects[0].rect, box);
  }
}

TEST(PenExtentTest, GlyphOriginsAndAdvanceEndsWidenTheInk) {
  TextSpan span = testing::text_span(U"ab", 100, 0, 10, 5);
  span.chars[0].origin.x = 99.2f;       // 0.8 left of the box
  span.chars[1].char_value = 111.5f;    // advance ends 1.5 right of the box
  PageObject text = one_line({span}, {100, 0, 110, 10});
  const auto extent = docx_object_pen_extent(text);
  ASSERT_TRUE(extent.has_value());
  EXPECT_FLOAT_EQ(extent->first, 99.2f);
  EXPECT_FLOAT_EQ(extent->second, 111.5f);

  // Even this tiny rotation yields no extent, so the check for level lines has no tolerance at
  // this size.
  text.get_text()->lines[0].rotation = 0.0001f;
  EXPECT_FALSE(docx_object_pen_extent(text).has_value());
  EXPECT_FALSE(docx_object_pen_extent(PageObject(ObjectType::kFigure, {0, 0, 10, 10}, 1.0f, 0)).has_value());
}

TEST(PenExtentTest, ListBodiesCount) {
  PageObject list(ObjectType::kOrderedList, {100, 0, 200, 10}, 1.0f, 0);
  // The item covers 120..140 (4 glyphs of 5) inside a list box of 100..200, so the result shows
  // that glyphs are measured and not the list's own box.
  list.get_list()->item_objects.push_back(*one_line({testing::text_span(U"item", 120, 0, 10, 5)}, {120, 0, 140, 10}).get_text());
  const auto extent = docx_object_pen_extent(list);
  ASSERT_TRUE(extent.has_value());
  EXPECT_FLOAT_EQ(extent->first, 120);
  EXPECT_FLOAT_EQ(extent->second, 140);
}

}  // namespace
}  // namespace morvent::core::margin_measures
