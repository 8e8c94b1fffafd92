/*
 * Groups one-line texts that share a left edge and follow each other closely into blocks, and
 * checks which stacks qualify. At least three lines are needed, so a stack of three loses its
 * block as soon as one line drops out. The blocks hold pointers to the page objects, which must
 * therefore outlive them.
 */
#include "writers/spreadsheet/xlsx_visual_text_blocks.h"

#include <gtest/gtest.h>

#include "sheet_test_support.h"

namespace morvent::conversion::xlsx::xlsx_visual_text_blocks {
namespace {

using nimbel::common::PageObject;
using nimbel::common::Rect;

const Rect kLetter{0, 0, 612, 792};

std::vector<PageObject*> pointers(std::vector<PageObject>& objects) {
  std::vector<PageObject*> out;
  // The addresses point into the given vector, so it must not grow or move while they are in use.
  for (PageObject& object : objects) out.push_back(&object);
  return out;
}

// Single-line texts 10 pt high at the given left edges and tops.
std::vector<PageObject> lines_at(const std::vector<std::pair<float, float>>& left_tops) {
  std::vector<PageObject> objects;
  for (const auto& [left, top] : left_tops) {
    objects.push_back(morvent::testing::text_page_object("line", {left, top, left + 150, top + 10}));
  }
  return objects;
}

TEST(VisualTextBlocksTest, AlignedStacksOfThreeOrMoreLinesFormBlocks) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, float>> lines;
    std::vector<std::size_t> block_sizes;
  };
  // The gap in the third case is 150 - 124 = 26 pt, which leaves stacks of two lines and one, both
  // too short. In the last case the column at left edge 50 comes out first, although it is given
  // second and lies lower on the page.
  const Case cases[] = {
      {"two lines", {{100, 100}, {100, 114}}, {}},
      {"three aligned lines", {{100, 100}, {101, 114}, {100, 128}}, {3}},
      // Gap limit clamp(2.5 x 10, 8, 28) = 25: 26 pt between the second and third.
      {"gap too wide", {{100, 100}, {100, 114}, {100, 150}}, {}},
      // Tolerance 2.448: 104.5 lies 3.5 from the mean 101 and starts a new group.
      {"left edges drift", {{100, 100}, {102, 114}, {104.5f, 128}}, {}},
      {"two columns",
       {{300, 100}, {300, 114}, {300, 128}, {50, 400}, {50, 414}, {50, 428}, {50, 442}},
       {4, 3}},
  };
  for (const Case& c : cases) {
    std::vector<PageObject> objects = lines_at(c.lines);
    const auto blocks =
        VisualTextBlocks::build_stable_visual_text_blocks(pointers(objects), kLetter);
    ASSERT_EQ(blocks.size(), c.block_sizes.size()) << c.name;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i].members.size(), c.block_sizes[i]) << c.name;
    }
  }
}

TEST(VisualTextBlocksTest, BlockKeepsMembersTopDownWithBoundsAndMeanLeft) {
  std::vector<PageObject> objects = lines_at({{100, 128}, {101, 100}, {102, 114}});
  const auto blocks = VisualTextBlocks::build_stable_visual_text_blocks(pointers(objects), kLetter);
  ASSERT_EQ(blocks.size(), 1u);
  // The input order is bottom, top, middle; the members are sorted by their tops. The bounds join
  // all lines: the right edge is 102 + 150 = 252 and the bottom 128 + 10 = 138.
  EXPECT_EQ(blocks[0].members, (std::vector<PageObject*>{&objects[1], &objects[2], &objects[0]}));
  EXPECT_EQ(blocks[0].bounds, (Rect{100, 100, 252, 138}));
  EXPECT_FLOAT_EQ(blocks[0].mean_left, 101);
}

TEST(VisualTextBlocksTest, MultiLineImageAndTableTextsNeverJoin) {
  std::vector<PageObject> objects = lines_at({{100, 100}, {100, 114}, {100, 128}});
  PageObject multi =
      morvent::testing::text_page_object(std::vector<std::string>{"a", "b"}, {100, 100, 250, 110});
  PageObject with_image = objects[1];
  with_image.get_text()->images.emplace_back();
  nimbel::common::TableObject grid = morvent::testing::grid_table({{"a"}});
  PageObject table = morvent::testing::table_page_object(grid);
  table.rect = {90, 125, 300, 200};  // under the third line

  struct Case {
    const char* name;
    std::size_t replaced;
    PageObject replacement;
    bool add_table;
  };
  const Case cases[] = {
      {"multi-line", 0, multi, false},
      {"inline image", 1, with_image, false},
      {"over a table", 0, objects[0], true},
  };
  for (const Case& c : cases) {
    std::vector<PageObject> page = objects;
    page[c.replaced] = c.replacement;
    if (c.add_table) page.push_back(table);
    EXPECT_TRUE(VisualTextBlocks::build_stable_visual_text_blocks(pointers(page), kLetter).empty())
        << c.name;
  }
}

}  // namespace
}  // namespace morvent::conversion::xlsx::xlsx_visual_text_blocks
