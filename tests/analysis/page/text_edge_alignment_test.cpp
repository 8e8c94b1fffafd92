/*
 * Checks that the left and right edges of OCR text lines are pulled to the dark pixels of a page
 * bitmap. The fitting cases align one line against a drawn bitmap, then compare both the line's
 * box, changed in place, and the returned box of the whole object. A second test passes an empty
 * bitmap to see how line boxes combine.
 */
#include "analysis/page/text_edge_alignment.h"

#include <gtest/gtest.h>

#include "../text_builders.h"

namespace {

using morvent::utils::TextEdgeAlignment;
using nimbel::common::ImageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;

constexpr int kSize = 200;

// A white grey bitmap, one pixel per point.
ImageObject white_bitmap() {
  ImageObject bitmap;
  bitmap.width = kSize;
  bitmap.height = kSize;
  bitmap.channels = 1;
  bitmap.pixels.assign(static_cast<size_t>(kSize) * kSize, 255);
  return bitmap;
}

// `right` and `bottom` are exclusive, so 60, 61, 55, 56 blackens one pixel. Nothing clips the
// range, which must lie within the 200 by 200 bitmap.
void ink(ImageObject& bitmap, int left, int right, int top, int bottom) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) bitmap.pixels[static_cast<size_t>(y) * kSize + x] = 0;
  }
}

TextObject ocr_line(Rect box, bool ocr = true) {
  TextObject text;
  auto span = morvent::testing::span(box, 10.0f, 3);
  span.is_ocr = ocr;
  text.lines.push_back(morvent::testing::line({span}, box));
  text.rect = box;
  return text;
}

TEST(TextEdgeAlignmentTest, FitsOcrLinesToTheInkNearThem) {
  ImageObject inked = white_bitmap();
  ink(inked, 50, 90, 52, 60);  // the ink ends 10 points before the line box
  ImageObject lone_dots = white_bitmap();
  ink(lone_dots, 60, 61, 55, 56);  // one single-pixel column: not ink
  ink(lone_dots, 70, 74, 55, 56);  // four single-pixel columns in a row: ink
  struct Case {
    const char* name;
    const ImageObject* bitmap;
    bool ocr;
    Rect expected;
  };
  const Rect box{50.0f, 50.0f, 100.0f, 62.0f};
  // The ink fills rows 52 to 59, yet top and bottom stay at 50 and 62: only the horizontal edges
  // move. With the dots, the left edge passes the one at 60 and stops at 70.
  const Case cases[] = {
      {"right edge moves to the ink", &inked, true, {50.0f, 50.0f, 90.0f, 62.0f}},
      {"no ink leaves the line", nullptr, true, box},
      {"non-OCR span is never moved", &inked, false, box},
      {"only a run of four single dots counts", &lone_dots, true, {70.0f, 50.0f, 74.0f, 62.0f}},
  };
  const ImageObject blank = white_bitmap();
  for (const Case& c : cases) {
    TextObject text = ocr_line(box, c.ocr);
    const Rect result = TextEdgeAlignment::align_searchable_text_object_edges(text, c.bitmap ? *c.bitmap : blank);
    EXPECT_EQ(text.lines.front().rect, c.expected) << c.name;
    EXPECT_EQ(result, c.expected) << c.name;
  }
}

TEST(TextEdgeAlignmentTest, ObjectBoxIsTheUnionOfItsValidLines) {
  TextObject empty;
  empty.rect = {1, 1, 5, 5};
  // Without lines the old box 1..5 is not kept; the result is an empty box.
  EXPECT_EQ(TextEdgeAlignment::align_searchable_text_object_edges(empty, ImageObject{}), Rect{});
  TextObject two = ocr_line({10, 10, 40, 20});
  two.lines.push_back(two.lines.front());
  two.lines.back().rect = {5, 30, 30, 40};
  // No pixels means no line moves. The first line gives top 10 and right 40, the second left 5 and
  // bottom 40.
  EXPECT_EQ(TextEdgeAlignment::align_searchable_text_object_edges(two, ImageObject{}), (Rect{5, 10, 40, 40}));
}

}  // namespace
