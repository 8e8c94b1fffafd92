// Cell borders from thin filled rectangles ("bands") around and inside a table; bands lying on
// cell text are left alone unless they belong to a ruled outer frame.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "analysis/geometry/segment_tests.h"
#include "analysis/tables/border_paths.h"
#include "analysis/tables/table_parser.h"

namespace morvent::core {
namespace {

using nimbel::common::BorderInfo;
using nimbel::common::CellBorderInfo;
using nimbel::common::CellBorderStyle;
using nimbel::common::Color;
using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using nimbel::common::TableObject;
using table_borders::border_colors_match;

// kSquare marks a small piece too compact to have a direction. Such pieces set no border and are
// consumed only where they join consumed bands.
enum class Orientation { kHorizontal, kVertical, kSquare };

// A filled rectangle read as a line. For square pieces cross, low and high stay 0, so code using
// them must skip those pieces first.
struct FilledBorderBand {
  // Index into the caller's path list, not into the bands, so it still holds after bands have been
  // erased.
  std::size_t path = 0;
  Orientation orientation = Orientation::kHorizontal;
  float cross = 0.0f;  // centre y of a horizontal band, centre x of a vertical one
  float low = 0.0f;    // along range
  float high = 0.0f;
  float thickness = 0.0f;
  Rect box;
  Color color;
  // Keeps the band from proving a frame, and drops it later unless it belongs to one.
  bool on_text = false;
  uint32_t outer = 0;  // outer edges the band helps to cover
};

// Single bits, so one value can hold several edges and the frame test can count them.
constexpr uint32_t kTopEdge = 1;
constexpr uint32_t kBottomEdge = 2;
constexpr uint32_t kLeftEdge = 4;
constexpr uint32_t kRightEdge = 8;

// One move-to, at most one close, the rest line-tos: 4 to 6 commands.
bool is_plain_rectangle_outline(const PathObject& path) {
  constexpr std::size_t kMinCommands = 4;
  constexpr std::size_t kMaxCommands = 6;
  if (path.commands.size() < kMinCommands || path.commands.size() > kMaxCommands) return false;
  int moves = 0;
  int closes = 0;
  for (const auto& command : path.commands) {
    if (command.type == ShapeType::kMoveTo) {
      ++moves;
    } else if (command.type == ShapeType::kClose) {
      ++closes;
    } else if (command.type != ShapeType::kLineTo) {
      return false;
    }
  }
  return moves == 1 && closes <= 1;
}

bool is_band_paint(const PathObject& path) {
  return path.has_fill && !path.has_stroke && path.shape_type == ShapeType::kRectangle && path.bbox.valid() &&
         !path.is_advanced && !path.has_soft_mask && !path.has_composite_provenance && is_plain_rectangle_outline(path);
}

std::optional<FilledBorderBand> make_band(const PathObject& path, std::size_t index, const Rect& reach) {
  constexpr float kMaxThickness = 6.0f;
  constexpr float kElongation = 1.5f;
  if (!is_band_paint(path)) return std::nullopt;
  const Rect& box = path.bbox;
  const float w = box.width();
  const float h = box.height();
  FilledBorderBand band{index, Orientation::kSquare, 0, 0, 0, std::min(w, h), box, path.fill_color, false, 0};
  if (!std::isfinite(band.thickness) || band.thickness <= 0.0f || band.thickness > kMaxThickness) return std::nullopt;
  // A side ratio of 1.5 makes a direction: 3 by 2 is horizontal, 4 by 3 is square, and 8 by 6 is
  // rejected because it has no direction and is longer than 6.
  if (w >= kElongation * h) {
    band.orientation = Orientation::kHorizontal;
    band.cross = (box.top + box.bottom) / 2;
    band.low = box.left;
    band.high = box.right;
  } else if (h >= kElongation * w) {
    band.orientation = Orientation::kVertical;
    band.cross = (box.left + box.right) / 2;
    band.low = box.top;
    band.high = box.bottom;
  } else if (std::max(w, h) > kMaxThickness) {
    return std::nullopt;
  }
  if (!table_borders::box_inside(box, reach)) return std::nullopt;
  return band;
}

bool is_blank_code_point(uint32_t cp) { return cp == 0 || cp == 9 || cp == 32 || cp == 0xA0 || cp == 0x3000; }

// Some visible glyph of the cell texts lies on the band (a fifth of the smaller box).
bool lies_on_text(const Rect& band, const TableObject& table) {
  constexpr float kMinShare = 0.2f;
  const float band_area = band.width() * band.height();
  for (const auto& paragraphs : table.cell_texts) {
    for (const auto& paragraph : paragraphs) {
      for (const auto& line : paragraph.lines) {
        for (const auto& span : line.spans) {
          for (const auto& c : span.chars) {
            if (is_blank_code_point(c.code_point) || !c.box.valid()) continue;
            const float area = utils::get_rect_intersection_area(c.box, band);
            // Dividing by the smaller area lets a thin band count although it covers little of a
            // glyph: 10 of a band's 50 units on a glyph of 120 gives 0.2 and is a hit.
            if (area / std::min(c.box.width() * c.box.height(), band_area) >= kMinShare) return true;
          }
        }
      }
    }
  }
  return false;
}

// How much of an edge (coordinate c, range lo..hi) the bands on K's line cover, at least 3/4.
bool covers_edge(const FilledBorderBand& k, const std::vector<FilledBorderBand>& bands, float c, float lo, float hi,
                 bool count_text) {
  constexpr float kCrossSlack = 2.5f;
  constexpr float kSameLine = 0.75f;
  constexpr float kMinThicknessRatio = 0.65f;
  constexpr float kJoin = 0.75f;
  constexpr float kMinCover = 0.75f;
  // K must itself lie on the edge, within half its thickness plus 2.5, before the other bands are
  // looked at.
  if (std::fabs(k.cross - c) > k.thickness * 0.5f + kCrossSlack || lo >= hi) return false;
  std::vector<std::pair<float, float>> pieces;
  for (const FilledBorderBand& j : bands) {
    // Only bands that look like parts of the same line add up: same direction and similar colour,
    // centres within 0.75 of K's, and a thickness ratio of at least 0.65. Bands on text count only
    // when asked for.
    if ((j.on_text && !count_text) || j.orientation != k.orientation || !border_colors_match(j.color, k.color) ||
        std::fabs(j.cross - k.cross) > kSameLine || std::fabs(j.cross - c) > j.thickness * 0.5f + kCrossSlack ||
        std::min(j.thickness, k.thickness) / std::max(j.thickness, k.thickness) < kMinThicknessRatio) {
      continue;
    }
    const float a = std::max(j.low, lo);
    const float b = std::min(j.high, hi);
    // Stretches are cut to the edge's range, so parts of a band reaching beyond the table add
    // nothing.
    if (a < b) pieces.emplace_back(a, b);
  }
  if (pieces.empty()) return false;
  std::sort(pieces.begin(), pieces.end());
  float sum = 0.0f;
  float start = pieces.front().first;
  float reached = pieces.front().second;
  for (const auto& [a, b] : pieces) {
    // Gaps up to 0.75 are bridged and count as covered, and overlaps count once. On an edge from 0
    // to 100, pieces 0 to 40 and 40.5 to 80 form one run of 80, which passes with 0.8.
    if (a <= reached + kJoin) {
      reached = std::max(reached, b);
    } else {
      sum += reached - start;
      start = a;
      reached = b;
    }
  }
  // The last run is still open when the loop ends and has to be added here.
  sum += reached - start;
  return sum / (hi - lo) >= kMinCover;
}

// Marks the outer edges each band helps to cover; true when bands off the text cover at
// least three of the four edges (a ruled frame).
bool mark_outer_frame(std::vector<FilledBorderBand>& bands, const Rect& table) {
  uint32_t frame = 0;
  for (FilledBorderBand& k : bands) {
    if (k.orientation == Orientation::kSquare) continue;
    const bool horizontal = k.orientation == Orientation::kHorizontal;
    const float lo = horizontal ? table.left : table.top;
    const float hi = horizontal ? table.right : table.bottom;
    const std::array<std::pair<float, uint32_t>, 2> edges =
        horizontal ? std::array<std::pair<float, uint32_t>, 2>{{{table.top, kTopEdge}, {table.bottom, kBottomEdge}}}
                   : std::array<std::pair<float, uint32_t>, 2>{{{table.left, kLeftEdge}, {table.right, kRightEdge}}};
    for (const auto& [c, bit] : edges) {
      // Bands on text may earn an outer edge, but the frame itself must be proved without them.
      // Otherwise underlines or highlights near the edge could help to prove the frame that keeps
      // them.
      if (covers_edge(k, bands, c, lo, hi, true)) k.outer |= bit;
      if (!k.on_text && covers_edge(k, bands, c, lo, hi, false)) frame |= bit;
    }
  }
  constexpr int kFrameEdges = 3;
  // Top, left and right give 1 + 4 + 8 = 13, which has three bits set and makes a frame; two edges
  // do not.
  return std::popcount(frame) >= kFrameEdges;
}

// Shared by all steps that assign bands. It holds references, so the table rect and the consumed
// list must outlive it, and marks set for one cell are seen by all later steps.
struct BandContext {
  const Rect& table;
  bool frame;
  std::vector<bool>& consumed;
};

// The outer edge bit of a side coordinate, 0 for an inner side.
uint32_t outer_edge_of(float c, bool horizontal, const Rect& table) {
  constexpr float kOnEdge = 0.75f;
  if (horizontal) {
    if (std::fabs(c - table.top) <= kOnEdge) return kTopEdge;
    if (std::fabs(c - table.bottom) <= kOnEdge) return kBottomEdge;
    return 0;
  }
  if (std::fabs(c - table.left) <= kOnEdge) return kLeftEdge;
  if (std::fabs(c - table.right) <= kOnEdge) return kRightEdge;
  return 0;
}

void apply_band_to_side(const FilledBorderBand& k, BorderInfo& side, float c, float lo, float hi, BandContext& ctx) {
  constexpr float kFrameSlack = 2.5f;
  constexpr float kSlack = 1.25f;
  constexpr float kMinOverlap = 0.1f;
  constexpr float kMinShare = 0.5f;
  constexpr float kThicker = 0.25f;
  constexpr float kSameDistance = 0.001f;
  const float d = std::fabs(k.cross - c);
  const uint32_t edge = outer_edge_of(c, k.orientation == Orientation::kHorizontal, ctx.table);
  // The wider slack needs all three: an outer side, a proved frame and a band that helps cover
  // that very edge. For a band 1 thick the centre may then lie 3 away instead of 1.75.
  const float slack = edge != 0 && ctx.frame && (k.outer & edge) != 0 ? kFrameSlack : kSlack;
  const float length = k.high - k.low;
  if (d > k.thickness * 0.5f + slack || hi - lo <= 0.0f || length <= 0.0f) return;
  const float overlap = std::max(0.0f, std::min(hi, k.high) - std::max(lo, k.low));
  const float cover = overlap / (hi - lo);
  // Either half of the side or half of the band must match, and never less than a tenth of the
  // side. On a side from 0 to 100, a band from 10 to 40 passes with its whole length, while one
  // from 80 to 200 fails with 0.2 and 0.17.
  if (cover < kMinOverlap || (cover < kMinShare && overlap / length < kMinShare)) return;
  // A band wins a side that is empty, or by being more than 0.25 thicker, nearer, or equally near
  // with more coverage. Borders recorded by earlier matching compete on the same terms.
  if (side.style == CellBorderStyle::kNone || k.thickness > side.width + kThicker || side.distance > d ||
      (std::fabs(d - side.distance) < kSameDistance && cover > side.coverage)) {
    side = {k.thickness, k.color, CellBorderStyle::kSingle, d, cover};
    // The mark stays even if another band takes over this side later.
    ctx.consumed[k.path] = true;
  } else if (side.style == CellBorderStyle::kSingle && border_colors_match(side.color, k.color)) {
    ctx.consumed[k.path] = true;  // repeats a border already found
  }
}

// The background of the logical cell that overlaps `box` most, when any does.
std::optional<Color> overlapping_background(const TableObject& table, const Rect& box) {
  // Colours and cells are paired by index; cells beyond the shorter list are ignored.
  const std::size_t count = std::min(table.cell_colors.size(), table.table_cells.size());
  std::optional<Color> found;
  float best = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const float area = utils::get_rect_intersection_area(table.table_cells[i].second, box);
    // On equal overlap the earlier cell wins. With no overlap at all the result stays empty, and
    // the background test is then skipped.
    if (area > best) {
      best = area;
      found = table.cell_colors[i];
    }
  }
  return found;
}

void apply_bands_to_cell(const std::vector<FilledBorderBand>& bands, const Rect& box, CellBorderInfo& record,
                         const std::optional<Color>& background, BandContext& ctx) {
  constexpr float kMaxShareOfCell = 0.25f;
  constexpr float kMinLimit = 3.0f;
  for (const FilledBorderBand& k : bands) {
    if (k.orientation == Orientation::kSquare) continue;
    // A band in the cell's own background colour draws no visible line there. It is skipped for
    // this box only and may still border a neighbour with another background.
    if (background && table_borders::similar_to_background(k.color, *background)) continue;
    const bool horizontal = k.orientation == Orientation::kHorizontal;
    const float extent = horizontal ? box.height() : box.width();
    // Keeps a filled strip from counting as a border of a small cell: the limit is 3 at height 8
    // and 5 at height 20, so a band 4 thick passes only in the second.
    if (k.thickness > std::max(kMaxShareOfCell * extent, kMinLimit)) continue;
    if (horizontal) {
      apply_band_to_side(k, record.top, box.top, box.left, box.right, ctx);
      apply_band_to_side(k, record.bottom, box.bottom, box.left, box.right, ctx);
    } else {
      apply_band_to_side(k, record.left, box.left, box.top, box.bottom, ctx);
      apply_band_to_side(k, record.right, box.right, box.top, box.bottom, ctx);
    }
  }
}

void apply_bands_to_boxes(const TableObject& table, const std::vector<Rect>& boxes,
                          std::vector<CellBorderInfo>& borders, const std::vector<FilledBorderBand>& bands,
                          BandContext& ctx) {
  // Keeps the records already found and adds empty ones where needed, so each box has a record at
  // its own index.
  borders.resize(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!boxes[i].valid()) continue;
    // The background comes from the logical cells even when the boxes are merged rects, which have
    // no colour list of their own here.
    apply_bands_to_cell(bands, boxes[i], borders[i], overlapping_background(table, boxes[i]), ctx);
  }
}

