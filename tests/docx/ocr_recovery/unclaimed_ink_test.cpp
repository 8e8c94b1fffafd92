/*
 * Checks which dark ink on a page raster is reported as text that OCR missed. A synthetic page
 * carries one drawn body line, normally recognised, plus extra black blobs, and the detector is
 * tried against glyph boxes, layout objects and page images. One test reads the fields of the
 * region found for a heading; the other runs a table of cases and compares the number of regions.
 */
#include "docx/ocr_recovery/unclaimed_ink.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <vector>

#include "utils/vel_cv_utils.h"

namespace morvent::core::unclaimed_ink_cases {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// A white page of 400 x 300 pixels at one point per pixel with a recognised body line of ten
// glyphs 6 x 10 at y 200 (drawn and recognised) and the unrecognised ink `blobs` drawn black.
Page page_with(const std::vector<Rect>& blobs, bool recognised_body = true) {
  cv::Mat raster(300, 400, CV_8UC1, cv::Scalar(255));
  TextSpan body;
  body.is_ocr = true;
  body.source_line_id = (std::uint64_t{1} << 32) | 1;
  for (int i = 0; i < 10; ++i) {
    // Glyphs start 8 pixels apart and are 6 wide, so the last spans 122..128, which gives the
    // line's right edge. Rect takes edges, whereas cv::Rect takes a corner, a width and a height.
    const Rect box{50.0f + 8 * i, 200, 56.0f + 8 * i, 210};
    cv::rectangle(raster, cv::Rect(50 + 8 * i, 200, 6, 10), cv::Scalar(0), cv::FILLED);
    nimbel::common::Char c;
    c.code_point = 'a';
    c.box = box;
    body.chars.push_back(c);
  }
  body.rect = {50, 200, 128, 210};
  for (const Rect& b : blobs) {
    cv::rectangle(raster, cv::Rect(int(b.left), int(b.top), int(b.width()), int(b.height())), cv::Scalar(0),
                  cv::FILLED);
  }
  Page page;
  page.number = 1;
  page.image_scale = 1.0f;
  page.page_width = 400;
  page.page_height = 300;
  utils::VelCVUtils::mat_to_image_object(raster, page.page_image, {0, 0, 400, 300});
  // Without the span the line stays drawn, but the page has no recognised glyph whose height the
  // ink could be compared with.
  if (recognised_body) page.spans.push_back(body);
  return page;
}

TEST(UnclaimedInkTest, HeadingTallerThanEveryGlyphBecomesARegion) {
  const Page page = page_with({{50, 20, 150, 40}});
  const std::vector<OcrLayoutGapRegion> regions = detect_unclaimed_ink_regions(page, {});
  ASSERT_EQ(regions.size(), 1u);
  const OcrLayoutGapRegion& region = regions.front();
  EXPECT_EQ(region.rect, (Rect{50, 20, 150, 40}));
  // The tallest glyph is 10 high and the heading 20, so the scale is 10 / 20.
  EXPECT_FLOAT_EQ(region.ocr_scale, 0.5f) << "twice the tallest glyph";
  EXPECT_TRUE(region.unclaimed_ink);
  // The object list was empty, so the region belongs to no layout object, and its whole box is the
  // single band.
  EXPECT_EQ(region.object_number, -1);
  EXPECT_EQ(region.gap_bands, std::vector<Rect>{region.rect});
  EXPECT_FLOAT_EQ(region.line_pitch, 10);
  EXPECT_TRUE(region.occupied_rows.empty());
}

TEST(UnclaimedInkTest, InkThatIsClaimedOrSmallIsNotReported) {
  const Rect heading{50, 20, 150, 40};
  const Rect around{40, 10, 160, 50};
  struct Case {
    const char* name;
    std::vector<Rect> blobs;
    bool recognised_body = true;
    std::vector<Object> objects = {};
    bool page_image = false;
    std::size_t regions = 0;
  };
  // Both spacing cases leave 10 points between the blobs: side by side they join into one region,
  // one above the other they stay two. A blob 10 high equals the tallest glyph and is not
  // reported.
  const Case cases[] = {
      {"no recognised glyph", {heading}, false},
      {"as tall as the tallest glyph", {{50, 20, 150, 30}}},
      {"inside a figure", {heading}, true, {Object(ObjectType::kFigure, around, 1, 1)}},
      {"inside a table", {heading}, true, {Object(ObjectType::kStandardTable, around, 1, 1)}},
      {"under a page image", {heading}, true, {}, true},
      {"two heading words merge", {{50, 20, 100, 40}, {110, 20, 160, 40}}, true, {}, false, 1},
      {"stacked heading lines stay apart", {heading, {50, 50, 150, 70}}, true, {}, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page = page_with(c.blobs, c.recognised_body);
    if (c.page_image) {
      nimbel::common::ImageObject picture;
      picture.rect = around;
      page.images.push_back(picture);
    }
    EXPECT_EQ(detect_unclaimed_ink_regions(page, c.objects).size(), c.regions);
  }
}

}  // namespace
}  // namespace morvent::core::unclaimed_ink_cases
