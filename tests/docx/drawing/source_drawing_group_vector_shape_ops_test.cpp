/*
 * Exercises the two steps that fold several path shapes of a group into one compound shape.
 * Merging picks shapes by index, unites their frames and shifts every path into the union's
 * coordinate space. Remapping then rewrites the ownership partitions, so that each still points at
 * its geometry in the merged shape. Both return false on bad input, and the remap also gives a
 * reason.
 */
#include "docx/drawing/source_drawing_group_vector_shape_ops.h"

#include <gtest/gtest.h>

#include <limits>

namespace morvent::conversion::docx {
namespace {

using razizov::model::DrawingPathGeometry;
using razizov::model::DrawingPathGroupProperties;
using razizov::model::DrawingPathShapeProperties;

// A shape at (left, top), 100 x 50 EMU, with `geometries` closed triangles in its own space.
DrawingPathShapeProperties shape_at(std::int64_t left, std::int64_t top, std::size_t geometries = 1) {
  DrawingPathShapeProperties shape;
  shape.frame = {left, top, left + 100, top + 50};
  shape.filled = true;
  DrawingPathGeometry geometry;
  geometry.width = 100;
  geometry.height = 50;
  // Command kinds 0, 1, 2 and 3 are move, line, cubic Bezier and close, taking 1, 1, 3 and 0
  // points. The last side is therefore a curve from (100, 0) to (0, 50).
  geometry.commands = {{0, {{0, 0}}}, {1, {{100, 0}}}, {2, {{100, 10}, {50, 50}, {0, 50}}}, {3, {}}};
  shape.paths.assign(geometries, geometry);
  return shape;
}

TEST(SourceDrawingGroupVectorShapeOpsTest, MergedShapesShareTheUnionFrame) {
  DrawingPathGroupProperties group;
  // The third shape is not among the merged indices. If it leaked into the union, the right edge
  // would be 1100 instead of 300.
  group.shapes = {shape_at(0, 0), shape_at(200, 30), shape_at(1000, 1000)};
  DrawingPathShapeProperties merged;
  ASSERT_TRUE(merge_drawing_path_shapes(group, {0, 1}, merged));
  EXPECT_EQ(merged.frame.left, 0);
  // The second shape starts at (200, 30), so it ends at 200 + 100 = 300 and 30 + 50 = 80, which
  // sets the far edges of the union.
  EXPECT_EQ(merged.frame.right, 300);
  EXPECT_EQ(merged.frame.bottom, 80);
  ASSERT_EQ(merged.paths.size(), 2u);
  // Each path takes the size of the union frame, because its points are now expressed in that
  // space and no longer in the 100 x 50 space of its own shape.
  EXPECT_EQ(merged.paths[1].width, 300);
  EXPECT_EQ(merged.paths[1].height, 80);
  EXPECT_EQ(merged.paths[1].commands[1].points[0].x, 300) << "100 + the shape's 200 offset";
  EXPECT_EQ(merged.paths[1].commands[2].points[2].y, 80) << "50 + the shape's 30 offset";
  EXPECT_TRUE(merged.filled);
}

// Every row but the first has two shapes and breaks one rule, so a refusal can be traced to that
// rule.
TEST(SourceDrawingGroupVectorShapeOpsTest, MalformedOrOversizedMergesAreRefused) {
  struct Case {
    const char* name;
    std::vector<DrawingPathShapeProperties> shapes;
    std::vector<std::uint64_t> indices;
  };
  DrawingPathShapeProperties narrow_geometry = shape_at(200, 0);
  // The frame stays 100 wide. With a path space of 99 the points would need scaling, and a plain
  // offset would misplace them.
  narrow_geometry.paths[0].width = 99;
  DrawingPathShapeProperties red = shape_at(200, 0);
  red.fillColor = "#FF0000";
  DrawingPathShapeProperties bad_command = shape_at(200, 0);
  bad_command.paths[0].commands[2].points.pop_back();
  // The frame itself still fits, since its right edge is exactly the 64-bit maximum. Only the
  // union with a shape starting at -100 needs a width of maximum + 100, which overflows.
  DrawingPathShapeProperties far = shape_at(std::numeric_limits<std::int64_t>::max() - 100, 0);
  const Case cases[] = {
      {"one shape", {shape_at(0, 0)}, {0}},
      {"indices not increasing", {shape_at(0, 0), shape_at(200, 0)}, {1, 0}},
      {"index outside the group", {shape_at(0, 0), shape_at(200, 0)}, {0, 2}},
      {"geometry width is not the frame's", {shape_at(0, 0), narrow_geometry}, {0, 1}},
      {"another style", {shape_at(0, 0), red}, {0, 1}},
      {"a Bezier with two points", {shape_at(0, 0), bad_command}, {0, 1}},
      {"2048 and 2049 geometries", {shape_at(0, 0, 2048), shape_at(200, 0, 2049)}, {0, 1}},
      {"a frame width beyond 64 bits", {shape_at(-100, 0), far}, {0, 1}},
  };
  for (const Case& c : cases) {
    DrawingPathGroupProperties group;
    group.shapes = c.shapes;
    DrawingPathShapeProperties merged;
    EXPECT_FALSE(merge_drawing_path_shapes(group, c.indices, merged)) << c.name;
  }
}

TEST(SourceDrawingGroupVectorShapeOpsTest, PartitionsMoveToTheirMergedShapeInOrder) {
  DrawingPathGroupProperties group;
  group.shapes = {shape_at(0, 0, 2), shape_at(200, 0), shape_at(400, 0)};
  auto partition = [](std::uint64_t shape, std::uint64_t begin, std::uint64_t end, std::uint64_t path) {
    SourceOutputOwnershipRecord::PathShapePartition p;
    p.shape_index = shape;
    p.geometry_begin = begin;
    p.geometry_end = end;
    p.path_index = path;
    return p;
  };
  SourceOutputOwnershipRecord record;
  // The partitions are listed with path indices 3, 2, 1, 0, so the ascending order expected below
  // shows that the remap sorts them as well as moving them.
  record.shape_partitions = {partition(2, 0, 1, 3), partition(1, 0, 1, 2), partition(0, 1, 2, 1),
                             partition(0, 0, 1, 0)};
  // Shapes 0 and 1 become new shape 0 (shape 1's geometry after shape 0's two); shape 2 becomes 1.
  const std::vector<MaterializedShapeLocation> locations = {{0, 0}, {0, 2}, {1, 0}};
  std::string reason;
  // A location is a new shape index and the offset of the first geometry there. Shape 1 has
  // location {0, 2}, so its range [0, 1) becomes [2, 3) in new shape 0.
  ASSERT_TRUE(remap_compound_ownership(group, locations, record, reason));
  const auto& p = record.shape_partitions;
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(std::vector<std::uint64_t>({p[0].path_index, p[1].path_index, p[2].path_index, p[3].path_index}),
            (std::vector<std::uint64_t>{0, 1, 2, 3}));
  EXPECT_EQ(p[2].shape_index, 0u);
  EXPECT_EQ(p[2].geometry_begin, 2u);
  EXPECT_EQ(p[3].shape_index, 1u);

  SourceOutputOwnershipRecord beyond;
  beyond.shape_partitions = {partition(3, 0, 1, 0)};
  // Four locations are passed for a group of three shapes, so index 3 has a location and is
  // refused only because the group has no such shape.
  EXPECT_FALSE(remap_compound_ownership(group, {{0, 0}, {0, 2}, {1, 0}, {2, 0}}, beyond, reason));
  EXPECT_EQ(reason, "compound-vector-partition-index-invalid") << "a shape the group does not have";
  SourceOutputOwnershipRecord overlong;
  // Shape 1 holds one geometry, so an end of 2 runs past it although the index is valid.
  overlong.shape_partitions = {partition(1, 0, 2, 0)};
  EXPECT_FALSE(remap_compound_ownership(group, locations, overlong, reason));
  EXPECT_EQ(reason, "compound-vector-partition-range-invalid");
}

}  // namespace
}  // namespace morvent::conversion::docx
