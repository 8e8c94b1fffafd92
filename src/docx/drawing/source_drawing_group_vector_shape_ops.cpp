/*
 * Joins a run of emitted path shapes into one compound shape by shifting their geometries into a
 * common frame, and moves ownership partitions along with them. Merging takes two passes: the
 * first checks style and limits and finds the union frame, the second copies the geometries,
 * because no offset is known until that frame is final. The index-based merge only selects shapes
 * and hands them to the sequence version. Remapping then takes a table of where each emitted
 * shape's geometries went and rewrites a record to match. Failure is a false return, and the
 * output may be half written by then.
 */
#include "docx/drawing/source_drawing_group_vector_shape_ops.h"

#include <algorithm>
#include <tuple>

#include "docx/drawing/source_drawing_group_output_shapes.h"

namespace morvent::conversion::docx {

namespace {

using razizov::model::DrawingPathCommand;
using razizov::model::DrawingPathGeometry;
using razizov::model::DrawingPathShapeProperties;
using razizov::model::RectEmu;

// Command types of a path: move to, line to, cubic Bezier to, close.
constexpr std::int32_t kMoveTo = 0;
constexpr std::int32_t kLineTo = 1;
constexpr std::int32_t kCubicTo = 2;
constexpr std::int32_t kClose = 3;

// Strict on both axes, so a frame of zero width or height is refused as well as an inverted one.
bool frame_valid(const RectEmu& frame) { return frame.left < frame.right && frame.top < frame.bottom; }

// The point count must match the type exactly: a cubic with two points is malformed, and so is a
// type outside these four.
bool well_formed(const DrawingPathCommand& command) {
  switch (command.type) {
    case kMoveTo:
    case kLineTo: return command.points.size() == 1;
    case kCubicTo: return command.points.size() == 3;
    case kClose: return command.points.empty();
    default: return false;
  }
}

bool checked_sub(std::int64_t a, std::int64_t b, std::int64_t& out) { return !__builtin_sub_overflow(a, b, &out); }
bool checked_add(std::int64_t a, std::int64_t b, std::int64_t& out) { return !__builtin_add_overflow(a, b, &out); }

// The union frame of the shapes and their style, checked against the limits.
bool first_pass(const std::vector<const DrawingPathShapeProperties*>& shapes, DrawingPathShapeProperties& out,
                RectEmu& frame, std::uint64_t& geometries) {
  std::uint64_t commands = 0;
  geometries = 0;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const DrawingPathShapeProperties* shape = shapes[i];
    if (shape == nullptr || !frame_valid(shape->frame) || shape->paths.empty()) return false;
    if (i == 0) {
      // The first shape supplies the style that the later ones are compared with. Its frame and
      // paths come along in the copy and are replaced in the second pass.
      out = *shape;
      frame = shape->frame;
    } else if (!same_dml_shape_style(out, *shape)) {
      return false;
    }
    frame = {std::min(frame.left, shape->frame.left), std::min(frame.top, shape->frame.top),
             std::max(frame.right, shape->frame.right), std::max(frame.bottom, shape->frame.bottom)};
    geometries += shape->paths.size();
    for (const DrawingPathGeometry& geometry : shape->paths) commands += geometry.commands.size();
    // Tested after each shape, so an oversized run stops early. Exactly 4096 geometries still
    // pass, 4097 do not.
    if (geometries > kMergedShapeMaxGeometries || commands > kMergedShapeMaxCommands) return false;
  }
  return true;
}

// A copy of the geometry in the union frame's space; false when it is malformed.
bool moved_geometry(const DrawingPathGeometry& geometry, const RectEmu& shape_frame, const RectEmu& frame,
                    DrawingPathGeometry& moved) {
  std::int64_t width = 0, height = 0, dx = 0, dy = 0, union_width = 0, union_height = 0;
  if (!checked_sub(shape_frame.right, shape_frame.left, width) || !checked_sub(shape_frame.bottom, shape_frame.top, height) ||
      !checked_sub(shape_frame.left, frame.left, dx) || !checked_sub(shape_frame.top, frame.top, dy) ||
      !checked_sub(frame.right, frame.left, union_width) || !checked_sub(frame.bottom, frame.top, union_height)) {
    return false;
  }
  // The geometry must span exactly its shape's frame. That equality is what lets a plain shift,
  // without scaling, place it in the union frame.
  if (geometry.width != width || geometry.height != height || geometry.commands.empty()) return false;
  moved = geometry;
  moved.width = union_width;
  moved.height = union_height;
  for (DrawingPathCommand& command : moved.commands) {
    if (!well_formed(command)) return false;
    // With a union left of 100 and a shape left of 250, dx is 150 and a point at x 10 lands at
    // 160.
    for (auto& point : command.points) {
      if (!checked_add(point.x, dx, point.x) || !checked_add(point.y, dy, point.y)) return false;
    }
  }
  return true;
}

}  // namespace

