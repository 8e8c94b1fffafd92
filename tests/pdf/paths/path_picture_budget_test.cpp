#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "path_builders.h"
#include "pdf/paths/path_picture_budget.h"

namespace morvent::test {
namespace {

using base::PathPictureBudget;
using nimbel::common::PathComponents;
using nimbel::common::PathGroup;

// `count` filled 2 x 2 squares 10 pt apart in rows of 50, each its own group (no two touch, and
// their paint order runs with gaps of 2 so that none would join anyway).
PathComponents separate_squares(std::size_t count) {
  PathComponents components;
  for (std::size_t i = 0; i < count; ++i) {
    const float x = static_cast<float>(i % 50) * 10.0f;
    const float y = static_cast<float>(i / 50) * 10.0f;
    PathObject square = filled_rectangle(x, y, x + 2, y + 2, ShapeType::kRectangle);
    square.layer_index = static_cast<std::uint32_t>(2 * (count - i));  // painted in reverse
    components.non_line_paths.push_back(square);
  }
  return components;
}

bool in_paint_order(const PathGroup& group) {
  for (std::size_t i = 1; i < group.paths.size(); ++i) {
    if (group.paths[i - 1].layer_index > group.paths[i].layer_index) return false;
  }
  return true;
}

TEST(PathPictureBudgetTest, PagesPastTheBoundsBecomeOnePictureInPaintOrder) {
  const float page_area = 612.0f * 792.0f;
  struct Case {
    const char* name;
    PathComponents components;
    std::size_t groups;
  };
  PathComponents wide;
  // Nine separate page-sized frames: each a group of its own, together nine page areas.
  for (int i = 0; i < 9; ++i) {
    PathObject frame = stroked(rectangle_commands(0, 0, 612, 792));
    frame.layer_index = static_cast<std::uint32_t>(10 * i);
    wide.non_line_paths.push_back(frame);
  }
  PathComponents clipped = separate_squares(PathPictureBudget::kMaxPicturesPerPage + 2);
  clipped.non_line_paths.front().clip_state = nimbel::common::PathClipState::kClippedAway;
  const Case cases[] = {
      {"as many groups as pictures allowed", separate_squares(PathPictureBudget::kMaxPicturesPerPage),
       PathPictureBudget::kMaxPicturesPerPage},
      {"one group more", separate_squares(PathPictureBudget::kMaxPicturesPerPage + 1), 1},
      {"more paths than are grouped", separate_squares(PathPictureBudget::kMaxGroupedPaths + 1), 1},
      {"nine page areas of pictures", wide, 1},
      {"a path clipped away stays out", clipped, 1},
  };
  for (const Case& c : cases) {
    const std::vector<PathGroup> groups = PathPictureBudget::page_groups(c.components, page_area);
    ASSERT_EQ(groups.size(), c.groups) << c.name;
    if (c.groups != 1) continue;
    const std::size_t drawn = c.components.non_line_paths.size() -
                              (c.components.non_line_paths.front().clip_state ==
                                       nimbel::common::PathClipState::kClippedAway
                                   ? 1
                                   : 0);
    EXPECT_EQ(groups[0].paths.size(), drawn) << c.name;
    EXPECT_TRUE(in_paint_order(groups[0])) << c.name;
  }
  EXPECT_TRUE(PathPictureBudget::page_groups({}, page_area).empty());
}

TEST(PathPictureBudgetTest, PicturesOfManyCommandsAreDrawnAtTwoPixelsPerPoint) {
  // A 100 x 50 pt group: 4 x 101 by 4 x 51 pixels at the default scale, 2 x 101 by 2 x 51 past
  // the command bound (the rectangle counts five commands).
  const auto group_of = [](std::size_t rectangles) {
    PathGroup group{0, {10, 20, 110, 70}, {}};
    for (std::size_t i = 0; i < rectangles; ++i) {
      group.paths.push_back(filled_rectangle(10, 20, 110, 70, ShapeType::kRectangle));
    }
    return group;
  };
  const nimbel::common::ImageObject few = PathPictureBudget::draw(group_of(1));
  EXPECT_EQ(few.width, 404);
  EXPECT_EQ(few.height, 204);
  const nimbel::common::ImageObject many =
      PathPictureBudget::draw(group_of(PathPictureBudget::kMaxCommandsAtFullScale / 5 + 1));
  EXPECT_EQ(many.width, 202);
  EXPECT_EQ(many.height, 102);
  EXPECT_TRUE(many.is_path);
}

}  // namespace
}  // namespace morvent::test
