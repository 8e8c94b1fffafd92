#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "docx/model/drawing_path_group.h"
#include "model/geometry.h"
#include "model/path_records.h"

// Vector path groups as DrawingML path groups: one custom-geometry shape per path.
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

// Why a group could not become DrawingML: its picture stands in for it.
enum class VisualFallbackKind : std::uint8_t {
  kNone = 0,
  kRaster = 1,  // paint that DrawingML cannot hold (clips, blending, dashes, soft masks)
};

struct MappedPathGroup {
  bool success = false;
  razizov::model::DrawingPathGroupProperties properties;
  nimbel::common::Rect fallback_rect;  // on failure: the area the picture covers
  VisualFallbackKind fallback_kind = VisualFallbackKind::kNone;
};

// The painted bounds of a path: its points widened by half the stroke width when stroked.
// Not proper when nothing is painted.
nimbel::common::Rect compute_path_visual_bounds(const nimbel::common::PathObject& path);

// The union of the paths' visual bounds, a path's own box standing in where its bounds are not
// proper; the group's box when no path gave proper bounds.
nimbel::common::Rect path_group_visual_bounds(const nimbel::common::PathGroup& group);

// The first and last source paint order of the group's paths; none when a path has none.
std::optional<std::pair<std::uint32_t, std::uint32_t>> path_group_source_paint_order(
    const nimbel::common::PathGroup& group);

// The group as one anchored DrawingML group on the page, its plane and relativeHeight taken
// from the decision; fails (with the group's bounds as the fallback rect) when a path's paint
// cannot be kept as vector shapes.
MappedPathGroup map_path_group_to_drawing_group(const nimbel::common::PathGroup& group,
                                                const PathStackingDecision& decision);

// 1, plus 12 per shape, 4 per geometry and points + 1 per path command.
std::int64_t drawing_path_group_cost(const razizov::model::DrawingPathGroupProperties& group);

}  // namespace morvent::conversion::docx
