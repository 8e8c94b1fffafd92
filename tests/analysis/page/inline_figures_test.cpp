/*
 * Checks two passes over the figures of a page. InlineFigures::inline_page_figures moves a small
 * picture that sits in a text line into that text, as an image plus a span pointing at it, and
 * FigurePlacement::assign_figure_placement_modes gives figures a placement mode from the text and
 * frames around them. paragraph and figure build the objects from plain boxes, so each outcome
 * follows from the coordinates in the test.
 */
#include "analysis/page/inline_figures.h"

#include <gtest/gtest.h>

#include "../text_builders.h"
#include "analysis/page/figure_placement.h"

namespace inline_figures {
namespace {

using morvent::utils::FigurePlacement;
using morvent::utils::InlineFigures;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

// A text object with one line per given row of span boxes.
PageObject paragraph(const std::vector<std::vector<Rect>>& rows, ObjectType type = ObjectType::kParagraph) {
  PageObject object(ObjectType::kParagraph, Rect{}, 1.0f, 0);
  auto* text = object.get_text();
  // The given type goes to the text alone; the object itself stays a kParagraph.
  text->type = type;
  for (const auto& row : rows) {
    std::vector<nimbel::common::TextSpan> spans;
    Rect box;
    for (const Rect& r : row) {
      spans.push_back(morvent::testing::span(r, 10.0f, 3));
      box.union_rect(r, false);
    }
    text->lines.push_back(morvent::testing::line(spans, box));
    text->rect.union_rect(box, false);
  }
  object.rect = text->rect;
  return object;
}

PageObject figure(Rect box) {
  PageObject object(ObjectType::kFigure, box, 1.0f, 0);
  auto* image = object.get_image();
  image->rect = box;
  image->width = 4;
  image->height = 4;
  image->channels = 3;
  // 4 x 4 pixels with 3 channels need 48 values, so the buffer matches the declared size.
  image->pixels.assign(48, 0);
  return object;
}

int32_t mode_of(const PageObject& object) { return object.get_image()->placement_mode; }

TEST(InlineFiguresTest, IconInsideAOneLineParagraphBecomesAnImageSpan) {
  Page page;
  page.objects.push_back(paragraph({{{50, 100, 100, 112}, {120, 100, 170, 112}}}));
  // The icon covers 104 to 114, inside the gap from 100 to 120 between the two spans, and stays
  // within the line's height.
  page.objects.push_back(figure({104, 101, 114, 111}));
  InlineFigures::inline_page_figures(page);
  FigurePlacement::assign_figure_placement_modes(page);

  ASSERT_EQ(page.objects.size(), 2u);
  // The figure object is not removed once its picture lives in the text; it keeps its place in the
  // list with a zeroed rect.
  EXPECT_TRUE(page.objects[1].rect.is_zero());
  const auto* text = page.objects[0].get_text();
  ASSERT_EQ(text->images.size(), 1u);
  EXPECT_EQ(text->images[0].placement_mode, 2);
  const auto& spans = text->lines[0].spans;
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[1].image_index, 0);
  // Left and right come from the icon, top and bottom from the line, so the span is 12 high
  // although the icon is 10.
  EXPECT_EQ(spans[1].rect, (Rect{104, 100, 114, 112}));
  ASSERT_EQ(spans[1].chars.size(), 1u);
  EXPECT_EQ(spans[1].chars[0].code_point, 0u);
  EXPECT_TRUE(spans[1].chars[0].keep);
  EXPECT_EQ(spans[2].rect.left, 120.0f);
}

TEST(InlineFiguresTest, PicturesThatDoNotSitInALineStayFigures) {
  struct Case {
    const char* name;
    std::vector<PageObject> objects;
  };
  // The line is 12 high, so 1.8 lines are 21.6 and the first figure, 86 to 111, is too tall with
  // 25. In the second case one span runs from 50 to 170 and leaves no gap for a figure at 104 to
  // 114.
  std::vector<Case> cases;
  cases.push_back({"taller than 1.8 lines", {}});
  cases.back().objects.push_back(paragraph({{{50, 100, 100, 112}, {120, 100, 170, 112}}}));
  cases.back().objects.push_back(figure({104, 86, 114, 111}));
  cases.push_back({"over the glyphs", {}});
  cases.back().objects.push_back(paragraph({{{50, 100, 170, 112}}}));
  cases.back().objects.push_back(figure({104, 101, 114, 111}));
  cases.push_back({"multi-line ordered list right of every span start", {}});
  cases.back().objects.push_back(
      paragraph({{{50, 100, 100, 112}}, {{50, 114, 100, 126}}}, ObjectType::kOrderedList));
  cases.back().objects.push_back(figure({150, 101, 160, 111}));
  // Widening the object to 170 puts the figure at 150 to 160 inside it, so the figure is not
  // refused merely for lying outside the list's box.
  cases.back().objects.front().rect.right = 170;
  for (Case& c : cases) {
    Page page;
    page.objects = std::move(c.objects);
    InlineFigures::inline_page_figures(page);
    ASSERT_EQ(page.objects.size(), 2u) << c.name;
    EXPECT_TRUE(page.objects[1].rect.valid()) << c.name;
    EXPECT_TRUE(page.objects[0].get_text()->images.empty()) << c.name;
  }
}

TEST(InlineFiguresTest, OneLineTextsOnBothSidesJoinAroundThePicture) {
  Page page;
  page.objects.push_back(paragraph({{{50, 100, 100, 112}}}));
  page.objects.push_back(paragraph({{{130, 100, 200, 112}}}));
  // The figure stands in the gap from 100 to 130 between two separate objects, so the right text's
  // span has to move into the left text's line behind the picture.
  page.objects.push_back(figure({105, 102, 125, 112}));
  InlineFigures::inline_page_figures(page);

  ASSERT_EQ(page.objects.size(), 2u);  // the emptied right text is removed
  const auto* text = page.objects[0].get_text();
  ASSERT_EQ(text->lines.size(), 1u);
  const auto& spans = text->lines[0].spans;
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0].rect.left, 50.0f);
  EXPECT_EQ(spans[1].image_index, 0);
  EXPECT_EQ(spans[2].rect.left, 130.0f);
  EXPECT_TRUE(page.objects[1].rect.is_zero());
}

