/*
 * Draws overlays onto small black rasters and reads single pixels back to tell which calls paint
 * the caller's image and which leave it alone. The sample page keeps its section, column and
 * margin edges on different rows, so a checked pixel belongs to one known frame. In the first test
 * the calls that must leave the raster unchanged run before the ones that paint on it.
 */
#include "ai/page_diagnostics.h"

#include "model/page.h"

#include <gtest/gtest.h>

namespace morvent::utils {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::Section;
using nimbel::common::TextLine;

Page page_with_section() {
  Page page;
  page.number = 2;
  page.page_width = 100;
  page.page_height = 80;
  // On the 100 x 80 page this leaves a box from 10 to 90 across and 10 to 70 down, so its bottom
  // edge is row 70.
  page.left_margin = page.top_margin = page.right_margin = page.bottom_margin = 10;
  Section section;
  section.rect = {20, 20, 70, 60};
  section.columns.push_back(
      {Rect{25, 25, 45, 55}, {PageObject(ObjectType::kParagraph, {30, 30, 40, 40}, 0.9f, 1)}});
  page.sections.push_back(std::move(section));
  return page;
}

TEST(PageDiagnostics, DrawOnTheCallersRasterOnlyWhereSaid) {
  const Page page = page_with_section();
  cv::Mat raster(80, 100, CV_8UC3, cv::Scalar::all(0));
  const cv::Mat blank = raster.clone();

  PageDiagnostics::show_page_textspans(raster, {});
  PageDiagnostics::show_rects_on_page(raster, {Rect{1, 1, 50, 50}, Rect{5, 5, 9, 9}});
  PageDiagnostics::show_page_layout(raster, page);
  PageDiagnostics::show_object_union(raster, page, page.sections[0].columns[0].objects);
  EXPECT_EQ(cv::norm(raster, blank, cv::NORM_INF), 0.0) << "drawn on copies";

  PageDiagnostics::show_sections(page.sections, raster);
  // Row comes before column here: row 60 is the section's bottom, and x = 50 lies right of the
  // column box, which ends at 45.
  EXPECT_EQ(raster.at<cv::Vec3b>(60, 50), cv::Vec3b(255, 204, 102)) << "section bottom edge";
  EXPECT_EQ(raster.at<cv::Vec3b>(55, 35), cv::Vec3b(187, 207, 57)) << "column bottom edge";

  cv::Mat page_raster = blank.clone();
  PageDiagnostics::show_page(page_raster, page);
  EXPECT_EQ(page_raster.at<cv::Vec3b>(70, 50), cv::Vec3b(255, 0, 0)) << "margin box bottom";
}

TEST(PageDiagnostics, ResultsDrawObjectsOfAnyTypeOnTheRaster) {
  cv::Mat raster(60, 60, CV_8UC4, cv::Scalar::all(0));
  const std::vector<Object> objects{Object(ObjectType::kTitle, {5, 30, 50, 50}, 0.5f, 3),
                                    Object(static_cast<ObjectType>(99), {10, 10, 20, 20}, 0.5f, 4)};
  TextLine line;
  line.rect = {1, 1, 30, 8};
  PageDiagnostics::show_result(raster, objects, {line}, {line});
  EXPECT_EQ(raster.at<cv::Vec4b>(50, 40), cv::Vec4b(0, 255, 0, 0)) << "object box in green";
  EXPECT_EQ(raster.at<cv::Vec4b>(15, 10), cv::Vec4b(0, 255, 0, 0)) << "a type without a name is drawn too";
  // Row 4 at x = 1 is on the left edge of the line box, so a line drawn on the raster itself would
  // show here.
  EXPECT_EQ(raster.at<cv::Vec4b>(4, 1), cv::Vec4b(0, 0, 0, 0)) << "lines go on copies";
}

}  // namespace
}  // namespace morvent::utils
