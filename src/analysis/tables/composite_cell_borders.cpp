// Cell borders from one stroked open polyline that rules several cell sides at once: the path
// is taken only when every stroke of it lies on cell sides.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "analysis/tables/border_paths.h"
#include "analysis/tables/table_parser.h"

namespace morvent::core {
namespace {

using nimbel::common::BorderInfo;
using nimbel::common::CellBorderInfo;
using nimbel::common::CellBorderStyle;
using nimbel::common::Color;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using nimbel::common::TableObject;
using table_borders::border_colors_match;

// A stroke reduced to one fixed coordinate and a range along it, so horizontal and vertical
// strokes share the same matching code. low is less than high, because shorter strokes are
// rejected.
struct StrokedCompositeBorderSegment {
  bool horizontal = false;
  float cross = 0.0f;  // y of a horizontal stroke, x of a vertical one
  float low = 0.0f;
  float high = 0.0f;
};

// A side to be written later. Assignments are gathered while strokes are matched and applied only
// once the whole path is accepted, so a rejected path changes nothing.
struct StrokedCompositeBorderAssignment {
  std::size_t cell_index = 0;
  // Member pointer choosing top, bottom, left or right, so one piece of code can write any side.
  BorderInfo CellBorderInfo::*side = nullptr;
  float distance = 0.0f;
  float coverage = 0.0f;
  // Allows overwriting a side that already has a border; without it only empty sides are written.
  bool replace = false;
};

// The stroke's width, colour and reach around its strokes.
struct StrokePaint {
  float width;  // at least 0.5
  Color color;
  // Tolerance for every match of this path: how far a stroke may lie from a side, stop short of
  // its end, or leave a gap.
  float halo;
};

bool is_finite_point(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Admits only a plain, undashed, unfilled stroke. Four commands are the least that can give three
// strokes, and they also guarantee that axis_strokes finds a first command.
bool has_composite_paint(const PathObject& p) {
  constexpr float kMaxWidth = 6.0f;
  constexpr std::size_t kMinCommands = 4;
  constexpr std::size_t kMaxCommands = 64;
  using nimbel::common::PathClipState;
  return p.has_stroke && !p.has_fill && p.bbox.valid() && !p.is_advanced && !p.has_soft_mask &&
         !p.has_composite_provenance && p.dash_array.empty() && std::isfinite(p.stroke_width) &&
         p.stroke_width >= 0.0f && p.stroke_width <= kMaxWidth && p.commands.size() >= kMinCommands &&
         p.commands.size() <= kMaxCommands && p.clip_state != PathClipState::kClippedAway &&
         p.clip_state != PathClipState::kNotApplied;
}

// The axis-parallel strokes of a move-to followed only by line-tos; none when any stroke is
// slanted, too short or another command appears.
std::optional<std::vector<StrokedCompositeBorderSegment>> axis_strokes(const PathObject& p, float tolerance) {
  const auto single_point = [](const nimbel::common::PathCommand& c) {
    return c.points.size() == 1 && is_finite_point(c.points[0]);
  };
  if (p.commands.front().type != ShapeType::kMoveTo || !single_point(p.commands.front())) return std::nullopt;
  std::vector<StrokedCompositeBorderSegment> segments;
  Point previous = p.commands.front().points[0];
  for (std::size_t i = 1; i < p.commands.size(); ++i) {
    const auto& command = p.commands[i];
    if (command.type != ShapeType::kLineTo || !single_point(command)) return std::nullopt;
    const Point& q = command.points[0];
    const float dx = std::fabs(q.x - previous.x);
    const float dy = std::fabs(q.y - previous.y);
    // A stroke must be longer than the tolerance in exactly one direction. A repeated point is
    // short in both and rejects the path, just as a slanted stroke does.
    if (dx <= tolerance && dy > tolerance) {
      // A slight slant within the tolerance is evened out by taking the middle of the two ends.
      // Points (0,0), (100,0), (100,50), (0,50) give a horizontal stroke at y 0, a vertical at x
      // 100 and a horizontal at y 50.
      segments.push_back({false, (q.x + previous.x) / 2, std::min(q.y, previous.y), std::max(q.y, previous.y)});
    } else if (dx > tolerance && dy <= tolerance) {
      segments.push_back({true, (q.y + previous.y) / 2, std::min(q.x, previous.x), std::max(q.x, previous.x)});
    } else {
      return std::nullopt;
    }
    previous = q;
  }
  return segments;
}

// A path with strokes in one direction only, or with fewer than three strokes, is not treated as a
// composite border.
bool has_both_orientations(const std::vector<StrokedCompositeBorderSegment>& segments) {
  constexpr std::size_t kMinSegments = 3;
  const auto horizontal = [](const StrokedCompositeBorderSegment& s) { return s.horizontal; };
  return segments.size() >= kMinSegments && std::any_of(segments.begin(), segments.end(), horizontal) &&
         !std::all_of(segments.begin(), segments.end(), horizontal);
}

// The side already holds a border this stroke repeats.
bool already_covered(const BorderInfo& side, const StrokePaint& stroke) {
  constexpr double kMinCoverage = 0.5;
  constexpr float kMinWidthRatio = 0.65f;
  // The same floor of 0.5 as for the stroke keeps hairlines comparable and the division away from
  // zero. Widths 1.0 and 1.5 match with a ratio of 0.67; 1.0 and 2.0 do not.
  const float existing = std::max(side.width, 0.5f);
  return (side.style == CellBorderStyle::kSingle || side.style == CellBorderStyle::kDouble) &&
         side.coverage >= kMinCoverage && border_colors_match(side.color, stroke.color) &&
         std::min(existing, stroke.width) / std::max(existing, stroke.width) >= kMinWidthRatio;
}

struct PassResult {
  std::vector<StrokedCompositeBorderAssignment> assignments;
};

// One cell side as seen by a stroke: its present border, its fixed coordinate c and its range lo
// to hi. It holds a reference into the border list, which must not be resized meanwhile.
struct SideOffer {
  const BorderInfo& record;
  BorderInfo CellBorderInfo::*side;
  float c;
  float lo;
  float hi;
};

// Offers one stroke to one cell side: records the stretch it explains and, where the side
// lacks an equivalent border, the assignment.
void offer_side(const StrokedCompositeBorderSegment& s, const SideOffer& offer, std::size_t cell, const StrokePaint& stroke,
                std::vector<std::pair<float, float>>& intervals, PassResult& result) {
  constexpr double kWeakCoverage = 0.5;
  constexpr float kMinFullCover = 0.9f;
  constexpr float kFarther = 0.25f;
  const BorderInfo& r = offer.record;
  if (offer.lo >= offer.hi) return;
  const float d = std::fabs(s.cross - offer.c);
  const float a = std::max(offer.lo, s.low);
  const float b = std::min(offer.hi, s.high);
  // The side must lie within the halo of the stroke and share a stretch of positive length with
  // it; meeting at a single point is not enough.
  if (d > stroke.halo || a >= b) return;
  const bool covered = already_covered(r, stroke);
  // The stroke must run the side's full length, short of each end by at most the halo. With a halo
  // of 3, a stroke from 3 to 97 spans a side from 0 to 100 and covers 0.94 of it.
  const bool spans = s.low <= offer.lo + stroke.halo && s.high >= offer.hi - stroke.halo;
  const float cover = std::min((b - a) / (offer.hi - offer.lo), 1.0f);
  // A weak single border of the same colour gives way when this stroke covers at least 0.9 of the
  // side and lies more than 0.25 nearer to it than the recorded one.
  const bool replace = cover >= kMinFullCover && r.style == CellBorderStyle::kSingle && spans &&
                       r.coverage < kWeakCoverage && r.distance > d + kFarther &&
                       border_colors_match(r.color, stroke.color);
  // A side with a different, well covered border neither takes this stroke nor helps to explain
  // it, which can cause the whole path to be rejected.
  if (!((r.style == CellBorderStyle::kNone && spans) || covered || replace)) return;
  intervals.emplace_back(a, b);
  // The stretch is recorded above even though the side keeps its border, so a stroke repeating
  // known borders still counts as explained.
  if (covered && !replace) return;
  result.assignments.push_back({cell, offer.side, d, cover, replace});
}

// The recorded stretches reach from the stroke's one end to the other, with gaps of at most
// the halo.
bool is_explained(const StrokedCompositeBorderSegment& s, std::vector<std::pair<float, float>> intervals,
                  float halo) {
  if (intervals.empty()) return false;
  // Sorting lets one pass merge overlapping stretches, such as those from the two cells on either
  // side of a shared edge.
  std::sort(intervals.begin(), intervals.end());
  float reached = s.low;
  for (const auto& [a, b] : intervals) {
    if (b <= reached) continue;
    // With a halo of 3, stretches 0 to 98 and 101 to 200 explain a stroke from 0 to 200, while a
    // second stretch starting at 102 leaves a gap and fails.
    if (a > reached + halo) return false;
    reached = std::max(reached, b);
    if (reached >= s.high - halo) break;
  }
  return reached >= s.high - halo;
}

// Matches every stroke against every valid box and reads the borders without changing them, so all
// strokes of a path are judged against the same state. One unexplained stroke rejects the path for
// this set of boxes.
std::optional<PassResult> explain_strokes(const std::vector<StrokedCompositeBorderSegment>& segments,
                                          const std::vector<Rect>& boxes,
                                          const std::vector<CellBorderInfo>& borders, const StrokePaint& stroke) {
  PassResult result;
  for (const StrokedCompositeBorderSegment& s : segments) {
    std::vector<std::pair<float, float>> intervals;
    // Boxes and borders are paired by index, and the loop stops at the shorter list.
    for (std::size_t i = 0; i < boxes.size() && i < borders.size(); ++i) {
      const Rect& b = boxes[i];
      if (!b.valid()) continue;
      const CellBorderInfo& r = borders[i];
      if (s.horizontal) {
        // A stroke on an edge shared by two cells is offered to the bottom of the upper one and
        // the top of the lower one, so both can record it.
        offer_side(s, {r.top, &CellBorderInfo::top, b.top, b.left, b.right}, i, stroke, intervals, result);
        offer_side(s, {r.bottom, &CellBorderInfo::bottom, b.bottom, b.left, b.right}, i, stroke, intervals, result);
      } else {
        offer_side(s, {r.left, &CellBorderInfo::left, b.left, b.top, b.bottom}, i, stroke, intervals, result);
        offer_side(s, {r.right, &CellBorderInfo::right, b.right, b.top, b.bottom}, i, stroke, intervals, result);
      }
    }
    if (!is_explained(s, std::move(intervals), stroke.halo)) return std::nullopt;
  }
  return result;
}

void apply_assignments(const PassResult& pass, std::vector<CellBorderInfo>& borders, const StrokePaint& stroke) {
  for (const StrokedCompositeBorderAssignment& a : pass.assignments) {
    if (a.cell_index >= borders.size()) continue;
    BorderInfo& side = borders[a.cell_index].*a.side;
    // When two strokes are assigned to the same empty side, the first one is kept. Among replacing
    // assignments the last one wins.
    if (side.style != CellBorderStyle::kNone && !a.replace) continue;
    side = {stroke.width, stroke.color, CellBorderStyle::kSingle, a.distance, a.coverage};
  }
}

// Applies the path's sides when its strokes are all explained; false leaves everything as it was.
bool apply_composite_path(TableObject& table, const std::vector<Rect>& cells, const PathObject& path) {
  if (!has_composite_paint(path)) return false;
  // A zero width stroke is treated as 0.5 wide, with a halo of 2.75 and a straightness tolerance
  // of 0.25. Width 1 gives 3 and 0.5.
  const float wp = std::max(path.stroke_width, 0.5f);
  const StrokePaint stroke{wp, path.stroke_color, wp * 0.5f + 2.5f};
  const auto segments = axis_strokes(path, std::min(wp * 0.5f, 0.5f));
  if (!segments || !has_both_orientations(*segments)) return false;
  // The path may reach past the table by no more than the halo, so larger drawings that merely
  // cross the table are left out.
  if (!table_borders::box_inside(path.bbox, table_borders::grown_box(table.rect, stroke.halo))) return false;
  std::optional<PassResult> grid;
  if (!table.merged_rects.empty()) {
    grid = explain_strokes(*segments, table.merged_rects, table.col_borders, stroke);
    // Where merged rects exist they decide: failing on them rejects the path, even if the logical
    // cells would explain it.
    if (!grid) return false;
  }
  std::optional<PassResult> logical;
  if (!cells.empty()) logical = explain_strokes(*segments, cells, table.row_borders, stroke);
  if (!grid && !logical) return false;
  // Writing starts only after both passes are done, so neither a rejection nor the other pass sees
  // half-applied borders. A failed logical pass just leaves row_borders alone.
  if (grid) apply_assignments(*grid, table.col_borders, stroke);
  if (logical) apply_assignments(*logical, table.row_borders, stroke);
  return true;
}

bool boxes_overlap(const Rect& a, const Rect& b) {
  // Valid boxes must share an area; a common edge does not count. Otherwise touching is enough, so
  // that a box without area can still meet a cell.
  if (a.valid() && b.valid()) return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool contains_box(const Rect& outer, const Rect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// A fill over a cell in that cell's background colour (white where the cell has none).
bool repeats_cell_background(const TableObject& table, const PathObject& path) {
  constexpr Color kWhite{255, 255, 255, 255};
  // A fill around the whole table is not a cell's background, whatever its colour.
  if (contains_box(path.bbox, table.rect)) return false;
  for (std::size_t k = 0; k < table.table_cells.size(); ++k) {
    if (!boxes_overlap(path.bbox, table.table_cells[k].second)) continue;
    const Color& background = k < table.cell_colors.size() ? table.cell_colors[k] : kWhite;
    // One overlapped cell with a similar background is enough, even if the fill also lies over
    // cells of other colours.
    if (table_borders::similar_to_background(path.fill_color, background)) return true;
  }
  return false;
}

}  // namespace

void TableParser::match_stroked_composite_table_borders(TableObject& table, std::vector<PathObject>& paths,
                                                        const utils::PathConsumedSink& callback) {
  // Gives each cell and merged rect a border record, since matching skips boxes that have none.
  // Existing records are kept.
  table.row_borders.resize(table.table_cells.size());
  table.col_borders.resize(table.merged_rects.size());
  const std::vector<Rect> cells = table_borders::cell_boxes(table);
  std::vector<bool> consumed(paths.size(), false);
  // Paths are taken in order and each sees the borders left by the earlier ones, so a line drawn
  // twice can be consumed as a repeat.
  for (std::size_t i = 0; i < paths.size(); ++i) consumed[i] = apply_composite_path(table, cells, paths[i]);
  utils::remove_consumed_paths(paths, consumed, base::PathConsumptionReason::kTableBorder, callback);
}

void TableParser::match_table_cell_background(const TableObject& table, std::vector<PathObject>& paths,
                                              const utils::PathConsumedSink& callback) {
  // Without cells there is no background to compare with, so all paths stay.
  if (table.table_cells.empty()) return;
  std::vector<bool> background(paths.size(), false);
  for (std::size_t i = 0; i < paths.size(); ++i) background[i] = repeats_cell_background(table, paths[i]);
  utils::remove_consumed_paths(paths, background, base::PathConsumptionReason::kTableBackground, callback);
}

}  // namespace morvent::core
