/*
 * Checks which drawings repeat from page to page outside the body text and so belong to the
 * running header or footer. Each test builds pages and one group of drawings per page, and the
 * search answers with one result per page that holds indices into that page's group. Where a page
 * has no body, the position on the page decides instead. The last test covers the comparison that
 * tells whether two drawings are the same.
 */
#include "docx/maker/band_drawings.h"

#include <gtest/gtest.h>

#include <vector>

#include "docx_maker_test_support.h"

namespace morvent::conversion::docx::testing {
namespace {

using nimbel::common::Page;
using nimbel::common::Rect;
using razizov::model::DrawingPathGroupProperties;

// An inch has 914400 EMU and 72 points, which gives 12700 to the point.
constexpr std::int64_t kEmuPerPoint = 12700;

// A horizontal rule from x 72 to 500 pt whose top is `top` points.
DrawingPathGroupProperties rule_at(float top) {
  // The rule is one point high, and its only shape has the same frame as the group. A top of 71.5
  // therefore ends at 72.5.
  DrawingPathGroupProperties rule;
  const auto y = static_cast<std::int64_t>(top * kEmuPerPoint);
  rule.frame = {72 * kEmuPerPoint, y, 500 * kEmuPerPoint, y + kEmuPerPoint};
  rule.shapes.emplace_back().frame = rule.frame;
  return rule;
}

// A page whose body holds one line of text from `body_top` to `body_bottom`, after an empty
// line reaching up to the page top, and a skipped picture over the rule under the head.
Page page_with_body(float body_top, float body_bottom) {
  Page page = page_of(1);
  auto& column = page.sections.emplace_back().columns.emplace_back();
  column.objects.push_back(text_object("Body", {72, body_top, 500, body_bottom}));
  column.objects.push_back(text_object("", {0, 0, 595, body_top}));
  // Lies exactly over a rule at 50. If skipped pictures or empty lines counted as body, the body
  // would start above that rule and the running head case would find nothing.
  nimbel::common::PageObject figure(nimbel::common::ObjectType::kFigure, {72, 50, 500, 51}, 1.0f, 0);
  figure.get_image()->rect = figure.rect;
  figure.get_image()->skip = true;
  column.objects.push_back(std::move(figure));
  return page;
}

TEST(BandDrawingsTest, RepeatedDrawingsOutsideTheBodyRunWithTheBand) {
  struct Case {
    const char* name;
    float first_page_rule_top;  // points; the body reaches from 72 to 760 pt
    float second_page_rule_top;
    bool movable;
    bool header;  // on each page
    bool footer;
  };
  // The body spans 72 to 760, so a rule at 50 lies above it and one at 780 below it. Tops of 50
  // and 52 are too far apart to count as a repeat. The rule at 71.5 reaches 72.5, half a point
  // into the body, and is left out. The last case differs from the first only in the callback's
  // answer.
  const Case cases[] = {
      {"rule under the running head", 50, 50, true, true, false},
      {"rule over the foot", 780, 780, true, false, true},
      {"not on the next page", 50, 52, true, false, false},
      {"inside the body", 300, 300, true, false, false},
      {"touching the body top", 71.5f, 71.5f, true, false, false},
      {"may not leave the body", 50, 50, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Page> pages;
    pages.push_back(page_with_body(72, 760));
    pages.push_back(page_with_body(72, 760));
    const std::vector<std::vector<DrawingPathGroupProperties>> groups = {
        {rule_at(c.first_page_rule_top)}, {rule_at(c.second_page_rule_top)}};
    // These spans only view the vectors in groups, which must stay alive and unchanged until the
    // search has returned.
    const std::vector<std::span<const DrawingPathGroupProperties>> drawings(groups.begin(), groups.end());
    const std::vector<BandDrawings> bands =
        find_band_drawings(pages, drawings, [&](std::size_t, std::size_t) { return c.movable; });
    ASSERT_EQ(bands.size(), 2u);
    for (const BandDrawings& band : bands) {
      EXPECT_EQ(band.header.size(), c.header ? 1u : 0u);
      EXPECT_EQ(band.footer.size(), c.footer ? 1u : 0u);
      // Asks by drawing index, and the answer is true whichever of the two bands holds the
      // drawing.
      EXPECT_EQ(band.holds(0), c.header || c.footer);
    }
  }
}

// With no columns there is no body to be above or below. The rule at 50 goes to the header and the
// one at 800 to the footer, each listed by its index in the page's group.
TEST(BandDrawingsTest, OnAPageWithoutBodyTheDrawingsHalfDecides) {
  std::vector<Page> pages(2);
  for (Page& page : pages) page = page_of(1);
  const std::vector<std::vector<DrawingPathGroupProperties>> groups = {{rule_at(50), rule_at(800)},
                                                                       {rule_at(50), rule_at(800)}};
  const std::vector<std::span<const DrawingPathGroupProperties>> drawings(groups.begin(), groups.end());
  const std::vector<BandDrawings> bands =
      find_band_drawings(pages, drawings, [](std::size_t, std::size_t) { return true; });
  EXPECT_EQ(bands[1].header, std::vector<std::size_t>{0});
  EXPECT_EQ(bands[1].footer, std::vector<std::size_t>{1});
}

TEST(BandDrawingsTest, TheSameDrawingIgnoresOnlyItsStackingOrder) {
  DrawingPathGroupProperties a = rule_at(50);
  DrawingPathGroupProperties b = a;
  b.relativeHeight += 1024;
  EXPECT_TRUE(same_drawing(a, b));
  b.shapes[0].lineColor = "#FF0000";
  EXPECT_FALSE(same_drawing(a, b));
  // Starts again from an equal copy, so that only the behind-text flag differs; unlike the
  // stacking order, it makes two drawings distinct.
  b = a;
  b.behindDoc = !a.behindDoc;
  EXPECT_FALSE(same_drawing(a, b));
}

}  // namespace
}  // namespace morvent::conversion::docx::testing
