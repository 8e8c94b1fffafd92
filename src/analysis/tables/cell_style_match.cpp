// Cell borders from the page's line segments: each side of every cell and grid cell takes the
// nearest line along it; the lines used and those lying inside the table leave the page.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "analysis/geometry/segment_tests.h"
#include "analysis/tables/border_line_index.h"
#include "analysis/tables/border_paths.h"
#include "analysis/tables/table_parser.h"
#include "pdf/paths/line_segment_queries.h"

namespace morvent::core {
namespace {

using base::LineSegmentQueries;
using base::PathConsumptionReason;
using nimbel::common::BorderInfo;
using nimbel::common::CellBorderInfo;
using nimbel::common::CellBorderStyle;
using nimbel::common::Color;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using nimbel::common::TableObject;
using utils::SegmentTests;
using table_borders::box_inside;

// Upper limit for a recorded border width; Candidate::line_width keeps the uncapped value.
constexpr float kMaxLineWidth = 6.0f;

// A copy of what matching needs from one path. When has_ends is false, p1 and p2 hold no position
// and must not be used for geometry.
struct Candidate {
  std::size_t path = 0;  // index in the line list
  bool edge = false;     // reaches beyond the table along an outer edge: never consumed
  bool has_ends = false;
  Point p1;
  Point p2;
  float line_width = 0.0f;
  float width = 0.0f;
  Color color;
  ShapeType shape = ShapeType::kUnclassified;
};

// SideMatch, the line index and NearestEdges refer to positions in this list, which differ from
// Candidate::path once some lines have been left out.
struct Candidates {
  std::vector<Candidate> list;
  double tolerance = 0.0;
};

// One side of a cell box: its corner points, its coordinate and its record.
struct Side {
  // The member pointer lets one loop over the sides read and write the matching field of any
  // cell's record.
  BorderInfo CellBorderInfo::*member;
  Point first;
  Point second;
  float coord;
  bool vertical;
};

// The order left, top, right, bottom is also the order of SideMap, so both arrays are walked with
// the same index.
std::array<Side, 4> sides_of(const Rect& b) {
  return {{{&CellBorderInfo::left, {b.left, b.bottom}, {b.left, b.top}, b.left, true},
           {&CellBorderInfo::top, {b.left, b.top}, {b.right, b.top}, b.top, false},
           {&CellBorderInfo::right, {b.right, b.top}, {b.right, b.bottom}, b.right, true},
           {&CellBorderInfo::bottom, {b.right, b.bottom}, {b.left, b.bottom}, b.bottom, false}}};
}

// The candidates matched to the four sides of one cell (-1 none); `parallel` is the second
// line of a double border.
struct SideMatch {
  int primary = -1;
  int parallel = -1;
};
using SideMap = std::array<SideMatch, 4>;

// The coordinate across the line: the mean x for a vertical one, the mean y for a horizontal one.
float mid_on_axis(const Point& a, const Point& b, bool vertical) { return vertical ? (a.x + b.x) / 2 : (a.y + b.y) / 2; }

Candidate make_candidate(const std::vector<PathObject>& lines, std::size_t i, bool edge) {
  const PathObject& path = lines[i];
  Candidate c;
  c.path = i;
  c.edge = edge;
  const std::vector<Point> ends = LineSegmentQueries::get_endpoints_for_line_segment(path);
  c.has_ends = ends.size() >= 2;
  if (c.has_ends) {
    c.p1 = ends[0];
    c.p2 = ends[1];
  }
  c.line_width = LineSegmentQueries::get_line_width_for_line_segment(path);
  c.width = std::min(c.line_width, kMaxLineWidth);
  // Only a width of exactly 0 is raised here; 0.2 is recorded as 0.2, while clamped_width would
  // give 0.5 for it.
  if (c.width == 0.0f) c.width = 0.5f;
  c.color = LineSegmentQueries::get_line_color_for_line_segment(path);
  c.shape = path.shape_type;
  return c;
}

// A ruling outside the search box that runs along the table's top or bottom (left or right)
// edge over most of its width (height).
bool is_edge_line(const Rect& table, const PathObject& path) {
  constexpr float kMinShare = 0.85f;
  const std::vector<Point> ends = LineSegmentQueries::get_endpoints_for_line_segment(path);
  if (ends.size() < 2) return false;
  const float w = LineSegmentQueries::get_line_width_for_line_segment(path);
  const float tol = std::max(std::max(w, 0.5f) * 0.5f + 1.0f, 3.0f);
  const float dx = std::fabs(ends[1].x - ends[0].x);
  const float dy = std::fabs(ends[1].y - ends[0].y);
  // `mid` must lie near one of the two edges, and only the part between `lo` and `hi` counts as
  // covered. For a table from x 0 to 200, a line from -50 to 180 covers 0.9 and passes; one ending
  // at 160 covers 0.8 and fails.
  const auto along = [&](float mid, float edge_a, float edge_b, float lo, float hi, float a, float b) {
    if (std::fabs(mid - edge_a) > tol && std::fabs(mid - edge_b) > tol) return false;
    const float covered = std::max(std::min(hi, std::max(a, b)) - std::max(lo, std::min(a, b)), 0.0f);
    return covered / std::max(hi - lo, 1.0f) >= kMinShare;
  };
  // The line must be nearly level as well as longer across than down; slanted lines fail both this
  // test and the vertical one and are refused.
  if (dy <= tol && dx > dy) {
    return along((ends[0].y + ends[1].y) / 2, table.top, table.bottom, table.left, table.right, ends[0].x, ends[1].x);
  }
  if (dx <= tol && dy > dx) {
    return along((ends[0].x + ends[1].x) / 2, table.left, table.right, table.top, table.bottom, ends[0].y, ends[1].y);
  }
  return false;
}

// The lines near the table, and the side tolerance from how far the inner ones stray from the
// table's box (at most 5 points, plus 3).
Candidates collect_candidates(const Rect& table, const std::vector<PathObject>& lines) {
  constexpr float kSearchMargin = 20.0f;
  constexpr double kMaxDeviation = 5.0;
  constexpr double kSlack = 3.0;
  const Rect search = table_borders::grown_box(table, kSearchMargin);
  Candidates found;
  double min_left = 2147483648.0, min_top = 2147483648.0, max_right = 0.0, max_bottom = 0.0;
  bool inner = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Rect& box = lines[i].bbox;
    // The search box is tried first, so a line is an edge line only if it leaves that box. Edge
    // lines do not enter the extremes below, since their overhang would inflate the deviation.
    if (box_inside(box, search)) {
      inner = true;
      min_left = std::min<double>(min_left, box.left);
      min_top = std::min<double>(min_top, box.top);
      max_right = std::max<double>(max_right, box.right);
      max_bottom = std::max<double>(max_bottom, box.bottom);
      found.list.push_back(make_candidate(lines, i, false));
    } else if (is_edge_line(table, lines[i])) {
      found.list.push_back(make_candidate(lines, i, true));
    }
  }
  // With no inner line the full 5 applies and the tolerance is 8. If the inner lines' common box
  // is off by 2 on its worst side the tolerance is 5, so the result runs from 3 to 8.
  double dev = kMaxDeviation;
  if (inner) {
    dev = std::max({std::fabs(min_top - table.top), std::fabs(min_left - table.left),
                    std::fabs(max_right - table.right), std::fabs(max_bottom - table.bottom)});
    dev = std::min(dev, kMaxDeviation);
  }
  found.tolerance = dev + kSlack;
  return found;
}

// Distance and coverage are stored with the border because offer_candidate reads them back as the
// score the next candidate has to beat.
void take_candidate(BorderInfo& side, const Candidate& c, float dist, double rate) {
  side.width = c.width;
  side.color = c.color;
  side.style = c.shape == ShapeType::kDottedLine ? CellBorderStyle::kDotted : CellBorderStyle::kSingle;
  side.distance = dist;
  side.coverage = rate;
}

// A line coloured like the cell's background is no border unless it displaces one that is too.
enum class ColourVerdict { kCompare, kReplace, kReject };

// Without a background, distance alone decides. Otherwise, on a side that already has a border, a
// line that stands out replaces one that blends in even from farther away, and the reverse is
// rejected even when nearer.
ColourVerdict colour_verdict(const BorderInfo& side, const Color& colour, const Color* background) {
  if (background == nullptr) return ColourVerdict::kCompare;
  const bool line_like = table_borders::similar_to_background(colour, *background);
  // On a side that has no border yet, a line that blends into the background is turned down at
  // once, so the side can stay without one.
  if (side.style == CellBorderStyle::kNone) return line_like ? ColourVerdict::kReject : ColourVerdict::kCompare;
  const bool border_like = table_borders::similar_to_background(side.color, *background);
  if (border_like == line_like) return ColourVerdict::kCompare;
  return border_like ? ColourVerdict::kReplace : ColourVerdict::kReject;
}

// Offers one candidate to one side: the nearer line wins, then the one covering more.
void offer_candidate(BorderInfo& side, const Side& geo, const Candidate& c, int index, SideMatch& match,
                     const Color* background, double tolerance) {
  constexpr double kMinRate = 0.1;
  const bool overlap = geo.vertical ? SegmentTests::isVerticalOverlap(c.p1, c.p2, geo.first, geo.second, tolerance)
                                    : SegmentTests::isHorizontalOverlap(c.p1, c.p2, geo.first, geo.second, tolerance);
  if (!overlap) return;
  // A line that touches the side but covers under a tenth of it is dropped, so short strokes and
  // crossing lines do not become its border.
  const double rate = SegmentTests::coveredRate(c.p1, c.p2, geo.first, geo.second, 0.001);
  if (rate < kMinRate) return;
  // Uses the nearer of the two ends, so a slightly tilted line is measured where it comes closest
  // to the side.
  const float dist = geo.vertical ? std::min(std::fabs(c.p1.x - geo.coord), std::fabs(c.p2.x - geo.coord))
                                  : std::min(std::fabs(c.p1.y - geo.coord), std::fabs(c.p2.y - geo.coord));
  const ColourVerdict verdict = colour_verdict(side, c.color, background);
  if (verdict == ColourVerdict::kReject) return;
  if (verdict == ColourVerdict::kCompare &&
      !(side.distance > dist || (side.distance == dist && rate > side.coverage))) {
    return;
  }
  take_candidate(side, c, dist, rate);
  // Overwritten by each new winner, so a candidate that is later displaced is not marked as used
  // for this side.
  match.primary = index;
}

// A line at exactly 45 degrees, or one whose ends coincide, counts as running both ways.
bool runs_along(const Candidate& c, bool vertical) {
  const float dx = std::fabs(c.p2.x - c.p1.x);
  const float dy = std::fabs(c.p2.y - c.p1.y);
  return vertical ? dx <= dy : dy <= dx;
}

// Starts from the raw line width and keeps it between 0.5 and 6, so the width ratio in double_gap
// never divides by zero.
float clamped_width(const Candidate& c) { return std::max(std::min(c.line_width, kMaxLineWidth), 0.5f); }

// Distance from `coord` to the nearest cell edge of the side's orientation over the pass.
float nearest_edge_distance(const std::vector<Rect>& boxes, float coord, bool vertical) {
  // Looks at the edges of all boxes, not just the current cell's, so the result is never larger
  // than the distance to the side being tested.
  float nearest = std::numeric_limits<float>::max();
  for (const Rect& b : boxes) {
    const float a = vertical ? b.left : b.top;
    const float z = vertical ? b.right : b.bottom;
    nearest = std::min({nearest, std::fabs(coord - a), std::fabs(coord - z)});
  }
  return nearest;
}

// nearest_edge_distance from the middle of each candidate, measured once per candidate and
// orientation: every side of every cell asks for it again.
class NearestEdges {
 public:
  // Keeps references, so the boxes and candidates must outlive this object. The slots are sized
  // here, so the candidate list must not grow afterwards.
  NearestEdges(const std::vector<Rect>& boxes, const Candidates& candidates) : boxes_(boxes), candidates_(candidates) {
    for (auto& distances : distances_) distances.resize(candidates.list.size());
  }

