/*
 * Checks that an image lying on a text line moves into the text object as an image span, and that
 * an image no line accepts is left alone. The helpers build a two-word line and a small image, and
 * move_image_span_to_text_object() edits both in place and returns whether it moved anything. A
 * true result comes with an entry in text.images and a span that refers to it by image_index; a
 * false one must leave the image and text.images as they were.
 */
#include "analysis/spans/inline_image_spans.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/lines/line_builders.h"

namespace morvent::utils::inline_image_spans {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// A paragraph of one 12 pt line "ab" (x 0..20) and "cd" (x 60..80) on the row 100..112.
TextObject paragraph() {
  TextSpan left = testing::text_span(U"ab", 0, 100, 12, 10);
  TextSpan right = testing::text_span(U"cd", 60, 100, 12, 10);
  right.rect.top = 99;  // a taller neighbour: the image span takes its height
  TextObject text;
  text.lines.push_back(testing::line({left, right}, {0, 99, 80, 112}));
  text.rect = {0, 99, 80, 112};
  return text;
}

// The 12 pixel values are a token payload: 12 in text.images shows that the pixels arrived, and 12
// still in the image shows that a refusal took nothing.
ImageObject icon(Rect rect) {
  ImageObject image;
  image.rect = rect;
  image.pixels.assign(12, 1);
  return image;
}

TEST(InlineImageSpansTest, ImageOnTheLineBecomesAnImageSpan) {
  TextObject text = paragraph();
  ImageObject image = icon({30, 101, 40, 111});  // bottom 1 pt above the line's bottom
  ASSERT_TRUE(move_image_span_to_text_object(&text, image));
  ASSERT_EQ(text.images.size(), 1u);
  EXPECT_EQ(text.images[0].placement_mode, 2);
  EXPECT_EQ(text.images[0].pixels.size(), 12u);
  const std::vector<TextSpan>& spans = text.lines[0].spans;
  ASSERT_EQ(spans.size(), 3u);
  // Index 1 puts the image (30..40) between "ab", which ends at 20, and "cd", which starts at 60.
  // The top of 99 checked below matches "cd", not the 100 of "ab".
  const TextSpan& span = spans[1];
  EXPECT_EQ(span.image_index, 0);
  const Rect expected{30, 99, 40, 112};  // the anchor span's top and bottom
  EXPECT_EQ(span.rect, expected);
  ASSERT_EQ(span.chars.size(), 1u);
  EXPECT_EQ(span.chars[0].code_point, 0u);
  EXPECT_TRUE(span.chars[0].keep);
  EXPECT_EQ(span.chars[0].box, expected);
  EXPECT_TRUE(span.text.empty());
  EXPECT_EQ(span.style.font_size, 12.0f);
}

TEST(InlineImageSpansTest, ImageAfterTheLastSpanStillJoinsTheLineAndTheRectCoversIt) {
  TextObject text = paragraph();
  ImageObject image = icon({81, 101, 83, 111});
  ASSERT_TRUE(move_image_span_to_text_object(&text, image));
  EXPECT_EQ(text.rect.right, 83.0f);
}

TEST(InlineImageSpansTest, ImagesNoLineTakesStayWhereTheyAre) {
  TextObject empty_line = paragraph();
  // The line keeps its rect, so the image still lies on it; what is missing is a span to anchor
  // to.
  empty_line.lines[0].spans.clear();
  struct Case {
    const char* name;
    TextObject text;
    Rect image;
  };
  const Case cases[] = {
      {"4 pt above the line's bottom", paragraph(), {30, 97, 40, 108}},
      {"beyond the grown line", paragraph(), {30, 101, 90, 111}},
      {"no lines", TextObject{}, {30, 101, 40, 111}},
      {"line without spans", empty_line, {30, 101, 40, 111}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextObject text = c.text;
    ImageObject image = icon(c.image);
    EXPECT_FALSE(move_image_span_to_text_object(&text, image));
    EXPECT_TRUE(text.images.empty());
    EXPECT_EQ(image.pixels.size(), 12u);
    EXPECT_EQ(image.placement_mode, 0);
  }
}

}  // namespace
}  // namespace morvent::utils::inline_image_spans
