/*
 * Turns generated squares and lines into shapes with the real path converter, hands them to the
 * group mapper and checks the drawing group that comes back. Where a case needs a shape the
 * converter would not give, a test changes one field of a converted shape before mapping. A result
 * carries parallel lists: at one position stand a group shape, the indices of the source paths
 * merged into it and the geometry range each of them fills. Refusals are read from the error text.
 */
#include "docx/drawing/drawing_path_group_mapper.h"

#include <gtest/gtest.h>

#include "docx/drawing/vector_path_converter.h"
#include "docx/drawing/vector_path_test_support.h"

namespace morvent::conversion::docx::drawing_path_group_mapper {
namespace {

using common::VectorPathShape;

// The check is non-fatal: a failed conversion is reported with its detail text and the shape is
// returned all the same. The path index is overwritten so that a merged group shape can be traced
// back to its sources.
VectorPathShape shape_of(const nimbel::common::PathObject& path, std::uint64_t index = 0) {
  common::VectorPathConvertResult result = common::VectorPathConverter::convert(path, 0, false, false);
  EXPECT_TRUE(result.converted) << result.detail;
  result.shape.path_index = index;
  return result.shape;
}

TEST(DrawingPathGroupMapperTest, RefusesEmptyListsAndFramesWithoutArea) {
  EXPECT_EQ(DrawingPathGroupMapper::map({}).error, "empty-shapes");
  // The shape is converted with a real frame first and its width is taken away afterwards, so the
  // refusal comes from the mapper and not from the converter.
  VectorPathShape flat = shape_of(morvent::conversion::testing::squares({{0, 0, 10}}));
  flat.frame_bounds.right = flat.frame_bounds.left;
  EXPECT_EQ(DrawingPathGroupMapper::map({flat}).error, "invalid-rect");
}

TEST(DrawingPathGroupMapperTest, SubpathsArePathsUnlessTheShapeIsCompound) {
  const DrawingPathGroupMapResult loose = DrawingPathGroupMapper::map({shape_of(morvent::conversion::testing::squares({{0, 0, 10}, {20, 0, 10}}))});
  ASSERT_TRUE(loose.mapped);
  ASSERT_EQ(loose.properties.shapes.size(), 1u);
  EXPECT_EQ(loose.properties.shapes[0].paths.size(), 2u);
  // A range is a half-open pair of path positions: {0, 2} says that both squares of the only
  // source shape lie at positions 0 and 1.
  EXPECT_EQ(loose.shape_geometry_ranges[0], (std::vector<ShapeGeometryRange>{{0, 2}}));

  const VectorPathShape holed = shape_of(morvent::conversion::testing::squares({{0, 0, 100}, {20, 20, 10}}, true));
  // Asserted first because the single path expected below depends on the compound flag; two paths
  // here would drop the link between the outline and its hole.
  ASSERT_TRUE(holed.compound);
  const DrawingPathGroupMapResult compound = DrawingPathGroupMapper::map({holed});
  ASSERT_TRUE(compound.mapped);
  EXPECT_EQ(compound.properties.shapes[0].paths.size(), 1u);
}

TEST(DrawingPathGroupMapperTest, EqualPaintMergesUntilAShapeStartsANewChild) {
  std::vector<VectorPathShape> shapes = {shape_of(morvent::conversion::testing::squares({{0, 0, 10}}), 0),
                                         shape_of(morvent::conversion::testing::squares({{20, 0, 10}, {40, 0, 10}}), 1)};
  const DrawingPathGroupMapResult merged = DrawingPathGroupMapper::map(shapes);
  ASSERT_TRUE(merged.mapped);
  ASSERT_EQ(merged.properties.shapes.size(), 1u);
  EXPECT_EQ(merged.shape_path_indices[0], (std::vector<std::uint64_t>{0, 1}));
  // The first shape brings one square and the second brings two, so the second range begins where
  // the first ends: position 0, then positions 1 and 2.
  EXPECT_EQ(merged.shape_geometry_ranges[0], (std::vector<ShapeGeometryRange>{{0, 1}, {1, 3}}));
  EXPECT_EQ(merged.properties.relativeHeight, 0x0F000000);
  // The last square starts at x = 40 pt and is 10 pt wide, so the common frame ends at 50 pt, or
  // 635000 EMU.
  EXPECT_EQ(merged.properties.frame.right, 50 * 12700);

  // Only the flag changes while both paints stay equal, so the second group shape is due to the
  // flag alone.
  shapes[1].starts_new_child = true;
  const DrawingPathGroupMapResult split = DrawingPathGroupMapper::map(shapes);
  ASSERT_TRUE(split.mapped);
  EXPECT_EQ(split.properties.shapes.size(), 2u);
}

TEST(DrawingPathGroupMapperTest, PaintTextsAndEmuPoints) {
  struct Case {
    std::vector<float> dash;
    const char* preset;
  };
  // The three patterns share a gap of 3 and the same line, so the dash length alone picks the
  // preset: 3, 4 and 9 give dot, dash and lgDash.
  for (const Case& c : {Case{{3, 3}, "dot"}, Case{{9, 3}, "lgDash"}, Case{{4, 3}, "dash"}}) {
    SCOPED_TRACE(c.preset);
    nimbel::common::PathObject line = morvent::conversion::testing::stroked_line({10, 10}, {40, 10}, 2);
    line.dash_array = c.dash;
    EXPECT_EQ(DrawingPathGroupMapper::map({shape_of(line)}).properties.shapes[0].dash, c.preset);
  }
  nimbel::common::PathObject bright = morvent::conversion::testing::squares({{10, 0, 10}});
  // Channels beyond one byte are still written as two hex digits: 300 and -4 both come out as FF,
  // and 16 as 10.
  bright.fill_color = {300, 16, -4, 255};
  const DrawingPathGroupMapResult result = DrawingPathGroupMapper::map({shape_of(bright)});
  ASSERT_TRUE(result.mapped);
  const auto& shape = result.properties.shapes[0];
  EXPECT_EQ(shape.fillColor, "#FF10FF");
  // The frame starts at x = 10 pt; a point at 10.5 pt lies 0.5 pt = 6350 EMU inside it.
  VectorPathShape offset = shape_of(morvent::conversion::testing::squares({{10, 0, 10}}));
  offset.commands[1].points[0].x = 10.5f;
  EXPECT_EQ(DrawingPathGroupMapper::map({offset}).properties.shapes[0].paths[0].commands[1].points[0].x, 6350);
}

TEST(DrawingPathGroupMapperTest, AFrameTooWideForEmuOffsetsIsRefused) {
  VectorPathShape wide = shape_of(morvent::conversion::testing::squares({{-150000, 0, 10}}));
  VectorPathShape right = shape_of(morvent::conversion::testing::squares({{150000, 0, 10}}));
  // Each square fits by itself, since 150000 pt is 1905000000 EMU. Together they span 300010 pt,
  // or 3810127000 EMU, which is more than a signed 32-bit offset can hold.
  EXPECT_EQ(DrawingPathGroupMapper::map({wide, right}).error, "unsupported-shape");
  EXPECT_TRUE(DrawingPathGroupMapper::map({wide}).mapped);
}

}  // namespace
}  // namespace morvent::conversion::docx::drawing_path_group_mapper