  float from(std::size_t candidate, bool vertical) {
    // An empty optional means not yet measured; 0 is a valid distance and could not serve as that
    // mark.
    std::optional<float>& known = distances_[vertical ? 1 : 0][candidate];
    if (!known) {
      const Candidate& c = candidates_.list[candidate];
      known = nearest_edge_distance(boxes_, mid_on_axis(c.p1, c.p2, vertical), vertical);
    }
    return *known;
  }

 private:
  const std::vector<Rect>& boxes_;
  const Candidates& candidates_;
  std::array<std::vector<std::optional<float>>, 2> distances_;
};

// The gap to a second plain line (candidate `index`) of the same colour, width class and grid
// line, when it forms a double border with `p`.
std::optional<float> double_gap(const Candidate& p, const Candidates& candidates, std::size_t index, const Side& geo,
                                NearestEdges& nearest) {
  constexpr double kMinCoverage = 0.75;
  constexpr float kMinWidthRatio = 0.5f;
  constexpr float kOwnLineSlack = 0.25f;
  const Candidate& q = candidates.list[index];
  if (q.shape != ShapeType::kLine || !table_borders::border_colors_match(q.color, p.color) || !q.has_ends ||
      !runs_along(q, geo.vertical)) {
    return std::nullopt;
  }
  const float mid_q = mid_on_axis(q.p1, q.p2, geo.vertical);
  // The second line must belong to this side rather than to another grid line. If it lies 3 from
  // this side but 1 from some other cell edge, the difference of 2 exceeds 0.25 and it is refused.
  if (std::fabs(mid_q - geo.coord) - nearest.from(index, geo.vertical) > kOwnLineSlack) {
    return std::nullopt;
  }
  if (SegmentTests::coveredRate(q.p1, q.p2, geo.first, geo.second, 0.001) < kMinCoverage) return std::nullopt;
  const float wp = clamped_width(p);
  const float wq = clamped_width(q);
  const float wmax = std::max(wp, wq);
  // Widths 1 and 2 may pair, since their ratio is exactly 0.5; widths 1 and 3 may not.
  if (std::min(wp, wq) / wmax < kMinWidthRatio) return std::nullopt;
  const float gap = std::fabs(mid_q - mid_on_axis(p.p1, p.p2, geo.vertical));
  if (gap - (wp + wq) / 2 < std::max(0.15f * wmax, 0.15f)) return std::nullopt;
  if (gap > std::min(std::max(4.0f * wmax, 3.0f), 4.0f)) return std::nullopt;
  return gap;
}

// A single side along a plain line with a close parallel twin becomes a double border.
void pair_double_line(BorderInfo& side, const Side& geo, SideMatch& match, const Candidates& candidates,
                      NearestEdges& nearest) {
  constexpr double kMinCoverage = 0.75;
  // A negative primary means that no candidate won this side in the current pass, so there is no
  // line to look for a twin of, whatever the record already holds.
  if (side.style != CellBorderStyle::kSingle || side.coverage < kMinCoverage || match.primary < 0) return;
  const Candidate& p = candidates.list[static_cast<std::size_t>(match.primary)];
  if (!p.has_ends || !runs_along(p, geo.vertical)) return;
  if (std::fabs(mid_on_axis(p.p1, p.p2, geo.vertical) - geo.coord) > clamped_width(p) * 0.5f + 1.0f) return;
  int best = -1;
  float best_gap = 0.0f;
  // Goes through the whole list instead of the index, with double_gap doing the filtering. The
  // smallest gap wins, and among equal gaps the first in the list.
  for (std::size_t i = 0; i < candidates.list.size(); ++i) {
    if (static_cast<int>(i) == match.primary) continue;
    const std::optional<float> gap = double_gap(p, candidates, i, geo, nearest);
    if (gap && (best < 0 || *gap < best_gap)) {
      best = static_cast<int>(i);
      best_gap = *gap;
    }
  }
  if (best < 0) return;
  side.style = CellBorderStyle::kDouble;
  // The recorded width is that of the wider stroke, not the distance across both: strokes of 0.5
  // and 1 give 1.
  side.width = std::max(clamped_width(candidates.list[static_cast<std::size_t>(best)]), clamped_width(p));
  match.parallel = best;
}

// Holds references only, so the vectors must outlive the pass. borders is resized to match boxes
// entry for entry, while backgrounds may be shorter.
struct Pass {
  const std::vector<Rect>& boxes;
  std::vector<CellBorderInfo>& borders;
  const std::vector<Color>& backgrounds;
  bool simple_grid;
};

BorderLineIndex index_candidates(const Candidates& candidates) {
  BorderLineIndex index;
  for (std::size_t i = 0; i < candidates.list.size(); ++i) {
    const Candidate& c = candidates.list[i];
    // Candidates without end points are left out and so are never offered to a side. The key is
    // the position in the list, which match_cell uses to look the candidate up again.
    if (c.has_ends) index.add(i, c.p1, c.p2);
  }
  return index;
}

// Each side is offered, in list order, the candidates that can overlap it (the others fail
// the overlap test); the sides do not read each other's matches.
void match_cell(const Pass& pass, std::size_t cell, const Candidates& candidates, BorderLineIndex& index,
                NearestEdges& nearest, std::vector<bool>& used) {
  const std::array<Side, 4> sides = sides_of(pass.boxes[cell]);
  // A cell beyond the end of the colour list gets no background, which switches the colour test
  // off for it.
  const Color* background = cell < pass.backgrounds.size() ? &pass.backgrounds[cell] : nullptr;
  CellBorderInfo& record = pass.borders[cell];
  SideMap map;
  for (std::size_t s = 0; s < sides.size(); ++s) {
    // The index has to be asked with the same tolerance as the overlap test; a smaller one would
    // withhold lines which that test accepts.
    for (std::size_t i : index.near(sides[s].coord, sides[s].vertical, candidates.tolerance)) {
      offer_candidate(record.*sides[s].member, sides[s], candidates.list[i], static_cast<int>(i), map[s],
                      background, candidates.tolerance);
    }
  }
  // Comes after all offers, because pairing starts from the final winner of each side. Outside a
  // simple grid, no side becomes double.
  if (pass.simple_grid) {
    for (std::size_t s = 0; s < sides.size(); ++s) {
      pair_double_line(record.*sides[s].member, sides[s], map[s], candidates, nearest);
    }
  }
  for (const SideMatch& match : map) {
    for (int index : {match.primary, match.parallel}) {
      if (index < 0) continue;
      const Candidate& c = candidates.list[static_cast<std::size_t>(index)];
      // `used` is indexed by path, not by candidate. An edge line can still give a cell its
      // border, but it stays on the page because it also runs outside the table.
      if (!c.edge) used[c.path] = true;
    }
  }
}

void match_pass(const Pass& pass, const Candidates& candidates, std::vector<bool>& used) {
  // Records that already exist are kept, so a new line competes with the distance and coverage
  // they hold.
  pass.borders.resize(pass.boxes.size());
  // Built anew for each pass, since the distances depend on that pass's boxes.
  NearestEdges nearest(pass.boxes, candidates);
  BorderLineIndex index = index_candidates(candidates);
  for (std::size_t cell = 0; cell < pass.boxes.size(); ++cell) {
    match_cell(pass, cell, candidates, index, nearest, used);
  }
}

bool is_simple_grid(const TableObject& table) {
  // Also keeps negative counts out of the unsigned product below, where they would turn into huge
  // values.
  if (table.rows < 1 || table.cols < 1) return false;
  if (table.table_cells.size() != static_cast<std::size_t>(table.rows) * static_cast<std::size_t>(table.cols)) {
    return false;
  }
  // The count alone is not proof, so each cell must also cover one row and one column. A 2 by 3
  // table needs 6 such cells; merging two of them leaves 5 and fails the size test.
  return std::all_of(table.table_cells.begin(), table.table_cells.end(), [](const auto& cell) {
    return cell.first.start_row == cell.first.end_row && cell.first.start_col == cell.first.end_col;
  });
}

// Flags are worked out for the current content of `paths` and used at once, so each call is
// independent of earlier removals.
void remove_contained(std::vector<PathObject>& paths, const Rect& inner, std::initializer_list<ShapeType> shapes,
                      PathConsumptionReason reason, const utils::PathConsumedSink& callback) {
  std::vector<bool> flagged(paths.size(), false);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const bool kind = std::find(shapes.begin(), shapes.end(), paths[i].shape_type) != shapes.end();
    flagged[i] = kind && box_inside(paths[i].bbox, inner);
  }
  utils::remove_consumed_paths(paths, flagged, reason, callback);
}

}  // namespace

