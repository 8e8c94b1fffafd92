/*
 * Checks when two overlapping pictures on a page are replaced by a single one cut from the
 * rendered page. The caller passes pointers to the page objects and a callback that supplies the
 * raster; the merge edits the objects in place. The first picture takes over the union, and the
 * absorbed one stays in the list with an invalid rectangle. Two raster pictures, a paragraph next
 * to the union or a union too large for the page each prevent the merge.
 */
#include "writers/spreadsheet/xlsx_visual_image_merge.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include "sheet_test_support.h"

namespace morvent::conversion::xlsx {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::PageObject;
using nimbel::common::Rect;

// The same size as the 600 x 800 pixel raster below, so one point is one pixel and the 175 x 100
// pt union gives a 175 x 100 pixel cut.
const Rect kPage{0, 0, 600, 800};

PageObject picture(const Rect& rect, bool vector, int z_order) {
  auto image = std::make_unique<ImageObject>();
  image->rect = rect;
  image->is_path = vector;
  image->tag = z_order;
  image->width = 4;
  image->height = 4;
  image->channels = 3;
  // Filled with 128, so a pixel value of 10 after merging can only come from the page raster.
  image->pixels.assign(4 * 4 * 3, 128);
  PageObject object(nimbel::common::ObjectType::kFigure, rect, 1.0f, -1);
  object.payload = std::move(image);
  object.tag = z_order;
  return object;
}

TEST(VisualImageMergeTest, OverlappingRasterAndVectorPicturesBecomeOneCutFromThePage) {
  struct Case {
    const char* name;
    bool second_vector;
    Rect paragraph;  // empty: none
    bool merged;
  };
  // 100 x 100 pictures overlapping by 25 x 100: a quarter of the smaller.
  const Case cases[] = {
      {"raster and vector", true, {}, true},
      {"two raster pictures", false, {}, false},
      // Centre (276.5, 150) lies 1.5 pt right of the union, within its 2 pt margin; an eighth
      // of the paragraph overlaps it.
      {"paragraph beside the union", true, {274.5f, 140, 278.5f, 160}, false},
  };
  for (const Case& c : cases) {
    std::vector<PageObject> objects{picture({100, 100, 200, 200}, false, 3),
                                    picture({175, 100, 275, 200}, c.second_vector, 7)};
    if (c.paragraph.valid()) objects.push_back(morvent::testing::text_page_object("text", c.paragraph));
    // Pointers are taken once the vector is complete, because a later push_back could move the
    // objects and leave them dangling.
    std::vector<PageObject*> pointers;
    for (PageObject& object : objects) pointers.push_back(&object);
    int raster_reads = 0;
    VisualImageMerge::merge_overlapping_images(pointers, kPage, [&] {
      ++raster_reads;
      return cv::Mat(800, 600, CV_8UC3, cv::Scalar(10, 20, 30));
    });
    if (!c.merged) {
      EXPECT_EQ(objects[0].rect, (Rect{100, 100, 200, 200})) << c.name;
      EXPECT_EQ(objects[1].rect, (Rect{175, 100, 275, 200})) << c.name;
      continue;
    }
    EXPECT_EQ(raster_reads, 1) << c.name;
    EXPECT_EQ(objects[0].rect, (Rect{100, 100, 275, 200})) << c.name;
    // The merged picture carries 7, the higher of the tags 3 and 7.
    EXPECT_EQ(objects[0].tag, 7) << c.name;
    const ImageObject* image = objects[0].get_image();
    ASSERT_NE(image, nullptr) << c.name;
    EXPECT_EQ(image->width, 175) << c.name;
    EXPECT_EQ(image->height, 100) << c.name;
    EXPECT_EQ(image->pixels[0], 10) << c.name << ": cut from the page raster";
    EXPECT_FALSE(objects[1].rect.valid()) << c.name;
  }
}

// The union is 500 x 500 = 250000 of the page's 480000 square points, about 52 percent. The
// pictures are raster and vector and overlap by 300 x 300, so the size of the union is what stops
// the merge.
TEST(VisualImageMergeTest, UnionOverAThirdOfThePageIsLeftAlone) {
  std::vector<PageObject> objects{picture({0, 0, 400, 400}, false, 1),
                                  picture({100, 100, 500, 500}, true, 2)};
  std::vector<PageObject*> pointers{&objects[0], &objects[1]};
  VisualImageMerge::merge_overlapping_images(pointers, kPage,
                                             [] { return cv::Mat(800, 600, CV_8UC3); });
  EXPECT_EQ(objects[0].rect, (Rect{0, 0, 400, 400}));
  EXPECT_EQ(objects[1].rect, (Rect{100, 100, 500, 500}));
}

}  // namespace
}  // namespace morvent::conversion::xlsx
