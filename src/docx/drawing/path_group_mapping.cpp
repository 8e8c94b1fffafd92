/*
 * Turns a path group into the properties of one DrawingML group, or leaves the caller with a
 * fallback kind. The planner makes vector shapes from the paths, their united frame is checked
 * against the page, and the mapper merges them into drawing shapes; the stacking decision and the
 * visual bounds are applied last. Bounds and fallback kind are set before the first refusal, so
 * they can be used when `ok` is false. Paint order and cost are computed by separate functions
 * that the conversion does not call.
 */
#include "docx/drawing/path_group_mapping.h"

#include <algorithm>
#include <cmath>

#include "docx/drawing/drawing_path_group_mapper.h"
#include "docx/drawing/vector_path_export_planner.h"
#include "docx/evidence/path_visual_bounds.h"
#include "docx/model/emu_rect.h"
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx {

namespace {

using common::VectorPathShape;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::Rect;

constexpr float kPageSlackShare = 0.1f;  // of the smaller page side
constexpr float kMinPageSlack = 12.0f;
constexpr float kMaxPageSlack = 72.0f;

// A path's own paint range when valid, else the paint order of its own source's path record.
std::optional<std::pair<std::uint32_t, std::uint32_t>> path_source_paint_range(const PathObject& path,
                                                                             const base::PdfSourcePageObjects* index) {
  constexpr std::uint32_t kUnknown = nimbel::common::kUnsetPathIndex;
  if (path.has_source_paint_order && path.source_paint_order_first != kUnknown &&
      path.source_paint_order_last != kUnknown && path.source_paint_order_first <= path.source_paint_order_last) {
    return std::make_pair(path.source_paint_order_first, path.source_paint_order_last);
  }
  // The index is consulted only when the path's own range is unusable; a source id of 0 has
  // nothing to look up.
  if (index == nullptr || !index->valid || path.source_object_id == 0) return std::nullopt;
  const base::PdfSourceObjectRecord* record = index->find_record(path.source_object_id);
  if (record == nullptr || record->type != base::PdfSourceObjectType::kPath ||
      record->paint_order == base::kNoSourcePaintOrder) {
    return std::nullopt;
  }
  // A record holds one paint order, which serves as both ends of the range.
  return std::make_pair(record->paint_order, record->paint_order);
}

// Tests the size only, so a box left of or above the page still passes; a side that is not a
// number fails.
bool positive(const Rect& r) { return r.right > r.left && r.bottom > r.top; }

Rect union_of(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

common::VectorPathExportOptions planner_options(const PathGroup& group) {
  common::VectorPathExportOptions options;
  const auto clipped = std::count_if(group.paths.begin(), group.paths.end(),
                                     [](const PathObject& path) { return !path.clip_paths.empty(); });
  // Rectangular clipping is allowed for exactly one clipped path; with none, or with two or more,
  // the option stays off.
  options.allow_rect_clip = clipped == 1;
  return options;
}

// Shapes reaching above or left of the page are kept while they stay within a slack of the page.
bool shapes_fit_page(const std::vector<VectorPathShape>& shapes, const nimbel::common::Page& page) {
  std::optional<Rect> united;
  for (const VectorPathShape& shape : shapes) {
    // Frames without area do not widen the union, and when no other frame remains the group is
    // refused below.
    if (!positive(shape.frame_bounds)) continue;
    united = united ? union_of(*united, shape.frame_bounds) : shape.frame_bounds;
  }
  if (!united || !positive(*united)) return false;
  // A union that passes valid() is accepted without looking at the page size; only the others have
  // to stay within the slack.
  if (united->valid()) return true;
  const float width = page.page_width;
  const float height = page.page_height;
  if (!(std::isfinite(width) && std::isfinite(height) && width > 0.0f && height > 0.0f)) return false;
  // A smaller side of 612 gives a slack of 61.2; a side of 100 gives 12 instead of 10, and one of
  // 1000 gives 72 instead of 100.
  const float slack = std::clamp(kPageSlackShare * std::min(width, height), kMinPageSlack, kMaxPageSlack);
  return united->left >= -slack && united->top >= -slack && united->right <= width + slack &&
         united->bottom <= height + slack;
}

}  // namespace

Rect path_group_visual_bounds(const PathGroup& group) {
  std::optional<Rect> bounds;
  for (const PathObject& path : group.paths) {
    const Rect visual = common::compute_path_visual_bounds(path).rect;
    // The path's stored box steps in when its visual bounds have no area. A path with neither is
    // skipped, and the group's own box is used only when no path contributes.
    const Rect box = positive(visual) ? visual : path.bbox;
    if (!positive(box)) continue;
    bounds = bounds ? union_of(*bounds, box) : box;
  }
  return bounds.value_or(group.bbox);
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> path_group_source_paint_order(
    const PathGroup& group, const base::PdfSourcePageObjects* index) {
  if (group.paths.empty()) return std::nullopt;
  std::uint32_t first = nimbel::common::kUnsetPathIndex;
  std::uint32_t last = 0;
  for (const PathObject& path : group.paths) {
    const auto range = path_source_paint_range(path, index);
    // One path without a range leaves the whole group without one, because the span of the others
    // could miss where it is painted. Ranges 3 to 5 and 8 to 8 give 3 to 8.
    if (!range) return std::nullopt;
    first = std::min(first, range->first);
    last = std::max(last, range->second);
  }
  return std::make_pair(first, last);
}

MappedDrawingPathGroup map_path_group_to_drawing_group(const PathGroup& group, const nimbel::common::Page& page,
                                                       std::int32_t z_base, std::uint64_t emitted_shape_count,
                                                       const PathStackingDecision& decision) {
  MappedDrawingPathGroup mapped;
  mapped.bounds = path_group_visual_bounds(group);
  common::VectorPathGroupResult planned =
      common::VectorPathExportPlanner::convert_group(group, z_base, emitted_shape_count, planner_options(group));
  // Set ahead of the refusals below because the caller needs it exactly then. The cast goes by
  // number, so the planner's profile values and VisualFallbackKind must stay in step.
  mapped.fallback_kind = static_cast<VisualFallbackKind>(planned.profile);
  // A path left out because its clip left nothing would leave the drawing short of its group.
  if (!planned.converted || planned.reason != common::PathFallbackReason::kNone ||
      planned.skipped_clipped_paths != 0) {
    return mapped;
  }
  if (!shapes_fit_page(planned.shapes, page)) return mapped;
  const bool kept_even_odd = std::any_of(planned.shapes.begin(), planned.shapes.end(),
                                         [](const VectorPathShape& shape) { return shape.single_subpath_even_odd; });
  // The page slack granted by shapes_fit_page does not help here: once a shape keeps its even-odd
  // fill, the visual bounds of the whole group must pass valid() themselves.
  if (kept_even_odd && !mapped.bounds.valid()) return mapped;
  DrawingPathGroupMapResult drawing = DrawingPathGroupMapper::map(planned.shapes);
  if (!drawing.mapped) return mapped;
  mapped.shape_path_indices = std::move(drawing.shape_path_indices);
  mapped.shape_geometry_ranges = std::move(drawing.shape_geometry_ranges);
  mapped.properties = std::move(drawing.properties);
  // Has to follow the move of the mapper's properties, which would overwrite these fields.
  mapped.properties.behindDoc = decision.behind_text;
  mapped.properties.relativeHeight = decision.z_order;
  // Without a visual area the frame stays as the mapper left it.
  if (positive(mapped.bounds)) mapped.properties.frame = emu_rect(mapped.bounds);
  mapped.ok = true;
  return mapped;
}

// A group without shapes costs 1. One shape with one geometry whose commands hold 1, 1, 1 and 0
// points costs 1 + 12 + 4 + (2 + 2 + 2 + 1) = 24.
std::int64_t drawing_path_group_cost(const razizov::model::DrawingPathGroupProperties& group) {
  constexpr std::int64_t kShapeCost = 12;
  constexpr std::int64_t kGeometryCost = 4;
  std::int64_t cost = 1;
  for (const auto& shape : group.shapes) {
    cost += kShapeCost;
    for (const auto& geometry : shape.paths) {
      cost += kGeometryCost;
      for (const auto& command : geometry.commands) cost += static_cast<std::int64_t>(command.points.size()) + 1;
    }
  }
  return cost;
}

}  // namespace morvent::conversion::docx
