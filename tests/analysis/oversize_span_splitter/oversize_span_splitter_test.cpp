/*
 * Checks that OversizeSpanSplitter::split_to_fat moves a few short, very large spans, such as drop
 * caps, out of a paragraph into frames in page.fat_objects. The paragraph builder turns lists of
 * size and character count into laid-out spans, and each test runs the splitter on a page holding
 * one such object. The cases probe the size limits, the character limits and the choice of body
 * size. The last two tests follow the boxes, which must still match the text after a split and
 * also when nothing is split.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/oversize_span_splitter/oversize_span_splitter.h"
#include "analysis/text_builders.h"

namespace morvent::core::oversize_span_splitter {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

struct Piece {
  float size;
  int chars;
};

// One paragraph: a line per list of pieces, each a span of `chars` letters at `size` points.
PageObject paragraph(const std::vector<std::vector<Piece>>& lines) {
  PageObject object(ObjectType::kParagraph, {}, 0.9f, 0);
  float top = 100.0f;
  for (const auto& pieces : lines) {
    std::vector<TextSpan> spans;
    float left = 100.0f;
    float height = 0.0f;
    for (const Piece& piece : pieces) {
      // A letter is half its size wide and spans stand 2 points apart. For {36, 1}, {10, 8} the
      // spans run 100..118 and 120..160, the line box is 100..160 by 100..136, and the next line
      // starts at 140.
      const float width = piece.size * 0.5f * static_cast<float>(piece.chars);
      spans.push_back(testing::span({left, top, left + width, top + piece.size}, piece.size, piece.chars));
      left += width + 2.0f;
      height = std::max(height, piece.size);
    }
    // The last gap is taken off again here, so a line needs at least one piece; an empty list
    // would give a right edge of 98, left of the box's start.
    const Rect box{100.0f, top, left - 2.0f, top + height};
    object.get_text()->lines.push_back(testing::line(std::move(spans), box));
    object.get_text()->rect.union_rect(box, false);
    top += height + 4.0f;
  }
  object.rect = object.get_text()->rect;
  return object;
}

TEST(OversizeSpanSplitterTest, FewShortLargeSpansBecomeFrames) {
  const std::vector<Piece> body(6, Piece{10.0f, 8});
  const struct {
    const char* name;
    // The limits are tested one at a time. 17 exceeds 1.8 x 9 = 16.2 but not 18, while 19 passes
    // 18 but not 1.8 x 11 = 19.8. Two spans of 2 characters make 4 and pass, yet a single span of
    // 4 is refused, so one span has a tighter limit than the total. In the last case 4 of 7
    // characters are large.
    std::vector<std::vector<Piece>> lines;
    std::size_t frames;
  } cases[] = {
      {"36 pt drop cap beside 10 pt text", {{{36, 1}, {10, 8}}, body}, 1},
      {"17 pt capital: below 18 pt", {{{17, 1}, {9, 8}}, {{9, 8}, {9, 8}}}, 0},
      {"19 pt beside 11 pt: below 1.8 times", {{{19, 1}, {11, 8}}, {{11, 8}, {11, 8}}}, 0},
      {"two oversize spans of 2 characters", {{{30, 2}, {10, 8}}, {{30, 2}, {10, 8}}, body}, 2},
      {"three oversize spans", {{{30, 1}, {10, 8}}, {{30, 1}, {10, 8}}, {{30, 1}, {10, 8}}, body}, 0},
      {"two of 3 characters: 6 > 4", {{{30, 3}, {10, 8}}, {{30, 3}, {10, 8}}, body}, 0},
      {"one of 4 characters", {{{30, 4}, {10, 8}}, body}, 0},
      {"large text above half the weight", {{{30, 2}, {40, 2}, {10, 3}}}, 0},
  };
  for (const auto& c : cases) {
    Page page;
    page.objects.push_back(paragraph(c.lines));
    OversizeSpanSplitter::split_to_fat(page);
    ASSERT_EQ(page.fat_objects.size(), c.frames) << c.name;
    ASSERT_EQ(page.objects.size(), 1u) << c.name;
    for (const auto& frame : page.fat_objects) {
      ASSERT_EQ(frame.members.size(), 1u);
      const TextLine& line = frame.members[0].get_text()->lines.at(0);
      EXPECT_GE(line.spans.at(0).style.font_size, 18.0f) << c.name;
      EXPECT_EQ(frame.rect, line.rect) << c.name;
      EXPECT_EQ(frame.group_value, 1) << c.name;
    }
    // Without frames the large spans are still in the paragraph, so the check below would fail on
    // them.
    if (c.frames == 0) continue;
    for (const TextLine& line : page.objects[0].get_text()->lines) {
      for (const TextSpan& span : line.spans) EXPECT_LT(span.style.font_size, 18.0f) << c.name;
    }
  }
}

TEST(OversizeSpanSplitterTest, HalfPointBucketsDecideTheBodySize) {
  // 10.1 and 10.2 share the 20 half-point bucket: body 10, an 18.5 pt capital is oversize.
  // 10.2 and 10.3 split into 20 and 21: the heavier 10.5 bucket makes 18.5 < 1.8 x 10.5.
  const struct {
    float a;
    float b;
    std::size_t frames;
  } cases[] = {{10.1f, 10.2f, 1}, {10.2f, 10.3f, 0}};
  // Doubled and rounded, 10.1 and 10.2 give 20 (20.2 and 20.4), but 10.3 gives 21 (20.6). In the
  // second case 16 characters in bucket 21 outweigh 5 in bucket 20, and the limit rises from 18 to
  // 18.9.
  for (const auto& c : cases) {
    Page page;
    page.objects.push_back(paragraph({{{18.5f, 1}, {c.a, 5}}, {{c.b, 8}, {c.b, 8}}}));
    OversizeSpanSplitter::split_to_fat(page);
    EXPECT_EQ(page.fat_objects.size(), c.frames) << c.a << " " << c.b;
  }
}

TEST(OversizeSpanSplitterTest, LinesLeftEmptyGoAndTheTextBoxShrinks) {
  Page page;
  page.objects.push_back(paragraph({{{40, 1}}, {{10, 8}, {10, 8}}, {{10, 8}, {10, 8}}}));
  OversizeSpanSplitter::split_to_fat(page);
  ASSERT_EQ(page.fat_objects.size(), 1u);
  const auto* text = page.objects[0].get_text();
  ASSERT_EQ(text->lines.size(), 2u);
  // The first line held only the 40 pt capital. Once it is gone, the text must start at 144 (100 +
  // 40 + 4) instead of 100.
  EXPECT_FLOAT_EQ(text->rect.top, text->lines[0].rect.top);
  EXPECT_EQ(page.objects[0].rect, text->rect);
}

TEST(OversizeSpanSplitterTest, RotatedTextIsNotSplitButItsBoxIsSynchronised) {
  Page page;
  page.objects.push_back(paragraph({{{36, 1}, {10, 8}}, {{10, 8}, {10, 8}}}));
  for (TextLine& line : page.objects[0].get_text()->lines) line.rotation = 0.5f;
  // Clearing the box means the equality below can hold only if the splitter copies the text's rect
  // even when it moves nothing.
  page.objects[0].rect = {};
  OversizeSpanSplitter::split_to_fat(page);
  EXPECT_TRUE(page.fat_objects.empty());
  EXPECT_EQ(page.objects[0].rect, page.objects[0].get_text()->rect);
}

}  // namespace
}  // namespace morvent::core::oversize_span_splitter
