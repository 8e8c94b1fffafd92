/*
 * Checks how the page margins are derived from the content rectangle, the header and the footer,
 * and that the content rectangle is then set to match them. Each case builds a letter page, adds
 * the margin objects it needs and runs the update in place. A page without sections takes a
 * separate path with fixed margins.
 */
#include <gtest/gtest.h>

#include "analysis/page_layout/page_layout.h"

namespace morvent::core::page_margin {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

// A letter page with one section, one body object and the given content rectangle.
Page letter_page(Rect content) {
  Page page;
  page.page_width = 612;
  page.page_height = 792;
  page.content_rect = content;
  // The section is needed for margins to be taken from the content; without one the update falls
  // back to the defaults.
  page.sections.emplace_back();
  page.objects.emplace_back(ObjectType::kParagraph, content, 1.0f, 0);
  return page;
}

TEST(PageMarginTest, MarginsFollowContentHeaderAndFooter) {
  struct Case {
    const char* name;
    Rect content;
    float header_bottom;  // 0: no header
    float footer_top;     // 0: no footer
    Rect margins;         // left, top, right, bottom
  };
  // The side margins are the distances from the content to the page edges, such as 612 - 540 = 72
  // on the right. A header ending at 60 pushes the top margin beyond 50.8, and a left distance of
  // only 3 becomes 0.
  const Case cases[] = {
      // Top min(100, 50.8); bottom max(700, 741.2), its margin 50.8 halved without a footer.
      {"no header or footer", {72, 100, 540, 700}, 0, 0, {72, 50.8f, 72, 25.4f}},
      {"header ending at 60", {72, 100, 540, 700}, 60, 0, {72, 60, 72, 25.4f}},
      // Footer top 750 + 7 leaves 35.
      {"footer starting at 750", {72, 100, 540, 700}, 0, 750, {72, 50.8f, 72, 35}},
      {"content 3 pt from the left", {3, 100, 540, 700}, 0, 0, {0, 50.8f, 72, 25.4f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page = letter_page(c.content);
    if (c.header_bottom > 0) page.header_objects.emplace_back(ObjectType::kParagraph, Rect{72, 20, 300, c.header_bottom}, 1.0f, 0);
    if (c.footer_top > 0) page.footer_objects.emplace_back(ObjectType::kParagraph, Rect{72, c.footer_top, 300, 770}, 1.0f, 0);
    PageLayout::update_page_margin(page);
    EXPECT_FLOAT_EQ(page.left_margin, c.margins.left);
    EXPECT_FLOAT_EQ(page.top_margin, c.margins.top);
    EXPECT_FLOAT_EQ(page.right_margin, c.margins.right);
    EXPECT_FLOAT_EQ(page.bottom_margin, c.margins.bottom);
    EXPECT_FLOAT_EQ(page.content_rect.left, c.margins.left);
    EXPECT_FLOAT_EQ(page.content_rect.top, c.margins.top);
    // The margins are distances but the rectangle holds coordinates, so right and bottom are
    // counted from the page size: 612 - 72 = 540 and 792 - 25.4 = 766.6.
    EXPECT_FLOAT_EQ(page.content_rect.right, 612 - c.margins.right);
    EXPECT_FLOAT_EQ(page.content_rect.bottom, 792 - c.margins.bottom);
  }
}

TEST(PageMarginTest, PageWithoutSectionsGetsDefaultMargins) {
  Page page = letter_page({72, 100, 540, 700});
  page.sections.clear();
  PageLayout::update_page_margin(page);
  EXPECT_FLOAT_EQ(page.left_margin, 63.6f);
  EXPECT_FLOAT_EQ(page.top_margin, 50.8f);
  EXPECT_FLOAT_EQ(page.right_margin, 63.6f);
  EXPECT_FLOAT_EQ(page.bottom_margin, 50.8f);
  // On this path the content rectangle stays as it was, and its left edge at 72 has no influence
  // on the margin of 63.6.
  EXPECT_EQ(page.content_rect, (Rect{72, 100, 540, 700}));
}

}  // namespace
}  // namespace morvent::core::page_margin