bool merge_drawing_path_shapes(const razizov::model::DrawingPathGroupProperties& group,
                               const std::vector<std::uint64_t>& indices, DrawingPathShapeProperties& out) {
  std::vector<const DrawingPathShapeProperties*> shapes;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // Strictly rising indices keep the emitted order and rule out taking one shape twice.
    if (indices[i] >= group.shapes.size() || (i > 0 && indices[i] <= indices[i - 1])) return false;
    shapes.push_back(&group.shapes[indices[i]]);
  }
  return merge_drawing_path_shape_sequence(shapes, out);
}

bool merge_drawing_path_shape_sequence(const std::vector<const DrawingPathShapeProperties*>& shapes,
                                       DrawingPathShapeProperties& out) {
  if (shapes.size() < 2) return false;
  RectEmu frame;
  std::uint64_t geometries = 0;
  // `out` must not be one of the input shapes, since it is overwritten here and its paths are
  // cleared before the sources are copied.
  if (!first_pass(shapes, out, frame, geometries)) return false;
  out.frame = frame;
  out.paths.clear();
  for (const DrawingPathShapeProperties* shape : shapes) {
    for (const DrawingPathGeometry& geometry : shape->paths) {
      DrawingPathGeometry moved;
      if (!moved_geometry(geometry, shape->frame, frame, moved)) return false;
      out.paths.push_back(std::move(moved));
    }
  }
  return out.paths.size() == geometries;
}

bool remap_compound_ownership(const razizov::model::DrawingPathGroupProperties& group,
                              const std::vector<MaterializedShapeLocation>& locations,
                              SourceOutputOwnershipRecord& record, std::string& reason) {
  // A partition of shape 3 with range 0 to 2, whose location is shape 1 at offset 5, becomes shape
  // 1 with range 5 to 7.
  for (SourceOutputOwnershipRecord::PathShapePartition& partition : record.shape_partitions) {
    if (partition.shape_index >= locations.size() || partition.shape_index >= group.shapes.size()) {
      reason = "compound-vector-partition-index-invalid";
      return false;
    }
    const std::uint64_t emitted_geometries = group.shapes[partition.shape_index].paths.size();
    if (partition.geometry_begin >= partition.geometry_end || partition.geometry_end > emitted_geometries) {
      reason = "compound-vector-partition-range-invalid";
      return false;
    }
    // The location is looked up by the emitted index, so this must come before that index is
    // overwritten.
    const MaterializedShapeLocation& location = locations[partition.shape_index];
    partition.shape_index = location.shape_index;
    partition.geometry_begin += location.geometry_offset;
    partition.geometry_end += location.geometry_offset;
  }
  // New shape indices can reorder the partitions, so the order is restored after all have moved.
  std::sort(record.shape_partitions.begin(), record.shape_partitions.end(), [](const auto& a, const auto& b) {
    return std::tie(a.shape_index, a.geometry_begin, a.geometry_end, a.path_index) <
           std::tie(b.shape_index, b.geometry_begin, b.geometry_end, b.path_index);
  });
  return true;
}

}  // namespace morvent::conversion::docx
