/*
 * Lays out small 600 by 800 pages by hand, runs the header and footer steps over them and checks
 * where the objects end up. text_line makes one line, text_object gathers lines under one box, and
 * body wraps a single line as a paragraph. process_header_footer works in place, moving objects
 * from page.objects to header_objects and footer_objects, so the tests look at both sides of the
 * move. The last test paints a band over a footer and also calls duplicate_header_footer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lines/line_builders.h"
#include "analysis/page_layout/page_layout.h"
#include "pdf/paths/path_builders.h"

namespace morvent::core::header_footer_bands {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;

Page page_800() {
  Page page;
  page.page_width = 600;
  page.page_height = 800;
  return page;
}

TextLine text_line(float top, float bottom) {
  TextLine line;
  line.spans.push_back(testing::text_span(U"ab", 100, top, bottom - top, 5));
  line.rect = {100, top, 110, bottom};
  return line;
}

// A text object of the type with one line per (top, bottom) pair; its box spans them all.
PageObject text_object(ObjectType type, const std::vector<std::pair<float, float>>& rows, int num = 3) {
  // The box ends at 300 while its lines end at 110, so a test can tell whether a result kept the
  // object's box or took a line's. The rows must not be empty and must run from top to bottom, as
  // the first gives the top and the last the bottom.
  PageObject object(type, Rect{100, rows.front().first, 300, rows.back().second}, 0.9f, num);
  for (const auto& [top, bottom] : rows) object.get_text()->lines.push_back(text_line(top, bottom));
  return object;
}

PageObject body(float top) { return text_object(ObjectType::kParagraph, {{top, top + 10}}); }

TEST(HeaderFooterBandsTest, BandsExistOnlyInsideTheOuterQuarters) {
  struct Case {
    const char* name;
    ObjectType type;
    std::pair<float, float> rows;
    std::size_t headers;
    std::size_t footers;
  };
  // Both limits are exclusive: with 800 / 4 = 200, a header ending at 199 moves and one ending at
  // 200 stays, while a footer has to start below 600, as 600.5 does.
  const Case cases[] = {
      {"header ending at 199", ObjectType::kHeader, {189, 199}, 1, 0},
      {"header ending at 200", ObjectType::kHeader, {190, 200}, 0, 0},
      {"footer starting at 600", ObjectType::kFooter, {600, 610}, 0, 0},
      {"footer starting at 600.5", ObjectType::kFooter, {600.5f, 610}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page = page_800();
    page.objects.push_back(text_object(c.type, {c.rows}));
    page.objects.push_back(body(400));
    PageLayout::process_header_footer(page);
    EXPECT_EQ(page.header_objects.size(), c.headers);
    EXPECT_EQ(page.footer_objects.size(), c.footers);
    EXPECT_EQ(page.objects.size(), 2 - c.headers - c.footers);
  }
}

TEST(HeaderFooterBandsTest, MultiLineHeaderBecomesOneParagraphPerLine) {
  Page page = page_800();
  page.objects.push_back(text_object(ObjectType::kHeader, {{10, 20}, {22, 32}, {34, 44}}));
  PageObject footer = text_object(ObjectType::kFooter, {{760, 770}}, 7);
  footer.get_text()->tab_stops = {12.0f};
  page.objects.push_back(footer);
  page.objects.push_back(body(400));
  PageLayout::process_header_footer(page);

  ASSERT_EQ(page.header_objects.size(), 3u);
  const float tops[] = {10, 22, 34};
  for (std::size_t i = 0; i < 3; ++i) {
    const PageObject& line = page.header_objects[i];
    EXPECT_EQ(line.type, ObjectType::kParagraph);
    EXPECT_EQ(line.num, -1);
    // A split line takes its own box, so the first spans 100 to 110 across and 10 to 20 down; the
    // header's right edge of 300 and its number 3 are gone.
    EXPECT_EQ(line.rect, (Rect{100, tops[i], 110, tops[i] + 10}));
    ASSERT_EQ(line.get_text()->lines.size(), 1u);
  }
  ASSERT_EQ(page.footer_objects.size(), 1u);
  EXPECT_EQ(page.footer_objects[0].num, 7);
  EXPECT_EQ(page.footer_objects[0].rect, (Rect{100, 760, 300, 770}));
  EXPECT_EQ(page.footer_objects[0].get_text()->tab_stops, std::set<float>{12.0f});
  ASSERT_EQ(page.objects.size(), 1u);
  EXPECT_EQ(page.objects[0].rect.top, 400);
}

TEST(HeaderFooterBandsTest, BandTakesParagraphsAndImagesButLeavesTables) {
  Page page = page_800();
  // The header box from 10 to 60 sets the band. The paragraph at 20 to 30, the picture at 15 to 40
  // and the table at 30 to 50 lie within it, so type decides what stays.
  page.objects.push_back(text_object(ObjectType::kHeader, {{10, 60}}));
  page.objects.push_back(body(20));
  PageObject image(ObjectType::kFigure, Rect{400, 15, 450, 40}, 0.8f, 5);
  image.get_image()->pixels = {1, 2, 3};
  page.objects.push_back(image);
  page.objects.push_back(PageObject(ObjectType::kStandardTable, Rect{100, 30, 200, 50}, 0.7f, 6));
  PageLayout::process_header_footer(page);

  ASSERT_EQ(page.header_objects.size(), 3u);
  EXPECT_EQ(page.header_objects[1].rect.top, 20);
  const PageObject& figure = page.header_objects[2];
  EXPECT_EQ(figure.type, ObjectType::kFigure);
  EXPECT_EQ(figure.num, 5);
  EXPECT_EQ(figure.get_image()->pixels, (std::vector<uint8_t>{1, 2, 3}));
  ASSERT_EQ(page.objects.size(), 2u);
  // The moved picture leaves an emptied entry behind, with a zero box and no pixels, whereas the
  // moved texts leave none. Code that walks page.objects afterwards has to expect such an entry.
  EXPECT_TRUE(page.objects[0].rect.is_zero());
  EXPECT_TRUE(page.objects[0].get_image()->pixels.empty());
  EXPECT_NE(page.objects[1].get_table(), nullptr);
  EXPECT_TRUE(page.footer_objects.empty());
}

TEST(HeaderFooterBandsTest, FooterOnlyPageLeavesTheTopAlone) {
  Page page = page_800();
  page.objects.push_back(body(5));
  page.objects.push_back(text_object(ObjectType::kFooter, {{700, 710}}));
  // This paragraph starts at 750, below the footer's bottom of 710, and still joins the footer, so
  // the band reaches further down than the footer's own box.
  page.objects.push_back(body(750));
  PageLayout::process_header_footer(page);
  EXPECT_TRUE(page.header_objects.empty());
  ASSERT_EQ(page.footer_objects.size(), 2u);
  ASSERT_EQ(page.objects.size(), 1u);
  EXPECT_EQ(page.objects[0].rect.top, 5);
}

// A footer painted at order 10 over a band painted at 5: in the footer story the band would
// hide it.
TEST(HeaderFooterBandsTest, OccludedFootersStayInTheBody) {
  Page page = page_800();
  page.path_groups.emplace_back().paths.push_back(
      test::filled_rectangle(0, 750, 600, 790, nimbel::common::ShapeType::kUnclassified, {30, 60, 200, 255}));
  auto& band = page.path_groups[0].paths[0];
  band.source_object_id = 2;
  band.source_paint_order_first = band.source_paint_order_last = 5;
  band.has_source_paint_order = true;
  PageObject footer = text_object(ObjectType::kFooter, {{760, 770}});
  for (auto& c : footer.get_text()->lines[0].spans[0].chars) {
    c.source_object_id = 1;
    c.source_order = 10;
  }
  // Three copies of the footer go in, because duplicate_header_footer has to retype the one in the
  // object list, the one in the floating group and the one in the section's column alike.
  page.objects.push_back(footer);
  page.fat_objects.emplace_back().members.push_back(footer);
  page.sections.emplace_back().columns.emplace_back().objects.push_back(footer);
  page.objects.push_back(text_object(ObjectType::kFooter, {{700, 710}}));

  Page banded = page_800();
  banded.objects.push_back(footer);
  banded.path_groups = page.path_groups;
  PageLayout::process_header_footer(banded);
  EXPECT_TRUE(banded.footer_objects.empty());
  ASSERT_EQ(banded.objects.size(), 1u);

  PageLayout::duplicate_header_footer(page);
  EXPECT_EQ(page.objects[0].type, ObjectType::kParagraph);
  EXPECT_EQ(page.fat_objects[0].members[0].type, ObjectType::kParagraph);
  EXPECT_EQ(page.sections[0].columns[0].objects[0].type, ObjectType::kParagraph);
  EXPECT_EQ(page.objects[1].type, ObjectType::kFooter);
}

}  // namespace
}  // namespace morvent::core::header_footer_bands
