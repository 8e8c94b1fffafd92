/*
 * Checks how a converted vector path becomes VML shape text and how overlay z-order values are
 * formed. A path from the test support goes through shape_of, which runs the real converter, and
 * then enters map or map_batch. Some tests change the converted shape in between to reach the
 * mapper's refusals.
 */
#include "docx/drawing/vml_path_shape_mapper.h"

#include <gtest/gtest.h>

#include "docx/drawing/vector_path_converter.h"
#include "docx/drawing/vector_path_test_support.h"
#include "docx/evidence/word_overlay_z_order.h"

namespace morvent::conversion::docx::vml_path_shape_mapper {
namespace {

using common::VectorPathShape;

VectorPathShape shape_of(const nimbel::common::PathObject& path) {
  // EXPECT is used because the ASSERT macros only compile in functions that return void. After a
  // failed conversion the shape is still returned and the calling test runs on.
  const common::VectorPathConvertResult result = common::VectorPathConverter::convert(path, 0, false, false);
  EXPECT_TRUE(result.converted);
  return result.shape;
}

TEST(WordOverlayZOrderTest, TheBandSaturatesOrRefuses) {
  constexpr std::int32_t kBase = 0x0F000000;
  EXPECT_EQ(word_overlay_z_order(0, 0), kBase);
  EXPECT_EQ(word_overlay_z_order(-5, -5), kBase);
  EXPECT_EQ(word_overlay_z_order(1, 5000), kBase + 1024 + 1023);
  // Each step of the first argument is worth 1024 and the second adds up to 1023, so this pair
  // gives 0x0F000000 + 0x1C3FFF * 1024 + 1023 = 0x7FFFFFFF, the largest signed 32-bit value. One
  // step more would overflow, so the plain function stays at that value while the checked one
  // refuses.
  EXPECT_EQ(word_overlay_z_order(0x1C4000 - 1, 1023), 0x7FFFFFFF);
  EXPECT_EQ(word_overlay_z_order(0x1C4000, 0), 0x7FFFFFFF);
  EXPECT_FALSE(checked_word_overlay_z_order(1, 1024));
  EXPECT_FALSE(checked_word_overlay_z_order(0x1C4000, 0));
  EXPECT_EQ(checked_word_overlay_z_order(0x1C4000 - 1, 1023), 0x7FFFFFFF);
  EXPECT_FALSE(is_word_overlay_z_order_value(0x0EFFFFFF));
  EXPECT_TRUE(is_word_overlay_z_order_value(kBase));
  EXPECT_FALSE(is_word_overlay_z_order_value(-1));
  EXPECT_FALSE(is_word_overlay_z_order_value(std::numeric_limits<std::int32_t>::min()));
}

TEST(VmlPathShapeMapperTest, ASquareFillsTheCoordinateSpace) {
  const VmlPathShapeMapResult result = VmlPathShapeMapper::map(shape_of(morvent::conversion::testing::squares({{0, 0, 10}})));
  ASSERT_TRUE(result.mapped) << result.error;
  // The 10 pt side is scaled to 21600 units, while the frame keeps the real size in EMU: 10 *
  // 12700 = 127000.
  EXPECT_EQ(result.properties.path, "m 0,0 l 21600,0 l 21600,21600 l 0,21600 x e");
  EXPECT_EQ(result.properties.frame.right, 127000);
  EXPECT_EQ(result.properties.fillColor, "#0000FF");
  EXPECT_EQ(result.properties.zIndex, 0x0F000000);
  EXPECT_EQ(result.properties.strokeColor, "#000000");
  EXPECT_EQ(result.properties.strokeWeight, 0.0);
}

TEST(VmlPathShapeMapperTest, PointsFarOutsideTheFrameAndBadFramesAreRefused) {
  VectorPathShape shape = shape_of(morvent::conversion::testing::squares({{0, 0, 10}}));
  // The frame is left alone, so x = 15 becomes 15 / 10 * 21600 = 32400; x = 25 would become 54000,
  // which is refused.
  shape.commands[1].points[0].x = 15;  // half a width beyond the right edge
  const VmlPathShapeMapResult half = VmlPathShapeMapper::map(shape);
  ASSERT_TRUE(half.mapped);
  EXPECT_NE(half.properties.path.find("l 32400,0"), std::string::npos);
  shape.commands[1].points[0].x = 25;  // one and a half widths beyond
  EXPECT_EQ(VmlPathShapeMapper::map(shape).error, "coordinate-out-of-range");
  VectorPathShape left = shape_of(morvent::conversion::testing::squares({{0, 0, 10}}));
  left.frame_bounds.left = -2;
  EXPECT_EQ(VmlPathShapeMapper::map(left).error, "invalid-rect");
  VectorPathShape empty = shape_of(morvent::conversion::testing::squares({{0, 0, 10}}));
  empty.commands.clear();
  EXPECT_EQ(VmlPathShapeMapper::map(empty).error, "empty-commands");
}

TEST(VmlPathShapeMapperTest, DashStylesFollowTheDashList) {
  struct Case {
    std::vector<float> dash;
    const char* style;
  };
  // Lists of two with the same gap of 3 differ by their first entry: 1 gives a dot, 4 a dash and 9
  // a long dash.
  const Case cases[] = {{{}, "solid"}, {{3}, "dash"}, {{1, 3}, "dot"}, {{9, 3}, "longDash"},
                        {{4, 3}, "dash"}, {{1, 1, 1, 1, 1}, "dashDot"}, {{1, 1, 1, 1, 1, 1, 1}, "longDashDotDot"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    nimbel::common::PathObject line = morvent::conversion::testing::stroked_line({0, 0}, {10, 10}, 1);
    line.dash_array = c.dash;
    EXPECT_EQ(VmlPathShapeMapper::map(shape_of(line)).properties.dashStyle, c.style);
  }
}

TEST(VmlPathShapeMapperTest, EqualPaintIsWrittenAsOneShape) {
  // The joined frame is 20 pt wide and 10 pt high, so one point is 1080 units across and 2160
  // down, and the shared edge at x = 10 lands on 10800. Each square keeps its own m and x, and a
  // single e ends the path.
  const VmlPathShapeBatchMapResult result = VmlPathShapeMapper::map_batch(
      {shape_of(morvent::conversion::testing::squares({{0, 0, 10}})), shape_of(morvent::conversion::testing::squares({{10, 0, 10}}))});
  ASSERT_TRUE(result.mapped);
  ASSERT_EQ(result.shapes.size(), 1u);
  EXPECT_EQ(result.shapes[0].path,
            "m 0,0 l 10800,0 l 10800,21600 l 0,21600 xm 10800,0 l 21600,0 l 21600,21600 l 10800,21600 x e");
  EXPECT_EQ(VmlPathShapeMapper::map_batch({}).error, "empty-shapes");
}

}  // namespace
}  // namespace morvent::conversion::docx::vml_path_shape_mapper