TEST(FigurePlacementTest, ModeFollowsTheTextAroundTheFigure) {
  struct Case {
    const char* name;
    Rect figure;
    int32_t expected;
  };
  // Paragraphs at 100..112 and 300..312 across 50..300, a frame at 400..500.
  const Case cases[] = {
      {"alone between paragraphs", {100, 150, 200, 250}, 3},
      {"over a paragraph's text", {60, 90, 200, 150}, 0},
      {"beside a paragraph", {350, 95, 390, 115}, 1},
      {"on a floating frame", {410, 410, 450, 450}, 0},
  };
  for (const Case& c : cases) {
    Page page;
    // The figure beside the paragraph, 95 to 115, crosses the row at 100 to 112 in height but
    // starts at 350, right of its end at 300, and gets 1. The figure over the text, 60 to 200 by
    // 90 to 150, overlaps that row in both directions and gets 0.
    page.objects.push_back(paragraph({{{50, 100, 300, 112}}}));
    page.objects.push_back(paragraph({{{50, 300, 300, 312}}}));
    page.objects.push_back(figure(c.figure));
    page.fat_objects.emplace_back().rect = {400, 400, 500, 500};
    FigurePlacement::assign_figure_placement_modes(page);
    EXPECT_EQ(mode_of(page.objects[2]), c.expected) << c.name;
  }
  Page page;
  page.objects.push_back(figure({100, 150, 200, 250}));
  // The same box gets 3 between the paragraphs above; with page_level set, on a page without text,
  // it gets 1.
  page.objects.front().get_image()->page_level = true;
  FigurePlacement::assign_figure_placement_modes(page);
  EXPECT_EQ(mode_of(page.objects[0]), 1) << "page level";
}

}  // namespace
}  // namespace inline_figures