// The piece lies at one of B's edges, within `reach` of it.
bool piece_touches(const Rect& piece, const Rect& b, float reach) {
  const float cx = (piece.left + piece.right) / 2;
  const float cy = (piece.top + piece.bottom) / 2;
  // The piece's extent must meet the box's range along the edge, while its centre must be near the
  // edge itself. Without the first test, a piece level with the edge but far to the side would
  // pass.
  const bool on_row = piece.left <= b.right + reach && piece.right >= b.left - reach &&
                      (std::fabs(cy - b.top) <= reach || std::fabs(cy - b.bottom) <= reach);
  const bool on_column = piece.top <= b.bottom + reach && piece.bottom >= b.top - reach &&
                         (std::fabs(cx - b.left) <= reach || std::fabs(cx - b.right) <= reach);
  return on_row || on_column;
}

bool piece_at_table(const FilledBorderBand& piece, const TableObject& table, bool frame) {
  constexpr float kReach = 1.25f;
  constexpr float kFrameReach = 2.5f;
  // The centre may be off the edge by half the piece's longer side plus the slack: a 3 by 2 piece
  // gets 1.5 + 1.25 = 2.75, or 4 at the table's own edge when there is a frame.
  const float half = std::max(piece.box.width(), piece.box.height()) / 2;
  const auto touches = [&](const Rect& b) { return piece_touches(piece.box, b, half + kReach); };
  if (std::any_of(table.table_cells.begin(), table.table_cells.end(),
                  [&](const auto& cell) { return touches(cell.second); })) {
    return true;
  }
  if (std::any_of(table.merged_rects.begin(), table.merged_rects.end(), touches)) return true;
  return frame && piece_touches(piece.box, table.rect, half + kFrameReach);
}

