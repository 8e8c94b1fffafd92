#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "docx/evidence/source_output_ownership.h"
#include "docx/model/drawing_path_group.h"
#include "model/geometry.h"
#include "model/page.h"
#include "model/path_records.h"

namespace morvent::base {
class PdfSourcePageObjects;
}  // namespace morvent::base

// A path group placed on the page as one Word DrawingML path group: the planner converts its
// paths within budgets, the mapper makes the DrawingML shapes, and this step sets the frame,
// plane and relative height; or the picture kind to draw instead.
namespace morvent::conversion::docx {

// Where a path group stands against the page's text in Word, with the facts it was decided on.
// Paint indices are source paint orders; kUnknownPaint where none is known.
struct PathStackingDecision {
  static constexpr std::uint32_t kUnknownPaint = 0xFFFFFFFFu;
  static constexpr int kPlainRule = 0;
  static constexpr int kPromotedFront = 1;  // in front of the text
  static constexpr int kPaintRuns = 2;      // text is painted between its paths: split it
  static constexpr int kUnresolved = 3;     // the behind-text fallback plane
  int outcome = kPlainRule;
  bool behind_text = false;
  bool fallback_behind = true;
  std::int32_t z_order = 0;  // the Word relativeHeight of the group
  nimbel::common::Rect bounds;
  std::uint64_t image_overlaps = 0;
  std::uint64_t text_overlaps = 0;  // text sources, or 1 for visible text support alone
  std::uint64_t document_content_overlaps = 0;
  bool anchor_overlap = false;
  std::uint64_t image_overlap_count = 0;
  std::uint32_t path_first_paint = kUnknownPaint;
  std::uint32_t path_last_paint = kUnknownPaint;
  std::uint32_t image_first_paint = kUnknownPaint;
  std::uint32_t image_last_paint = kUnknownPaint;
  std::uint32_t latest_image_before = kUnknownPaint;
  std::uint32_t earliest_image_after = kUnknownPaint;
  bool image_order_known = false;
  bool image_interleaved = false;
  bool path_before_images = false;
  bool path_after_images = false;
  std::uint64_t text_source_overlaps = 0;
  std::uint32_t text_first_paint = kUnknownPaint;
  std::uint32_t text_last_paint = kUnknownPaint;
  bool text_order_known = false;
  bool path_before_text = false;
  bool path_after_text = false;
  std::uint64_t anchor_overlaps = 0;
  bool anchors_exact_front = false;
  bool path_above_anchors = false;
  const char* reason = "front-no-text-or-image-overlap";
};

// How a group that cannot be drawn as DrawingML is shown: kinds 1 and 3 rasterise its paths.
enum class VisualFallbackKind : std::uint32_t {
  kNone = 0,
  kRaster = 1,
  kRasterAlternate = 3,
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

// The first and last source paint order of the group's paths: a path's own valid range, else
// the paint order of its own source's path record in `index` (may be null); none when a path
// has neither.
std::optional<std::pair<std::uint32_t, std::uint32_t>> path_group_source_paint_order(
    const nimbel::common::PathGroup& group, const base::PdfSourcePageObjects* index = nullptr);

// `z_base` is the caller's running z offset, `emitted_shape_count` the path shapes the page
// already holds.
MappedDrawingPathGroup map_path_group_to_drawing_group(const nimbel::common::PathGroup& group,
                                                       const nimbel::common::Page& page, std::int32_t z_base,
                                                       std::uint64_t emitted_shape_count,
                                                       const PathStackingDecision& decision);

// 1, plus 12 per shape, 4 per geometry and points + 1 per path command.
std::int64_t drawing_path_group_cost(const razizov::model::DrawingPathGroupProperties& group);

}  // namespace morvent::conversion::docx
