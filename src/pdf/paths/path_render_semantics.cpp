/*
 * Decides whether a path group uses only plain drawing features, and answers for the group as a
 * whole. The group needs at least one path and a box of finite, positive size. Each path must then
 * pass three tests: its stroke, its compositing and the shape of its commands. The first failure
 * settles the answer, and nothing is modified.
 */
#include <cmath>

#include "pdf/paths/float_guards.h"
#include "pdf/paths/path_render.h"

namespace morvent::base {
namespace {

using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::ShapeType;

bool is_normal_blend(const std::string& blend_mode) {
  return blend_mode.empty() || blend_mode == "normal" || blend_mode == "Normal";
}

// A path without a stroke passes whatever its other stroke fields hold. With one, the stroke must
// be opaque, undashed and wider than 0, so a zero-width hairline fails.
bool has_plain_stroke(const PathObject& path) {
  return !path.has_stroke || (path.stroke_color.a == 255 && path.stroke_width > 0.0f &&
                              path.dash_array.empty() && path.dash_phase == 0.0f);
}

// The kClipped state alone does not rule a path out; a non-empty clip path list does.
bool has_plain_compositing(const PathObject& path) {
  using nimbel::common::AdvancedPathReason;
  using nimbel::common::PathClipState;
  return is_normal_blend(path.blend_mode) && path.clip_paths.empty() &&
         (path.clip_state == PathClipState::kNoClip ||
          path.clip_state == PathClipState::kClipped) &&
         !path.is_advanced && path.advanced_reason == AdvancedPathReason::kNone &&
         !path.has_soft_mask;
}

std::size_t points_of(ShapeType type) {
  switch (type) {
    case ShapeType::kMoveTo:
    case ShapeType::kLineTo:
      return 1;
    case ShapeType::kCurveTo:
      return 3;
    default:
      return 0;
  }
}

bool is_well_formed(const PathCommand& command) {
  // The range test must come first: a type outside the enum would get 0 from points_of and pass
  // the count test with no points.
  if (command.type < ShapeType::kMoveTo || command.type > ShapeType::kClose) return false;
  if (command.points.size() != points_of(command.type)) return false;
  for (const nimbel::common::Point& point : command.points) {
    if (!is_finite_point(point)) return false;
  }
  return true;
}

bool is_plain_path(const PathObject& path) {
  if (path.commands.empty() || !has_plain_stroke(path) || !has_plain_compositing(path)) {
    return false;
  }
  for (const PathCommand& command : path.commands) {
    if (!is_well_formed(command)) return false;
  }
  return true;
}

}  // namespace

bool PDFPathRender::can_preserve_path_group_semantics(const nimbel::common::PathGroup& group) {
  const float width = group.bbox.width();
  const float height = group.bbox.height();
  if (group.paths.empty() || !(std::isfinite(width) && width > 0.0f) ||
      !(std::isfinite(height) && height > 0.0f)) {
    return false;
  }
  for (const PathObject& path : group.paths) {
    if (!is_plain_path(path)) return false;
  }
  return true;
}

}  // namespace morvent::base