bool boxes_touch(const Rect& a, const Rect& b) {
  constexpr float kSlack = 0.75f;
  // Boxes up to 0.75 apart in either direction still count as touching, which bridges small seams
  // between a corner piece and its band.
  return a.right + kSlack >= b.left && b.right + kSlack >= a.left && a.bottom + kSlack >= b.top &&
         b.bottom + kSlack >= a.top;
}

// Square pieces at crossings of consumed bands go with them, also through chains of pieces.
void consume_crossing_pieces(const std::vector<FilledBorderBand>& bands, const TableObject& table, BandContext& ctx) {
  bool changed = true;
  // Each further pass requires a newly consumed piece, so the loop ends. Repeating lets a piece
  // that touches only another piece follow once that one is consumed, whatever their order in the
  // list.
  while (changed) {
    changed = false;
    for (const FilledBorderBand& piece : bands) {
      if (piece.orientation != Orientation::kSquare || ctx.consumed[piece.path]) continue;
      if (!piece_at_table(piece, table, ctx.frame)) continue;
      const bool joined = std::any_of(bands.begin(), bands.end(), [&](const FilledBorderBand& band) {
        // The list holds square pieces as well as bands, so a consumed piece can pass consumption
        // on. The similar colour keeps unrelated marks out of the chain.
        return ctx.consumed[band.path] && border_colors_match(band.color, piece.color) &&
               boxes_touch(band.box, piece.box);
      });
      if (joined) {
        ctx.consumed[piece.path] = true;
        changed = true;
      }
    }
  }
}

