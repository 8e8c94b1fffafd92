#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/path_records.h"

// Small path records for the path algorithm tests.
namespace morvent::test {

using nimbel::common::Color;
using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::ShapeType;

inline PathCommand move_to(float x, float y) { return {ShapeType::kMoveTo, {{x, y}}}; }
inline PathCommand line_to(float x, float y) { return {ShapeType::kLineTo, {{x, y}}}; }
inline PathCommand close_path() { return {ShapeType::kClose, {}}; }

inline Rect extent(const std::vector<PathCommand>& commands) {
  Rect box{1e30f, 1e30f, -1e30f, -1e30f};
  for (const PathCommand& c : commands) {
    for (const Point& p : c.points) {
      box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
             std::max(box.bottom, p.y)};
    }
  }
  return box;
}

// A stroked path of the given commands, unclassified, with the extent of its points as box.
inline PathObject stroked(std::vector<PathCommand> commands, float width = 1.0f,
                          std::uint32_t source_id = 0) {
  PathObject path;
  path.bbox = extent(commands);
  path.commands = std::move(commands);
  path.has_stroke = true;
  path.stroke_width = width;
  path.source_object_id = source_id;
  path.source_fragment_count = source_id != 0 ? 1 : 0;
  return path;
}

// A stroked two-point rule (shape 13) whose box is widened across the rule by half its width.
inline PathObject rule(float x1, float y1, float x2, float y2, float width = 1.0f,
                       Color color = {}) {
  PathObject path = stroked({move_to(x1, y1), line_to(x2, y2)}, width);
  path.shape_type = ShapeType::kLine;
  path.stroke_color = color;
  const float half = width * 0.5f;
  if (y1 == y2) {
    path.bbox.top -= half;
    path.bbox.bottom += half;
  } else if (x1 == x2) {
    path.bbox.left -= half;
    path.bbox.right += half;
  }
  return path;
}

inline std::vector<PathCommand> rectangle_commands(float l, float t, float r, float b) {
  return {move_to(l, t), line_to(r, t), line_to(r, b), line_to(l, b), close_path()};
}

// A filled rectangle of the given shape type (a thin one reads as a rule).
inline PathObject filled_rectangle(float l, float t, float r, float b, ShapeType shape,
                                   Color color = {}) {
  PathObject path;
  path.commands = rectangle_commands(l, t, r, b);
  path.bbox = {l, t, r, b};
  path.has_fill = true;
  path.fill_color = color;
  path.shape_type = shape;
  return path;
}

}  // namespace morvent::test
