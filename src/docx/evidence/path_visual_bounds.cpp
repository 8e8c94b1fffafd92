/*
 * Computes how far a vector path may paint, as the box around its points grown by a stroke outset
 * that depends on width, cap and joins. Bad input never stops the computation: unusable numbers
 * are skipped or replaced and the result is marked as not exact, so a caller has to read the flag
 * together with the rectangle. The small helpers hold the width and miter rules, and the bounds
 * computation combines them.
 */
#include "docx/evidence/path_visual_bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace morvent::conversion::common {

namespace {

using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::ShapeType;

constexpr float kThinnestLine = 0.3f;
constexpr double kSquareCapFactor = 1.5;
constexpr double kMaxMiterFactor = 20.0;
constexpr double kDefaultMiterLimit = 10.0;
constexpr std::int32_t kSquareCap = 2;
constexpr std::int32_t kMiterJoin = 0;

bool finite_point(const nimbel::common::Point& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

}  // namespace

// The constant stands first on purpose: std::max returns its first argument when the comparison
// fails, so a NaN width gives 0.3.
float effective_line_width(float line_width) { return std::max(kThinnestLine, line_width); }

double effective_miter_limit(float miter_limit) {
  return std::isfinite(miter_limit) && miter_limit > 0.0f ? miter_limit : kDefaultMiterLimit;
}

// The factor applies to the whole line width on each side. Width 2 with a square cap gives 1.5 * 2
// = 3, and width 2 with a join and miter limit 10 gives 10 * 2 = 20. Taking the larger factor
// means that a small miter limit cannot shrink the outset of a square cap.
double path_stroke_outset(float line_width, std::int32_t line_cap, bool miter_join, bool has_line_join,
                          float miter_limit) {
  double factor = line_cap == kSquareCap ? kSquareCapFactor : 1.0;
  if (miter_join && has_line_join) factor = std::max(factor, std::min(kMaxMiterFactor, effective_miter_limit(miter_limit)));
  return factor * effective_line_width(line_width);
}

bool path_has_line_join(const std::vector<PathCommand>& commands) {
  int segments = 0;
  for (const PathCommand& command : commands) {
    if (command.type == ShapeType::kMoveTo) {
      // A move starts a new subpath, so move, line, move, line has no join, while move, line, line
      // has one at the second line.
      segments = 0;
    } else if (command.type == ShapeType::kLineTo || command.type == ShapeType::kCurveTo) {
      if (++segments >= 2) return true;
    } else if (command.type == ShapeType::kClose && segments >= 2) {
      return true;
    }
  }
  return false;
}

PathVisualBounds compute_path_visual_bounds(const PathObject& path) {
  PathVisualBounds bounds;
  bounds.exact = true;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // The box starts inside out, so the first finite point sets all four edges.
  Rect box{kInf, kInf, -kInf, -kInf};
  bool any = false;
  for (const PathCommand& command : path.commands) {
    for (const auto& point : command.points) {
      // A NaN or infinite coordinate would spoil the box, so the point is left out and only the
      // exact flag is lost.
      if (!finite_point(point)) {
        bounds.exact = false;
        continue;
      }
      box = {std::min(box.left, point.x), std::min(box.top, point.y), std::max(box.right, point.x),
             std::max(box.bottom, point.y)};
      any = true;
    }
  }
  if (!any) {
    box = path.bbox;
    bounds.exact = false;
  }
  double outset = 0.0;
  if (path.has_stroke) {
    if (std::isfinite(path.stroke_width)) {
      outset = path_stroke_outset(path.stroke_width, path.line_cap, path.line_join == kMiterJoin,
                                  path_has_line_join(path.commands), path.miter_limit);
    } else {
      bounds.exact = false;
    }
    if (!std::isfinite(outset)) {
      bounds.exact = false;
      outset = 0.0;
    }
  }
  const auto grow = static_cast<float>(outset);
  bounds.rect = {box.left - grow, box.top - grow, box.right + grow, box.bottom + grow};
  const Rect& r = bounds.rect;
  // A horizontal line from (10, 20) to (50, 20) has no height and is not exact without a stroke.
  // With a stroke of width 2, no square cap and no join it becomes 8, 18, 52, 22 and passes. The
  // edges are tested again because growing finite floats can still overflow.
  bounds.exact = bounds.exact && std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) &&
                 std::isfinite(r.bottom) && r.right > r.left && r.bottom > r.top;
  return bounds;
}

}  // namespace morvent::conversion::common