std::vector<FilledBorderBand> collect_bands(const TableObject& table, const std::vector<PathObject>& paths) {
  constexpr float kReachMargin = 7.0f;
  // The margin lets bands lie a little outside the table rect, as frame lines drawn around it do,
  // while leaving out lines elsewhere on the page.
  const Rect reach = table_borders::grown_box(table.rect, kReachMargin);
  std::vector<FilledBorderBand> bands;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    std::optional<FilledBorderBand> band = make_band(paths[i], i, reach);
    if (!band) continue;
    band->on_text = lies_on_text(band->box, table);
    bands.push_back(*band);
  }
  return bands;
}

}  // namespace

void TableParser::match_filled_table_cell_borders(TableObject& table, std::vector<PathObject>& paths,
                                                  const utils::PathConsumedSink& callback) {
  std::vector<FilledBorderBand> bands = collect_bands(table, paths);
  if (bands.empty()) return;
  // Must run before the bands on text are dropped, since it sets the outer bits that decide which
  // of them stay.
  const bool frame = mark_outer_frame(bands, table.rect);
  // On a framed table, a band on text is kept if it helps to cover an outer edge. Without a frame
  // every band on text goes, and its path stays in the list.
  std::erase_if(bands, [&](const FilledBorderBand& k) { return k.on_text && !(frame && k.outer != 0); });
  if (bands.empty()) return;
  std::vector<bool> consumed(paths.size(), false);
  BandContext ctx{table.rect, frame, consumed};
  apply_bands_to_boxes(table, table_borders::cell_boxes(table), table.row_borders, bands, ctx);
  // The same bands are applied again to the merged rects, even those already consumed by cells, so
  // both border lists are filled.
  apply_bands_to_boxes(table, table.merged_rects, table.col_borders, bands, ctx);
  // Has to come after both passes, because pieces follow bands that are already marked as
  // consumed.
  consume_crossing_pieces(bands, table, ctx);
  utils::remove_consumed_paths(paths, consumed, base::PathConsumptionReason::kTableBorder, callback);
}

}  // namespace morvent::core
