/*
 * Checks how coloured areas of a page are told from plain paper, matched to text lines and traced
 * on a rendered raster. Rectangles come in two forms: page rectangles hold four edges in points,
 * pixel rectangles an origin with width and height, and the mapping tests tie the two together.
 * Each function is called on its own with literal input, so the tests share no state and can run
 * in any order.
 */
#include "writers/spreadsheet/xlsx_visual_backgrounds.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

namespace morvent::conversion::xlsx::xlsx_visual_backgrounds {
namespace {

using nimbel::common::Color;
using nimbel::common::Rect;

// US Letter in points, given as left, top, right, bottom.
const Rect kLetter{0, 0, 612, 792};

// Compares field by field, so a failure tells that the rectangles differ but not in which field.
bool same_pixels(const VisualPixelRect& a, const VisualPixelRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Both size and colour must fit. The light grey case covers 605 x 785 of 612 x 792, about 98
// percent, and passes; the half page fails on size although it is white, and the tinted and dark
// pages fail on colour although they cover everything.
TEST(VisualBackgroundsTest, PaperIsALightFillOverNearlyTheWholePage) {
  struct Case {
    const char* name;
    Rect rect;
    Color color;
    bool paper;
  };
  const Case cases[] = {
      {"white page", kLetter, {255, 255, 255, 255}, true},
      {"light grey page", {5, 5, 610, 790}, {245, 245, 245, 255}, true},
      {"half page", {0, 0, 612, 396}, {255, 255, 255, 255}, false},
      {"tinted page", kLetter, {255, 230, 200, 255}, false},
      {"dark page", kLetter, {40, 40, 40, 255}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisualBackgrounds::is_xlsx_paper_background(c.rect, kLetter, c.color), c.paper)
        << c.name;
  }
}

// The line's centre is (150, 105). A background starting at x = 140 holds it, one starting at 160
// does not although it covers 40 percent of the line, and one starting at y = 107 lies below it.
TEST(VisualBackgroundsTest, BackgroundCoversTextLineHoldingItsCentre) {
  const Rect line{100, 100, 200, 110};
  EXPECT_TRUE(VisualBackgrounds::visual_background_covers_text_rect({90, 95, 300, 115}, line));
  EXPECT_TRUE(VisualBackgrounds::visual_background_covers_text_rect({140, 95, 300, 115}, line));
  EXPECT_FALSE(VisualBackgrounds::visual_background_covers_text_rect({160, 95, 300, 115}, line));
  EXPECT_FALSE(VisualBackgrounds::visual_background_covers_text_rect({90, 107, 300, 130}, line));
}

TEST(VisualBackgroundsTest, ColourComesFromTheBestCoveringBackground) {
  const Color outer{200, 0, 0, 255};
  const Color inner{0, 200, 0, 255};
  const Color dot{0, 0, 200, 255};
  // Both backgrounds cover the text fully, so the area decides: 45 x 45 against 100 x 100. The
  // smaller is listed last, so taking the first match would fail.
  const std::vector<VisualBackground> nested{{{0, 0, 100, 100}, outer}, {{5, 5, 50, 50}, inner}};
  const Color* colour = VisualBackgrounds::find_visual_background_color({10, 10, 20, 20}, nested);
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(*colour, inner);  // equal cover: the smaller one

  // 4 percent cover but holding the centre.
  const Color* centred =
      VisualBackgrounds::find_visual_background_color({10, 10, 20, 20}, {{{14, 14, 16, 16}, dot}});
  ASSERT_NE(centred, nullptr);
  EXPECT_EQ(*centred, dot);
  EXPECT_EQ(
      VisualBackgrounds::find_visual_background_color({10, 10, 20, 20}, {{{18, 18, 40, 40}, dot}}),
      nullptr);  // 4 percent, centre outside
  // Full cover does not help a colour whose alpha is 0.
  EXPECT_EQ(VisualBackgrounds::find_visual_background_color({10, 10, 20, 20},
                                                            {{{0, 0, 100, 100}, {200, 0, 0, 0}}}),
            nullptr);  // transparent
}

TEST(VisualBackgroundsTest, PageAndRasterRectanglesMapBothWays) {
  const VisualImageSize size{1224, 1584};  // two pixels per point
  // The far edge is rounded outwards: 30.2 pt is 60.4 px, taken as 61, which leaves a width of 41
  // from x = 20.
  EXPECT_TRUE(
      same_pixels(VisualBackgrounds::page_rect_to_image_rect({10, 20, 30.2f, 40}, kLetter, size),
                  {20, 40, 41, 40}));
  const VisualPixelRect clamped =
      VisualBackgrounds::page_rect_to_image_rect({600, 780, 700, 800}, kLetter, size);
  EXPECT_TRUE(same_pixels(clamped, {1200, 1560, 24, 24}));
  // The way back gives the part cut to the page, not the rectangle that went in: 1200 px plus 24
  // px ends at 612 pt, not 700.
  EXPECT_EQ(VisualBackgrounds::image_rect_to_page_rect(clamped, kLetter, size),
            (Rect{600, 780, 612, 792}));
  // A rectangle wholly beside the page maps to an empty one, and an empty pixel rectangle maps
  // back to a default Rect, so emptiness survives both directions.
  EXPECT_TRUE(VisualBackgrounds::page_rect_to_image_rect({700, 0, 800, 10}, kLetter, size).empty());
  EXPECT_EQ(VisualBackgrounds::image_rect_to_page_rect({}, kLetter, size), Rect{});
}

// The seed lies inside the filled box and the result must be the whole box, 40 x 30 at (20, 20),
// despite the black letters on it. OpenCV stores blue first, so Scalar(200, 100, 50) is the colour
// {50, 100, 200}. A seed on white, or a wanted colour with alpha 0, finds nothing.
TEST(VisualBackgroundsTest, SimilarRegionGrowsFromTheSeedOnTheRaster) {
  cv::Mat image(100, 100, CV_8UC3, cv::Scalar(255, 255, 255));
  cv::rectangle(image, cv::Rect(20, 20, 40, 30), cv::Scalar(200, 100, 50), cv::FILLED);  // BGR
  cv::putText(image, "ab", {25, 40}, cv::FONT_HERSHEY_PLAIN, 1.0, cv::Scalar(0, 0, 0));
  const Color blue{50, 100, 200, 255};
  EXPECT_TRUE(
      same_pixels(VisualBackgrounds::find_similar_background_region(image, {30, 30, 10, 10}, blue),
                  {20, 20, 40, 30}));
  EXPECT_TRUE(
      VisualBackgrounds::find_similar_background_region(image, {80, 80, 10, 10}, blue).empty());
  EXPECT_TRUE(
      VisualBackgrounds::find_similar_background_region(image, {30, 30, 10, 10}, {50, 100, 200, 0})
          .empty());
}

}  // namespace
}  // namespace morvent::conversion::xlsx::xlsx_visual_backgrounds
