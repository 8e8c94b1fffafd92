/*
 * Maps a group of one square to a drawing group and checks two things: how far a shape may reach
 * over the page edge, and which values the drawing takes from the stacking decision and from the
 * group's bounds. The page gives the limit, the decision gives plane and height, and the bounds
 * become the frame in EMU.
 */
#include "docx/drawing/path_group_mapping.h"

#include <gtest/gtest.h>

#include "docx/drawing/vector_path_test_support.h"

namespace morvent::conversion::docx {
namespace {

using nimbel::common::Page;
using nimbel::common::PathGroup;

Page page_sized(float width, float height) {
  Page page;
  page.page_width = width;
  page.page_height = height;
  return page;
}

// The bounds are taken from the single path, so group and path cannot disagree about the area.
PathGroup square_group(float x, float y, float side) {
  PathGroup group;
  group.paths.push_back(conversion::testing::squares({{x, y, side}}));
  group.bbox = group.paths.front().bbox;
  return group;
}

// Shapes reaching above the page are kept within a slack of a tenth of the smaller page side,
// at least 12 pt and at most 72 pt.
TEST(PathGroupMappingTest, ShapesBeyondThePageEdgeStayWithinThePageSlack) {
  // On the 600 x 800 page the slack is 60 pt, a tenth of 600, so 61 pt is just too far. On the 100
  // x 50 page a tenth would be 5 pt, so the lower limit of 12 pt applies.
  struct Case {
    const char* name;
    float width, height, top;
    bool ok;
  } cases[] = {
      {"600x800 page, 20 pt above", 600, 800, -20, true},
      {"600x800 page, 61 pt above", 600, 800, -61, false},
      {"100x50 page, 12 pt above", 100, 50, -12, true},
      {"100x50 page, 13 pt above", 100, 50, -13, false},
  };
  for (const Case& c : cases) {
    const MappedDrawingPathGroup mapped =
        map_path_group_to_drawing_group(square_group(20, c.top, 30), page_sized(c.width, c.height), 0, 0, {});
    EXPECT_EQ(mapped.ok, c.ok) << c.name;
  }
}

TEST(PathGroupMappingTest, TheDrawingTakesTheDecisionsPlaneHeightAndTheGroupsBounds) {
  PathStackingDecision decision;
  decision.behind_text = true;
  decision.z_order = 0x0F000000 + 1024;
  // The values are exact in binary floating point, so the EMU results can be compared without a
  // tolerance; the right edge is 10.5 + 19.5 = 30 pt, or 381000 EMU.
  const MappedDrawingPathGroup mapped =
      map_path_group_to_drawing_group(square_group(10.5f, 20.25f, 19.5f), page_sized(600, 800), 0, 0, decision);
  ASSERT_TRUE(mapped.ok);
  EXPECT_TRUE(mapped.properties.behindDoc);
  EXPECT_EQ(mapped.properties.relativeHeight, 0x0F000000 + 1024);
  EXPECT_EQ(mapped.properties.frame.left, 133350);  // 10.5 x 12700
  EXPECT_EQ(mapped.properties.frame.top, 257175);   // 20.25 x 12700
  EXPECT_EQ(mapped.properties.frame.right, 381000);
  EXPECT_EQ(mapped.properties.frame.bottom, 504825);  // 39.75 x 12700
  EXPECT_EQ(mapped.shape_path_indices, (ShapePathIndices{{0}}));
}

}  // namespace
}  // namespace morvent::conversion::docx
