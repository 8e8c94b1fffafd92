#pragma once

#include <initializer_list>
#include <vector>

#include "model/path_records.h"

// Page-model paths built from squares and point lists for the drawing-path tests.
namespace morvent::conversion::testing {

using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::ShapeType;

// A closed polygon subpath through the points.
inline void add_polygon(std::vector<PathCommand>& commands, std::initializer_list<Point> points, bool close = true) {
  bool first = true;
  for (const Point& point : points) {
    commands.push_back({first ? ShapeType::kMoveTo : ShapeType::kLineTo, {point}});
    first = false;
  }
  if (close) commands.push_back({ShapeType::kClose, {}});
}

// A closed axis-aligned square subpath from (x, y) with side `side`.
inline void add_square(std::vector<PathCommand>& commands, float x, float y, float side, bool close = true) {
  add_polygon(commands, {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, close);
}

// A filled, unstroked path of the commands, its box from their points.
inline PathObject filled_path(std::vector<PathCommand> commands, bool even_odd = false) {
  PathObject path;
  path.has_fill = true;
  path.fill_color = {0, 0, 255, 255};
  path.even_odd_fill = even_odd;
  path.commands = std::move(commands);
  bool any = false;
  for (const auto& command : path.commands) {
    for (const Point& p : command.points) {
      if (!any) path.bbox = {p.x, p.y, p.x, p.y};
      any = true;
      path.bbox = {std::min(path.bbox.left, p.x), std::min(path.bbox.top, p.y), std::max(path.bbox.right, p.x),
                   std::max(path.bbox.bottom, p.y)};
    }
  }
  return path;
}

// Squares of the given origins and sides as one path.
inline PathObject squares(std::initializer_list<std::initializer_list<float>> squares, bool even_odd = false) {
  std::vector<PathCommand> commands;
  for (const auto& s : squares) {
    const float* v = s.begin();
    add_square(commands, v[0], v[1], v[2]);
  }
  return filled_path(std::move(commands), even_odd);
}

// A stroked, unfilled line from `a` to `b`.
inline PathObject stroked_line(Point a, Point b, float width) {
  PathObject path;
  path.has_stroke = true;
  path.stroke_width = width;
  path.commands = {{ShapeType::kMoveTo, {a}}, {ShapeType::kLineTo, {b}}};
  path.bbox = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return path;
}

}  // namespace morvent::conversion::testing
