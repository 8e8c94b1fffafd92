/*
 * Finds the rectangle that a group of drawn paths frames, if there is one. The tests go from
 * strict to loose: a single stroked path that outlines its own box, then separate thin rules whose
 * outermost positions make a box, and last the box around the stroked paths of a group that also
 * has unstroked ones. The first test that succeeds decides. All of them measure paths by the
 * points of their commands through point_box, not by the stored bbox.
 */
#include "analysis/layout/path_frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace morvent::core {
namespace {

using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::ShapeType;

// Grows the running box (none yet: becomes r) over r.
void include(std::optional<Rect>& box, const Rect& r) {
  box = box ? Rect{std::min(box->left, r.left), std::min(box->top, r.top), std::max(box->right, r.right),
                   std::max(box->bottom, r.bottom)}
            : r;
}

// Points closer than this to a line lie on it, relative to the larger side of the box.
float tolerance_for(float width, float height) {
  // The relative part takes over once the larger side exceeds 100; up to that size the fixed
  // minimum applies.
  constexpr float kRelativeTolerance = 1e-5f;
  constexpr float kMinTolerance = 0.001f;
  return std::max(kRelativeTolerance * std::max(width, height), kMinTolerance);
}

// A stroked path outlining its own box: a rectangle, or at least three line-tos along all four
// edges of the box, closed.
bool is_outline_frame(const PathObject& path, const Rect& box) {
  // A path marked as a rectangle is accepted by its type, without looking at its points.
  if (path.shape_type == ShapeType::kRectangle) return true;
  const float t = tolerance_for(box.width(), box.height());
  bool closed = false;
  int line_tos = 0;
  bool edges[4] = {false, false, false, false};
  for (const auto& command : path.commands) {
    // A curve can bow away from the edges even when its end points lie on them.
    if (command.type == ShapeType::kCurveTo) return false;
    closed = closed || command.type == ShapeType::kClose;
    line_tos += command.type == ShapeType::kLineTo ? 1 : 0;
    for (const auto& p : command.points) {
      const bool on[4] = {std::fabs(p.x - box.left) <= t, std::fabs(p.x - box.right) <= t,
                          std::fabs(p.y - box.top) <= t, std::fabs(p.y - box.bottom) <= t};
      // One point off all four edges is enough to refuse the path. In an L shape filling a box
      // from 0 to 10, the inner corner at 5, 5 lies on no edge.
      if (!(on[0] || on[1] || on[2] || on[3])) return false;
      // A corner point marks two edges at once, so two opposite corners already mark all four; the
      // line-to count and the close are required as well.
      for (int e = 0; e < 4; ++e) edges[e] = edges[e] || on[e];
    }
  }
  return line_tos >= 3 && closed && edges[0] && edges[1] && edges[2] && edges[3];
}

// Keeps only the middle of a rule and its direction; its length is not needed for the outer box.
struct AxisLine {
  float position;
  bool vertical;
};

// Thin rules of the group (a hairline, or a filled bar at most 2 pt thick and 3 times as long).
std::vector<AxisLine> axis_lines(const nimbel::common::PathGroup& group, float t) {
  constexpr float kMaxBarThickness = 2.0f;
  constexpr float kMinBarRatio = 3.0f;
  std::vector<AxisLine> lines;
  for (const PathObject& path : group.paths) {
    const std::optional<Rect> box = point_box(path);
    if (!box) continue;
    const float w = box->width();
    const float h = box->height();
    // The ratio keeps small filled squares from passing as rules: a bar 1.5 thick must be at least
    // 4.5 long. Hairlines count whether or not they are stroked or filled.
    const bool vertical = w <= t || (path.has_fill && w <= kMaxBarThickness && h >= kMinBarRatio * w);
    const bool horizontal = h <= t || (path.has_fill && h <= kMaxBarThickness && w >= kMinBarRatio * h);
    // A dot that is thin both ways has no clear direction and is left out.
    if (vertical && !horizontal && h > 0.0f) lines.push_back({(box->left + box->right) / 2.0f, true});
    if (horizontal && !vertical && w > 0.0f) lines.push_back({(box->top + box->bottom) / 2.0f, false});
  }
  return lines;
}

bool frame_from_axis_lines(const nimbel::common::PathGroup& group, Rect* out) {
  std::optional<Rect> all;
  // The box of all points serves only to scale the tolerance; the frame itself comes from the rule
  // positions.
  for (const PathObject& path : group.paths) {
    if (const std::optional<Rect> box = point_box(path)) include(all, *box);
  }
  if (!all || !all->valid()) return false;
  const std::vector<AxisLine> lines = axis_lines(group, tolerance_for(all->width(), all->height()));
  std::vector<float> xs;
  std::vector<float> ys;
  for (const AxisLine& line : lines) (line.vertical ? xs : ys).push_back(line.position);
  if (lines.size() < 4 || xs.size() < 2 || ys.size() < 2) return false;
  // Only the outermost rules count. Verticals at 10, 60 and 110 with horizontals at 20 and 80 give
  // a box from 10, 20 to 110, 80, and the divider at 60 changes nothing.
  const auto [left, right] = std::minmax_element(xs.begin(), xs.end());
  const auto [top, bottom] = std::minmax_element(ys.begin(), ys.end());
  // Rules lying on the same position, such as two pieces of one broken line, enclose no area.
  if (!(*left < *right && *top < *bottom)) return false;
  *out = {*left, *top, *right, *bottom};
  return out->valid();
}

}  // namespace

// Empty when no command has a point. A straight horizontal or vertical line gives a box of zero
// height or width, which callers use to recognise rules.
std::optional<Rect> point_box(const PathObject& path) {
  std::optional<Rect> box;
  for (const auto& command : path.commands) {
    for (const auto& p : command.points) include(box, {p.x, p.y, p.x, p.y});
  }
  return box;
}

bool resolve_axis_aligned_path_frame_rect(const nimbel::common::PathGroup& group, Rect* out) {
  if (out == nullptr || group.paths.empty()) return false;
  for (const PathObject& path : group.paths) {
    const std::optional<Rect> box = point_box(path);
    // Straight lines have no area and cannot be an outline on their own; they are left for the
    // search over separate rules below.
    if (!box || !path.has_stroke || !(box->width() > 0.0f) || !(box->height() > 0.0f)) continue;
    if (is_outline_frame(path, *box)) {
      *out = *box;
      return true;
    }
  }
  return frame_from_axis_lines(group, out);
}

// The last resort does not look at the shape of the paths. It asks for at least one stroked and
// one unstroked path with points, as when a border is drawn over a filled background, and returns
// the box of the stroked ones alone.
std::optional<Rect> stroke_box_frame(const nimbel::common::PathGroup& group) {
  std::optional<Rect> stroked;
  bool unstroked = false;
  for (const PathObject& path : group.paths) {
    const std::optional<Rect> box = point_box(path);
    if (!box) continue;
    if (!path.has_stroke) {
      unstroked = true;
      continue;
    }
    include(stroked, *box);
  }
  if (!stroked || !unstroked || !stroked->valid()) return std::nullopt;
  return stroked;
}

std::optional<Rect> path_group_frame(const nimbel::common::PathGroup& group) {
  Rect frame;
  // The local rect is used only on success; the fallback builds its own result.
  if (resolve_axis_aligned_path_frame_rect(group, &frame)) return frame;
  return stroke_box_frame(group);
}

}  // namespace morvent::core
