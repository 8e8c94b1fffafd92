#include <fstream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/page_layout/header_footer_occlusion.h"
#include "analysis/vel_algorithm.h"
#include "pdf/paths/path_builders.h"
#include "utils/vel_cv_utils.h"

namespace morvent::utils::header_footer_occlusion_cases {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::PathObject;
using nimbel::common::Rect;

constexpr Rect kNumberBox{280, 760, 320, 775};

// The page number "12", its glyphs painted at `paint_order` (-1: unknown).
PageObject page_number(int32_t paint_order) {
  nimbel::common::TextSpan span;
  span.text = "12";
  for (uint32_t code_point : {'1', '2'}) {
    nimbel::common::Char c;
    c.code_point = code_point;
    c.source_object_id = 1;
    c.source_order = paint_order;
    span.chars.push_back(c);
  }
  auto text = std::make_unique<nimbel::common::TextObject>();
  text->lines.emplace_back();
  text->lines[0].spans.push_back(span);
  PageObject object(ObjectType::kFooter, kNumberBox, 1.0f, 0);
  object.payload = std::move(text);
  return object;
}

PathObject painted(PathObject path, uint32_t paint_order) {
  path.source_object_id = 2;
  path.source_paint_order_first = paint_order;
  path.source_paint_order_last = paint_order;
  path.has_source_paint_order = true;
  return path;
}

Page page_with_paths(std::vector<PathObject> paths) {
  Page page;
  page.page_width = 600;
  page.page_height = 800;
  page.path_groups.emplace_back();
  page.path_groups[0].paths = std::move(paths);
  return page;
}

TEST(HeaderFooterOcclusionTest, PathsPaintedBeforeWithInkOcclude) {
  using morvent::test::filled_rectangle;
  using morvent::test::rectangle_commands;
  using morvent::test::stroked;
  const PathObject band =
      filled_rectangle(0, 750, 600, 790, nimbel::common::ShapeType::kUnclassified, {30, 60, 200, 255});
  struct Case {
    const char* name;
    PathObject path;
    int32_t number_paint;
    bool occluded;
  };
  const Case cases[] = {
      {"band painted before the number", painted(band, 5), 10, true},
      {"band painted after the number", painted(band, 20), 10, false},
      {"number of unknown paint order", painted(band, 20), -1, true},
      // A frame whose box holds the number but whose stroke runs far from it.
      {"stroke outside the number's box", painted(stroked(rectangle_commands(10, 700, 590, 790)), 5), 10, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VELAlgorithm::would_page_object_be_occluded_in_header_footer_story(page_with_paths({c.path}),
                                                                                  page_number(c.number_paint)),
              c.occluded)
        << c.name;
  }
  PageObject nowhere = page_number(10);
  nowhere.rect = {0, 0, 0, 0};
  EXPECT_FALSE(VELAlgorithm::would_page_object_be_occluded_in_header_footer_story(page_with_paths({painted(band, 5)}),
                                                                                   nowhere));
}

// A 100 x 50 pt RGBA picture at (250, 740): its left half transparent, its right half opaque.
PageObject half_transparent_logo(Rect rect, int32_t placement, bool background) {
  auto image = std::make_unique<ImageObject>();
  image->rect = rect;
  image->width = 100;
  image->height = 50;
  image->channels = 4;
  image->placement_mode = placement;
  image->is_background = background;
  image->pixels.assign(100 * 50 * 4, 0);
  for (int y = 0; y < 50; ++y) {
    for (int x = 50; x < 100; ++x) image->pixels[(y * 100 + x) * 4 + 3] = 255;
  }
  PageObject object(ObjectType::kFigure, rect, 1.0f, 1);
  object.payload = std::move(image);
  return object;
}

TEST(HeaderFooterOcclusionTest, PicturesOccludeWithTheirOpaquePart) {
  const Rect logo{250, 740, 350, 790};
  struct Case {
    const char* name;
    Rect number;
    PageObject picture;
    bool occluded;
  };
  Case cases[] = {
      {"transparent margin", {255, 760, 290, 775}, half_transparent_logo(logo, 0, false), false},
      {"opaque part", {310, 760, 340, 775}, half_transparent_logo(logo, 0, false), true},
      {"inline picture", {310, 760, 340, 775}, half_transparent_logo(logo, 2, false), false},
      {"page background picture", {310, 760, 340, 775}, half_transparent_logo({0, 0, 600, 800}, 0, true), false},
  };
  for (Case& c : cases) {
    Page page = page_with_paths({});
    page.objects.push_back(std::move(c.picture));
    PageObject number = page_number(10);
    number.rect = c.number;
    EXPECT_EQ(VELAlgorithm::would_page_object_be_occluded_in_header_footer_story(page, number), c.occluded) << c.name;
    // The same picture as a member of a floating group counts alike.
    Page grouped = page_with_paths({});
    grouped.fat_objects.emplace_back();
    grouped.fat_objects[0].members.push_back(std::move(page.objects[0]));
    EXPECT_EQ(VELAlgorithm::would_page_object_be_occluded_in_header_footer_story(grouped, number), c.occluded)
        << c.name;
  }
}

// Spilled pictures answer from their files' pixels, also when two are tested in turn and one is
// tested again: a transparent left half, an opaque right half, and a mirrored copy.
TEST(HeaderFooterOcclusionTest, SpilledPicturesAnswerByTheirOwnPixels) {
  const Rect logo{250, 740, 350, 790};
  PageObject left_clear = half_transparent_logo(logo, 0, false);
  PageObject right_clear = half_transparent_logo(logo, 0, false);
  std::vector<uint8_t>& mirrored = right_clear.get_image()->pixels;
  for (std::size_t i = 3; i < mirrored.size(); i += 4) mirrored[i] = static_cast<uint8_t>(255 - mirrored[i]);
  for (PageObject* picture : {&left_clear, &right_clear}) {
    ASSERT_TRUE(VelCVUtils::spill_image_object_data(*picture->get_image(), UINT64_MAX));
    ASSERT_TRUE(picture->get_image()->spilled);
  }
  struct Case {
    const char* name;
    PageObject* picture;
    Rect number;
    bool occluded;
  };
  const Case cases[] = {
      {"left half of the first", &left_clear, {255, 760, 290, 775}, false},
      {"right half of the first", &left_clear, {310, 760, 340, 775}, true},
      {"left half of the mirror", &right_clear, {255, 760, 290, 775}, true},
      {"right half of the mirror", &right_clear, {310, 760, 340, 775}, false},
      {"the first again", &left_clear, {255, 760, 290, 775}, false},
  };
  for (const Case& c : cases) {
    Page page = page_with_paths({});
    page.objects.push_back(std::move(*c.picture));
    PageObject number = page_number(10);
    number.rect = c.number;
    EXPECT_EQ(VELAlgorithm::would_page_object_be_occluded_in_header_footer_story(page, number), c.occluded) << c.name;
    *c.picture = std::move(page.objects[0]);
  }
  HeaderFooterOcclusion::release_thread_picture_cache();
  for (PageObject* picture : {&left_clear, &right_clear}) VelCVUtils::clear_image_object_data(*picture->get_image());
}

// A fully transparent 40 x 40 BGRA picture over 40 x 40 pt at (250, 740).
std::unique_ptr<ImageObject> transparent_picture_40() {
  auto picture = std::make_unique<ImageObject>();
  picture->rect = {250, 740, 290, 780};
  picture->width = 40;
  picture->height = 40;
  picture->channels = 4;
  picture->pixels.assign(40 * 40 * 4, 0);
  return picture;
}

// A spilled picture answers every window as its pixels in memory do, whether its kept alpha ink
// box settles the answer (windows missing or holding the ink) or its file is read (windows over
// the hole of the ring or across its edge).
TEST(HeaderFooterOcclusionTest, SpilledPicturesAnswerAsTheirPixelsInMemory) {
  // 40 x 40 pixels over 40 x 40 pt at (250, 740): an opaque ring, rows and columns 10 to 29,
  // around a transparent hole, rows and columns 15 to 24.
  auto ring = transparent_picture_40();
  for (int y = 10; y < 30; ++y) {
    for (int x = 10; x < 30; ++x) {
      if (x < 15 || x >= 25 || y < 15 || y >= 25) ring->pixels[(y * 40 + x) * 4 + 3] = 255;
    }
  }
  Page in_memory = page_with_paths({});
  in_memory.objects.emplace_back(ObjectType::kFigure, ring->rect, 1.0f, 1);
  Page spilled = page_with_paths({});
  spilled.objects.emplace_back(ObjectType::kFigure, ring->rect, 1.0f, 1);
  spilled.objects[0].payload = std::make_unique<ImageObject>(*ring);
  in_memory.objects[0].payload = std::move(ring);
  ImageObject& spilled_ring = *spilled.objects[0].get_image();
  ASSERT_TRUE(VelCVUtils::spill_image_object_data(spilled_ring, UINT64_MAX));
  ASSERT_TRUE(spilled_ring.spilled_alpha_ink.has_value());
  int occluded = 0;
  int clear = 0;
  for (float left = 246; left < 292; left += 3) {
    for (float top = 736; top < 782; top += 3) {
      for (float size : {2.0f, 6.0f, 26.0f, 44.0f}) {
        PageObject number = page_number(10);
        number.rect = {left, top, left + size, top + size};
        const bool expected = VELAlgorithm::would_page_object_be_occluded_in_header_footer_story(in_memory, number);
        EXPECT_EQ(VELAlgorithm::would_page_object_be_occluded_in_header_footer_story(spilled, number), expected)
            << left << " " << top << " " << size;
        ++(expected ? occluded : clear);
      }
    }
  }
  EXPECT_GT(occluded, 0);
  EXPECT_GT(clear, 0);
  HeaderFooterOcclusion::release_thread_picture_cache();
  VelCVUtils::clear_image_object_data(spilled_ring);
}

// Windows inside the ink box that cut no partly inked cell are answered by the cells kept at
// spill, without the file: here the file is emptied, so reading it would count as ink.
TEST(HeaderFooterOcclusionTest, SpilledPicturesAnswerFromTheirInkCellsWithoutTheFile) {
  // 40 x 40 pixels over 40 x 40 pt at (250, 740): opaque columns 0 to 19, clear columns 20 to
  // 39, except for opaque pixels in the corner at column 39, row 39 (cells of 2 x 2 pixels).
  auto picture = transparent_picture_40();
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 20; ++x) picture->pixels[(y * 40 + x) * 4 + 3] = 255;
  }
  picture->pixels[(39 * 40 + 39) * 4 + 3] = 255;
  ImageObject& image = *picture;
  Page page = page_with_paths({});
  page.objects.emplace_back(ObjectType::kFigure, picture->rect, 1.0f, 1);
  page.objects[0].payload = std::move(picture);
  ASSERT_TRUE(VelCVUtils::spill_image_object_data(image, UINT64_MAX));
  std::ofstream(image.spill_path, std::ios::trunc).close();
  struct Case {
    const char* name;
    Rect number;
    bool occluded;
  };
  const Case cases[] = {
      {"clear columns", {272, 745, 286, 760}, false},
      {"opaque columns", {255, 745, 265, 760}, true},
      {"across both", {265, 745, 275, 760}, true},
  };
  for (const Case& c : cases) {
    PageObject number = page_number(10);
    number.rect = c.number;
    EXPECT_EQ(VELAlgorithm::would_page_object_be_occluded_in_header_footer_story(page, number), c.occluded) << c.name;
  }
  HeaderFooterOcclusion::release_thread_picture_cache();
  VelCVUtils::clear_image_object_data(image);
}

}  // namespace
}  // namespace morvent::utils::header_footer_occlusion_cases
