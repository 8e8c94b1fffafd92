/*
 * Names the shape of a path from its drawing commands and breaks unfilled outlines into simple
 * pieces. In the decomposition a path first goes to the rule-rectangle splitter, is otherwise kept
 * whole if its type or fill says so, and is else cut at each move-to and close. Each cut piece
 * gets its box, then its shape, and a rectangle outline is exchanged for its edges. The shape type
 * steers these choices, so paths should be classified before they come in.
 */
#include "pdf/paths/path_classification.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "pdf/paths/float_guards.h"
#include "pdf/paths/line_segment_queries.h"
#include "pdf/paths/path_provenance.h"
#include "pdf/paths/rule_rectangles.h"

namespace morvent::base {
namespace {

using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::ShapeType;

constexpr float kCoordinateTolerance = 0.001f;  // coordinates closer than this are equal

bool nearly_equal(float a, float b) { return std::fabs(a - b) < kCoordinateTolerance; }

// Callers read points[0] only after this test, which rules out an empty point list.
bool is_single_point(const PathCommand& command, ShapeType type) {
  return command.type == type && command.points.size() == 1;
}

bool draws_something(const PathObject& path) {
  return std::any_of(path.commands.begin(), path.commands.end(), [](const PathCommand& c) {
    return c.type == ShapeType::kLineTo || c.type == ShapeType::kCurveTo;
  });
}

float half_thickness(const PathObject& path) {
  return path.has_stroke ? 0.5f * path.stroke_width : 0.5f;
}

// A zero-width or zero-height box gets the stroke's half thickness on that side.
Rect widened_on_degenerate_sides(Rect box, float half) {
  // With a stroke of 2, a vertical line at x = 10 gets a box from 9 to 11; a single point is
  // widened on both axes.
  if (nearly_equal(box.left, box.right)) {
    box.left -= half;
    box.right += half;
  }
  if (nearly_equal(box.top, box.bottom)) {
    box.top -= half;
    box.bottom += half;
  }
  return box;
}

Rect extent_of_points(const PathObject& path) {
  bool first = true;
  Rect box;
  for (const PathCommand& command : path.commands) {
    for (const Point& p : command.points) {
      // The first point seeds the box; starting from a default box would draw its values into the
      // extent.
      if (first) {
        box = {p.x, p.y, p.x, p.y};
        first = false;
        continue;
      }
      box.left = std::min(box.left, p.x);
      box.top = std::min(box.top, p.y);
      box.right = std::max(box.right, p.x);
      box.bottom = std::max(box.bottom, p.y);
    }
  }
  return widened_on_degenerate_sides(box, half_thickness(path));
}

PathObject edge_of(const PathObject& rectangle, Point from, Point to) {
  PathObject edge = rectangle.clone_with_same_properties();
  edge.shape_type = ShapeType::kLine;
  edge.commands = {{ShapeType::kMoveTo, {from}}, {ShapeType::kLineTo, {to}}};
  const Rect span{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
                  std::max(from.y, to.y)};
  edge.bbox = widened_on_degenerate_sides(span, half_thickness(rectangle));
  PathClassification::differentiate_path_object(edge, PathClassification::kShapeThreshold);
  return edge;
}

// Four to six commands: a move-to and three line-tos forming a quadrilateral with
// axis-parallel sides, optionally closed.
bool classify_quadrilateral(PathObject& path, float threshold) {
  const std::vector<PathCommand>& c = path.commands;
  // Indices 0 to 3 are read without a size test: the caller passes four to six commands.
  if (!is_single_point(c[0], ShapeType::kMoveTo)) return false;
  for (std::size_t i = 1; i <= 3; ++i) {
    if (!is_single_point(c[i], ShapeType::kLineTo)) return false;
  }
  const Point p0 = c[0].points[0], p1 = c[1].points[0], p2 = c[2].points[0], p3 = c[3].points[0];
  for (const Point& p : {p0, p1, p2, p3}) {
    if (!is_finite_point(p)) return false;
  }
  const bool sides_parallel = (nearly_equal(p0.x, p1.x) && nearly_equal(p2.x, p3.x)) ||
                              (nearly_equal(p0.y, p1.y) && nearly_equal(p2.y, p3.y));
  if (!sides_parallel) return false;
  // A fifth command that is not a close must be a line-to, and then the other pair of sides, p1-p2
  // and p3-p4, has to be parallel to an axis too.
  if (c.size() >= 5 && c[4].type != ShapeType::kClose) {
    if (!is_single_point(c[4], ShapeType::kLineTo)) return false;
    const Point p4 = c[4].points[0];
    const bool closes_square = (nearly_equal(p1.y, p2.y) && nearly_equal(p3.y, p4.y)) ||
                               (nearly_equal(p1.x, p2.x) && nearly_equal(p3.x, p4.x));
    if (!closes_square) return false;
  }
  // p0 is compared with both neighbours, so it does not matter whether the outline first runs
  // along its width or its height. At a threshold of 2.75, 100 by 1.5 becomes a line, 2 by 2 a dot
  // and 100 by 20 a rectangle.
  const float w = std::max(std::fabs(p0.x - p3.x), std::fabs(p0.x - p1.x));
  const float h = std::max(std::fabs(p0.y - p3.y), std::fabs(p0.y - p1.y));
  const bool thin_w = w < threshold;
  const bool thin_h = h < threshold;
  path.shape_type = thin_w && thin_h   ? ShapeType::kDot
                    : thin_w || thin_h ? ShapeType::kLine
                                       : ShapeType::kRectangle;
  return true;
}

void record_path_drop(const PathObject& path, PathSourceLineageLedger* ledger) {
  if (ledger == nullptr) return;
  ledger->record_dropped_sources(PathProvenance::path_source_ids(path, ledger),
                                 PathSourceDropReason::kEmptyGeometry);
}

bool is_kept_whole(const PathObject& path) {
  return path.shape_type == ShapeType::kLine || path.shape_type == ShapeType::kDottedLine ||
         path.has_fill || path.is_advanced;
}

bool is_open_rectangle(const PathObject& path) {
  // Four commands draw just three sides, so such a shape is not taken apart into edges.
  return path.shape_type == ShapeType::kRectangle && !path.has_fill && path.commands.size() > 4;
}

// Adds a finished subpath piece (or its edges) to `out`; false when it draws nothing.
bool emit_piece(PathObject piece, std::vector<PathObject>& out) {
  // Refuses the lone move-to that is left when a new piece was begun but nothing followed.
  if (!draws_something(piece)) return false;
  piece.bbox = extent_of_points(piece);
  PathClassification::differentiate_path_object(piece, PathClassification::kShapeThreshold);
  // The rectangle test reads the shape type, so it has to follow the classification above.
  if (!is_open_rectangle(piece)) {
    out.push_back(std::move(piece));
    return true;
  }
  std::vector<PathObject> edges = PathClassification::decompose_simple_rectangle_to_lines(piece);
  const bool any = !edges.empty();
  for (PathObject& edge : edges) out.push_back(std::move(edge));
  return any;
}

// One piece per subpath of a stroked outline; returns how many pieces were added.
std::size_t split_into_subpaths(const PathObject& source, std::vector<PathObject>& out) {
  std::size_t added = 0;
  // An empty working piece marks the start of a subpath, which relies on the clone carrying no
  // commands over.
  PathObject working = source.clone_with_same_properties();
  std::optional<Point> subpath_start;
  for (const PathCommand& command : source.commands) {
    switch (command.type) {
      case ShapeType::kLineTo:
      case ShapeType::kCurveTo:
        working.commands.push_back(command);
        break;
      case ShapeType::kMoveTo:
      case ShapeType::kClose:
        if (working.commands.empty()) {
          working.commands.push_back(command);
        } else {
          // Only a subpath the source closed is closed: an open polyline stays open.
          if (command.type == ShapeType::kClose) working.commands.push_back(command);
          // For move A, line B, line C, close, line D, the close emits the triangle and the next
          // piece runs from A to D.
          added += emit_piece(std::move(working), out) ? 1 : 0;
          // The old piece was moved away, so a fresh clone is needed before more commands are
          // added.
          working = source.clone_with_same_properties();
          // After a close the next piece starts where the closed subpath began.
          if (command.type == ShapeType::kMoveTo) {
            working.commands.push_back(command);
          } else if (subpath_start) {
            working.commands.push_back({ShapeType::kMoveTo, {*subpath_start}});
          }
        }
        if (command.type == ShapeType::kMoveTo && !command.points.empty()) {
          subpath_start = command.points.front();
        }
        break;
      default:
        break;
    }
  }
  // The last subpath may have no command after it to trigger its emission.
  if (!working.commands.empty()) added += emit_piece(std::move(working), out) ? 1 : 0;
  return added;
}

}  // namespace

void PathClassification::calculate_bound_rects(PathObject& path) {
  const bool has_points = std::any_of(path.commands.begin(), path.commands.end(),
                                      [](const PathCommand& c) { return !c.points.empty(); });
  if (has_points) path.bbox = extent_of_points(path);
}

void PathClassification::differentiate_path_object(PathObject& path, float threshold) {
  if (ContinuousLineQueries::is_continuous_straight_line(path)) {
    path.shape_type = ShapeType::kLine;
    return;
  }
  const std::size_t n = path.commands.size();
  // Other lengths keep the shape type they came with, as does a path that fails the tests below.
  if (n > 6 || n < 2) return;
  if (n <= 3) {
    if (path.commands[0].type == ShapeType::kMoveTo &&
        path.commands[1].type == ShapeType::kLineTo) {
      path.shape_type = ShapeType::kLine;
    }
    return;
  }
  classify_quadrilateral(path, threshold);
}

std::vector<PathObject> PathClassification::decompose_simple_rectangle_to_lines(
    const PathObject& path) {
  if (!is_open_rectangle(path)) return {};
  std::vector<PathObject> edges;
  std::optional<Point> current;
  Point start;
  const auto add_edge = [&](Point from, Point to) {
    // When a fourth line-to already returns to the start, the close adds a side of no length;
    // skipping it gives four edges instead of five.
    if (nearly_equal(from.x, to.x) && nearly_equal(from.y, to.y)) return;
    edges.push_back(edge_of(path, from, to));
  };
  for (const PathCommand& command : path.commands) {
    if (command.type == ShapeType::kMoveTo) {
      if (command.points.size() != 1) return {};
      current = start = command.points[0];
    } else if (command.type == ShapeType::kLineTo) {
      // A malformed command discards the edges gathered so far, and emit_piece then reports that
      // nothing was added.
      if (command.points.size() != 1 || !current) return {};
      add_edge(*current, command.points[0]);
      current = command.points[0];
    } else if (command.type == ShapeType::kClose && current) {
      add_edge(*current, start);
      current = start;
    }
  }
  PathProvenance::assign_semantic_fragment_ids(edges);
  return edges;
}

std::vector<PathObject> PathClassification::decompose_for_base_path_objects(
    const std::vector<PathObject>& paths, PathSourceLineageLedger* ledger) {
  std::vector<PathObject> result;
  for (const PathObject& path : paths) {
    bool kept = false;
    // The splitter is handed the result list itself, so when it returns true nothing more is added
    // here.
    if (RuleRectangles::split_rule_rectangles(path, result)) {
      kept = true;
    } else if (is_kept_whole(path)) {
      // A path on this branch is dropped only if it has no line or curve and its box has no area.
      kept = draws_something(path) || path.bbox.width() * path.bbox.height() != 0.0f;
      if (kept) result.push_back(path);
    } else {
      kept = split_into_subpaths(path, result) > 0;
    }
    if (!kept) record_path_drop(path, ledger);
  }
  PathProvenance::assign_semantic_fragment_ids(result);
  return result;
}

std::vector<PathObject> PathClassification::decompose_for_base_path_objects(
    const nimbel::common::PathGroup& group) {
  // No ledger is passed, so drops go unrecorded on this route.
  return decompose_for_base_path_objects(group.paths, nullptr);
}

}  // namespace morvent::base
