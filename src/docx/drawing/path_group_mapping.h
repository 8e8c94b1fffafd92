#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "docx/evidence/source_output_ownership.h"
#include "docx/model/drawing_path_group.h"
#include "model/geometry.h"
#include "model/page.h"
#include "model/path_records.h"

// A path group placed on the page as one Word DrawingML path group: the planner converts its
// paths within budgets, the mapper makes the DrawingML shapes, and this step sets the frame,
// plane and relative height; or the picture kind to draw instead.
namespace morvent::conversion::docx {

// Where a path group stands against the page's text in Word.
struct PathStackingDecision {
  static constexpr int kSingle = 0;     // one drawing
  static constexpr int kPaintRuns = 2;  // split where text is painted between its paths
  int kind = kSingle;
  bool behind_text = true;
  std::int32_t relative_height = 0;  // 0: none from the source order
  bool overlaps_text = false;
  bool overlaps_image = false;
};

// How a group that cannot be drawn as DrawingML is shown: kinds 1 and 3 rasterise its paths.
enum class VisualFallbackKind : std::uint32_t {
  kNone = 0,
  kRaster = 1,
};

struct MappedDrawingPathGroup {
  bool ok = false;
  razizov::model::DrawingPathGroupProperties properties;
  ShapePathIndices shape_path_indices;
  ShapeGeometryRanges shape_geometry_ranges;
  nimbel::common::Rect bounds;  // the group's visual bounds, also on failure
  VisualFallbackKind fallback_kind = VisualFallbackKind::kRaster;
};

// The union of the paths' visual bounds, a path's own box standing in where its visual bounds
// are empty; the group's box when no path gives one.
nimbel::common::Rect path_group_visual_bounds(const nimbel::common::PathGroup& group);

// The first and last source paint order of the group's paths; none when a path has none.
std::optional<std::pair<std::uint32_t, std::uint32_t>> path_group_source_paint_order(
    const nimbel::common::PathGroup& group);

// `z_base` is the caller's running z offset, `emitted_shape_count` the path shapes the page
// already holds.
MappedDrawingPathGroup map_path_group_to_drawing_group(const nimbel::common::PathGroup& group,
                                                       const nimbel::common::Page& page, std::int32_t z_base,
                                                       std::uint64_t emitted_shape_count,
                                                       const PathStackingDecision& decision);

// 1, plus 12 per shape, 4 per geometry and points + 1 per path command.
std::int64_t drawing_path_group_cost(const razizov::model::DrawingPathGroupProperties& group);

}  // namespace morvent::conversion::docx
