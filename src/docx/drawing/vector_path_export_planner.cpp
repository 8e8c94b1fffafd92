/*
 * Walks a path group once, in order, sending paths through VectorPathConverter and counting the
 * child shapes the results will need. No child objects are built here: a boundary shows only as a
 * change of paint key between neighbours, or as `starts_new_child` where a budget cuts a run of
 * equal paint. The first failed path or broken budget ends the walk and empties the shape list.
 */
#include "docx/drawing/vector_path_export_planner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "docx/drawing/vector_path_converter.h"

namespace morvent::conversion::common {

namespace {

using nimbel::common::PathClipState;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;

// Adding 0.5 before the truncating cast rounds to the nearest thousandth: 0.4996 gives 500.1 and
// so 500, the same as 0.5.
std::int64_t opacity_milli(double opacity) {
  return static_cast<std::int64_t>(std::clamp(opacity, 0.0, 1.0) * 1000.0 + 0.5);
}

// value x 1000 rounded half away from zero; safe inputs keep it far inside 64 bits.
std::int64_t milli(double value) { return std::llround(value * 1000.0); }

// Shapes already converted are dropped, so a failed group never hands out a partial list; the
// profile, diagnostics and skip count stay as set.
VectorPathGroupResult& set_group_fallback(VectorPathGroupResult& result, PathFallbackReason reason,
                                          const std::string& detail = {}) {
  result.shapes.clear();
  result.converted = false;
  result.reason = reason;
  result.detail = detail.empty() ? path_fallback_reason_text(reason) : detail;
  return result;
}

// The running child shape of the walk.
struct ChildRun {
  std::uint64_t shapes = 0;
  // Converted commands, not source ones: a fill rewritten by the boolean can hold many more than
  // its path did.
  std::uint64_t commands = 0;
};

// Adds in 64 bits and pins to the 32-bit range, so base 2147483647 with i = 1 stays there instead
// of wrapping negative.
std::int32_t z_for(std::int32_t z_base, std::size_t i) {
  const std::int64_t z = std::int64_t{z_base} + static_cast<std::int64_t>(i);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(z, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// Lengths match in whole thousandths: widths 0.7501 and 0.7504 both give 750 and may share a
// child, 0.751 may not.
VectorPathPaintKey make_vector_path_paint_key(const VectorPathShape& shape) {
  VectorPathPaintKey key;
  key.filled = shape.filled;
  key.stroked = shape.stroked;
  if (shape.filled) {
    key.fill_color = shape.fill_color;
    key.fill_opacity_milli = opacity_milli(shape.fill_opacity);
  }
  if (shape.stroked) {
    key.stroke_color = shape.stroke_color;
    key.stroke_opacity_milli = opacity_milli(shape.stroke_opacity);
    key.line_width_milli = milli(shape.line_width);
    key.dash_phase_milli = milli(shape.dash_phase);
    for (float entry : shape.dash) key.dash_milli.push_back(milli(entry));
    key.line_cap = shape.line_cap;
    key.line_join = shape.line_join;
    // Two round-joined strokes that differ only in miter limit still match.
    if (shape.line_join == 0) key.miter_limit_milli = milli(shape.miter_limit);
  }
  key.fill_rule = shape.fill_rule;
  key.style_tag = shape.style_tag;
  key.blend_mode = shape.blend_mode;
  return key;
}

VectorPathGroupResult VectorPathExportPlanner::convert_group(const PathGroup& group, std::int32_t z_base,
                                                             std::uint64_t page_shape_count,
                                                             const VectorPathExportOptions& options) {
  VectorPathGroupResult result;
  result.profile = options.profile;
  if (group.paths.empty()) return set_group_fallback(result, PathFallbackReason::kEmptyGroup);
  if (group.paths.size() > options.max_paths_per_group) return set_group_fallback(result, PathFallbackReason::kTooManyPaths);
  // A full page is refused before any path is converted; the check at each new child covers a page
  // that fills up during the walk.
  if (options.max_shapes_per_page <= page_shape_count) {
    return set_group_fallback(result, PathFallbackReason::kTooManyPageShapes);
  }
  std::uint64_t source_commands = 0;
  std::uint64_t children = 0;
  ChildRun child;
  std::optional<VectorPathPaintKey> previous;
  for (std::size_t i = 0; i < group.paths.size(); ++i) {
    const PathObject& path = group.paths[i];
    // A skipped path spends no command budget but still uses up its index, so later z orders have
    // a gap. A group whose paths are all skipped counts as converted, with no shapes.
    if (options.use_applied_clips && !path.clip_paths.empty() && path.clip_state == PathClipState::kClippedAway) {
      ++result.skipped_clipped_paths;
      continue;
    }
    source_commands += path.commands.size();
    if (path.commands.size() > options.max_segments_per_path || source_commands > options.max_segments_per_group) {
      return set_group_fallback(result, PathFallbackReason::kTooManySegments);
    }
    VectorPathConvertResult converted =
        VectorPathConverter::convert(path, z_for(z_base, i), options.allow_rect_clip, options.use_applied_clips);
    if (!converted.converted) {
      result.diagnostics = std::move(converted.diagnostics);
      return set_group_fallback(result, converted.reason, converted.detail);
    }
    VectorPathShape& shape = converted.shape;
    shape.path_index = i;
    const VectorPathPaintKey key = make_vector_path_paint_key(shape);
    const std::uint64_t commands = shape.commands.size();
    // Only the latest child is compared, so paints A, B, A open three children and the paint order
    // is kept.
    bool opens_child = !previous || !(key == *previous);
    // At the default limit, a child of 30000 commands cannot take 3000 more (33000 > 32768). The
    // paint is unchanged, so only the flag can record this cut.
    if (!opens_child && (child.shapes + 1 > options.max_paths_per_child_shape ||
                         child.commands + commands > options.max_segments_per_child_shape)) {
      shape.starts_new_child = true;
      opens_child = true;
    }
    if (opens_child) {
      previous = key;
      ++children;
      if (children > options.max_child_shapes_per_group) {
        return set_group_fallback(result, PathFallbackReason::kTooManyChildShapes, "max_child_shapes_per_group");
      }
      // With 4090 shapes on the page and a limit of 4096, the sixth child fits and the seventh
      // fails the group.
      if (page_shape_count + children > options.max_shapes_per_page) {
        return set_group_fallback(result, PathFallbackReason::kTooManyPageShapes, "max_shapes_per_page");
      }
      child = ChildRun{};
    }
    ++child.shapes;
    child.commands += commands;
    // A fresh child starts at zero, so after the cut above these limits are exceeded only by a
    // shape too big on its own, or by a path limit of zero.
    if (child.shapes > options.max_paths_per_child_shape) return set_group_fallback(result, PathFallbackReason::kTooManyPaths);
    if (child.commands > options.max_segments_per_child_shape) {
      return set_group_fallback(result, PathFallbackReason::kTooManySegments);
    }
    result.shapes.push_back(std::move(shape));
  }
  result.converted = true;
  return result;
}

}  // namespace morvent::conversion::common