void TableParser::match_table_cell_style(TableObject& table, std::vector<PathObject>& lines,
                                         const utils::PathConsumedSink& callback) {
  // Must run while `lines` is still complete: the candidates and `used` refer to paths by
  // position, so nothing may be removed until both passes are done.
  const Candidates candidates = collect_candidates(table.rect, lines);
  const bool simple = is_simple_grid(table);
  std::vector<bool> used(lines.size(), false);
  const std::vector<Rect> boxes = table_borders::cell_boxes(table);
  match_pass({boxes, table.row_borders, table.cell_colors, simple}, candidates, used);
  // The merged areas are matched in a pass of their own with the same candidates and the same
  // `used` flags, so one line can border both a grid cell and a merged area and is still removed
  // just once.
  if (!table.merged_rects.empty()) {
    match_pass({table.merged_rects, table.col_borders, table.cell_colors, simple}, candidates, used);
  }
  // Matched lines go first and carry the border reason; the sweep that follows then reports only
  // the leftovers as contained.
  utils::remove_consumed_paths(lines, used, PathConsumptionReason::kTableBorder, callback);
  // The same list is passed for lines and points, so the point sweep works on what the line sweep
  // has left.
  remove_overlapping_line_and_points(table, lines, lines, callback);
}

void TableParser::remove_overlapping_line_and_points(const TableObject& table, std::vector<PathObject>& lines,
                                                     std::vector<PathObject>& points,
                                                     const utils::PathConsumedSink& callback) {
  constexpr float kInnerMargin = 2.0f;
  // The margin of 2 also catches leftover strokes whose boxes reach slightly past the table's
  // edge.
  const Rect inner = table_borders::grown_box(table.rect, kInnerMargin);
  remove_contained(lines, inner, {ShapeType::kLine, ShapeType::kDottedLine}, PathConsumptionReason::kTableContainedLine,
                   callback);
  remove_contained(points, inner, {ShapeType::kDot, ShapeType::kDotLike}, PathConsumptionReason::kTableContainedPoint,
                   callback);
}

}  // namespace morvent::core
