/*
 * Checks the quarter turn that swaps a page's axes, first on single points, boxes and margins with
 * results worked out by hand, then on a whole page. The page test turns everything forward with
 * h2v, looks at a few turned values, turns it back and compares with a freshly built page. Both
 * calls work in place on the same page, objects and lines, so the second call depends on the state
 * the first one left.
 */
#include <gtest/gtest.h>

#include "analysis/vel_algorithm.h"
#include "analysis/text_builders.h"

namespace morvent::utils::quarter_turn_cases {
namespace {

using morvent::testing::line;
using morvent::testing::span;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

// A box's corners trade roles under s - x: the old right edge 30 gives the new top 570 and the old
// left edge 10 the new bottom 590. Margins move round one place in the same way, so the new left
// is the old top and the new bottom is the old left.
TEST(QuarterTurnTest, ForwardMapsByHand) {
  // s = 600: (x, y) -> (y, s - x); the box (10, 20, 30, 50) -> (20, 570, 50, 590).
  nimbel::common::Point p{10, 20};
  trans_point(p, 600, true);
  EXPECT_EQ(p.x, 20);
  EXPECT_EQ(p.y, 590);
  Rect r{10, 20, 30, 50};
  trans_rect(r, 600, true);
  EXPECT_EQ(r, (Rect{20, 570, 50, 590}));
  Rect margins{1, 2, 3, 4};
  trans_margin(margins, true);
  EXPECT_EQ(margins, (Rect{2, 3, 4, 1}));
  trans_margin(margins, false);
  EXPECT_EQ(margins, (Rect{1, 2, 3, 4}));
}

// The same paragraph is put in the page's objects, in a section column and in a fat object, so the
// turn has to reach nested lists too. The content box agrees with the margins: 600 - 30 = 570 and
// 800 - 40 = 760.
Page sample_page() {
  Page page;
  page.page_width = 600;
  page.page_height = 800;
  page.left_margin = 10;
  page.top_margin = 20;
  page.right_margin = 30;
  page.bottom_margin = 40;
  page.content_rect = {10, 20, 570, 760};
  PageObject text(ObjectType::kParagraph, {50, 60, 250, 90}, 1, 0);
  text.get_text()->rect = text.rect;
  text.get_text()->lines = {line({span({50, 60, 250, 90}, 10, 4)}, {50, 60, 250, 90})};
  page.objects.push_back(text);
  page.objects.emplace_back(ObjectType::kFigure, Rect{100, 100, 200, 300}, 1, 1);
  page.objects.back().get_image()->rect = {100, 100, 200, 300};
  page.sections.push_back({});
  page.sections[0].rect = {0, 0, 600, 400};
  page.sections[0].columns.push_back({{0, 0, 300, 400}, {text}});
  page.fat_objects.push_back({});
  page.fat_objects[0].rect = {5, 6, 7, 8};
  page.fat_objects[0].members.push_back(text);
  return page;
}

TEST(QuarterTurnTest, ForwardThenBackRestoresThePage) {
  Page page = sample_page();
  std::vector<nimbel::common::Object> objects = {
      nimbel::common::Object(ObjectType::kTitle, {1, 2, 3, 4}, 1, 0)};
  std::vector<nimbel::common::TextLine> lines = {line({span({5, 5, 25, 15}, 10, 2)}, {5, 5, 25, 15})};

  VELAlgorithm::h2v(objects, &page.objects, &page, lines, true);
  EXPECT_EQ(page.page_width, 800);
  EXPECT_EQ(page.page_height, 600);
  EXPECT_EQ(page.left_margin, 20);  // the old top margin
  EXPECT_EQ(objects[0].rect, (Rect{2, 597, 4, 599}));
  // The paragraph's 200 points are shared by 4 glyphs, so the first one is (50, 60, 100, 90); with
  // s = 600 its top becomes 600 - 100 = 500 and its bottom 600 - 50 = 550.
  EXPECT_EQ(page.objects[0].get_text()->lines[0].spans[0].chars[0].box, (Rect{60, 500, 90, 550}));

  // Undoing the turn means x = s - y with the same s of 600, which by now is the page height and
  // no longer its width.
  VELAlgorithm::h2v(objects, &page.objects, &page, lines, false);
  const Page original = sample_page();
  EXPECT_EQ(page.page_width, original.page_width);
  EXPECT_EQ(page.page_height, original.page_height);
  EXPECT_EQ(page.content_rect, original.content_rect);
  EXPECT_EQ(page.bottom_margin, original.bottom_margin);
  EXPECT_EQ(objects[0].rect, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(lines[0].spans[0].chars[1].origin.x, 15);
  for (std::size_t i = 0; i < page.objects.size(); ++i) {
    EXPECT_EQ(page.objects[i].rect, original.objects[i].rect);
  }
  const auto& restored_char = page.objects[0].get_text()->lines[0].spans[0].chars[0];
  EXPECT_EQ(restored_char.box, original.objects[0].get_text()->lines[0].spans[0].chars[0].box);
  EXPECT_EQ(restored_char.origin.y, 90);
  EXPECT_EQ(page.objects[1].get_image()->rect, (Rect{100, 100, 200, 300}));
  EXPECT_EQ(page.sections[0].columns[0].objects[0].get_text()->rect, (Rect{50, 60, 250, 90}));
  EXPECT_EQ(page.fat_objects[0].rect, (Rect{5, 6, 7, 8}));
  EXPECT_EQ(page.fat_objects[0].members[0].get_text()->lines[0].rect, (Rect{50, 60, 250, 90}));
}

}  // namespace
}  // namespace morvent::utils::quarter_turn_cases
