#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docx/drawing/vector_path_shape.h"
#include "model/path_records.h"

// A path group converted all or nothing into vector shapes, cut into child shapes of equal
// paint within budgets; and the paint key that decides which shapes may share a child.
namespace morvent::conversion::common {

struct VectorPathExportOptions {
  std::uint64_t max_paths_per_group = 4096;
  std::uint64_t max_segments_per_path = 16384;    // source commands of one path
  std::uint64_t max_segments_per_group = 98304;   // source commands of the converted paths
  std::uint64_t max_shapes_per_page = 4096;       // the page's shapes plus this group's children
  std::uint64_t max_paths_per_child_shape = 4096;
  std::uint64_t max_segments_per_child_shape = 32768;  // converted commands
  std::uint64_t max_child_shapes_per_group = 4096;
  bool allow_rect_clip = false;
  bool use_applied_clips = true;  // also skips paths whose clip left nothing
  std::uint32_t profile = 1;      // the fallback picture kind recommended for the group
};

struct VectorPathGroupResult {
  bool converted = false;
  std::vector<VectorPathShape> shapes;  // path order, skipped paths left out
  std::uint64_t skipped_clipped_paths = 0;
  std::string detail;
  PathFallbackReason reason = PathFallbackReason::kNone;
  VectorPathFillRuleDiagnostics diagnostics;
  std::uint32_t profile = 1;
};

// What must match for two shapes to be drawn as one child shape; fields a shape's paint does
// not use keep their defaults.
struct VectorPathPaintKey {
  bool filled = false;
  bool stroked = false;
  nimbel::common::Color fill_color;
  nimbel::common::Color stroke_color;
  std::int64_t fill_opacity_milli = 1000;
  std::int64_t stroke_opacity_milli = 1000;
  std::int64_t line_width_milli = 0;
  std::vector<std::int64_t> dash_milli;
  std::int64_t dash_phase_milli = 0;
  std::int32_t line_cap = 0;
  std::int32_t line_join = 0;
  std::int64_t miter_limit_milli = 10000;
  std::int32_t fill_rule = 0;
  std::string style_tag;
  std::string blend_mode = "normal";

  bool operator==(const VectorPathPaintKey&) const = default;
};

VectorPathPaintKey make_vector_path_paint_key(const VectorPathShape& shape);

class VectorPathExportPlanner {
 public:
  // Path i gets z order `z_base` + i; `page_shape_count` is the number of shapes the page holds.
  static VectorPathGroupResult convert_group(const nimbel::common::PathGroup& group, std::int32_t z_base,
                                             std::uint64_t page_shape_count, const VectorPathExportOptions& options);
};

}  // namespace morvent::conversion::common
