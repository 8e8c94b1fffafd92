/*
 * Decides from the position of text boxes whether a cell covering several columns of one row is
 * really several cells, and replaces it if so. Row bottoms and column rights form a grid, the gap
 * boxes are dropped into it by their centres, each column gets the alignment its text shares, and
 * each inner boundary is confirmed by counting rows. SplitFrame carries these results and has to
 * be filled in that order, because each step reads the earlier ones. The table stays untouched
 * until a cell has been split.
 */
#include "analysis/tables/stream_span_split.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "analysis/tables/stream_grid_types.h"

namespace veltable::detail {
namespace {

using nimbel::common::CellPosition;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// Rows and column boundaries of the split need evidence in at least this many rows.
constexpr int kMinEvidenceRows = 3;

struct VisualCellEvidence {
  // Union of the boxes whose centre falls in this slot; an invalid rect marks a slot without text.
  Rect rect;
  bool crosses = false;
};

struct StreamColumnAnchorProfile {
  int32_t anchor = 0;  // 0 left, 1 centre, 2 right
  float position = 0.0f;
  float tolerance = 0.0f;
  int32_t support = 0;
};

float anchor_value(const Rect& r, int32_t anchor) {
  if (anchor == 0) return r.left;
  return anchor == 1 ? (r.left + r.right) * 0.5f : r.right;
}

// A value beyond the last edge lands in the last slot, so a box hanging over the table's end still
// counts. The edges must not be empty, or size() - 1 wraps around.
std::size_t first_not_below(const std::vector<float>& edges, float value) {
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (edges[i] >= value) return i;
  }
  return edges.size() - 1;
}

std::vector<float> column_rights(const TableObject& table) {
  std::vector<float> rights;
  float sum = 0.0f;
  for (int32_t c = 0; c < table.cols; ++c) {
    sum += static_cast<float>(table.width_of_cols[static_cast<std::size_t>(c)]);
    rights.push_back(sum);
  }
  // The summed widths can miss the table's real width, so the last edge is replaced by it: widths
  // 10, 20 and 30 in a table 60.4 wide give 10, 30 and 60.4.
  rights.back() = table.rect.width();
  return rights;
}

struct Evidence {
  std::size_t rows = 0;
  std::size_t cols = 0;
  std::vector<VisualCellEvidence> slots;  // row-major
  std::vector<bool> crossing;             // row-major over rows x (cols - 1)
  std::vector<float> heights;

  VisualCellEvidence& at(std::size_t r, std::size_t c) { return slots[r * cols + c]; }
  const VisualCellEvidence& at(std::size_t r, std::size_t c) const { return slots[r * cols + c]; }
  bool crossed(std::size_t r, std::size_t k) const { return crossing[r * (cols - 1) + k]; }
};

Evidence gather(const std::vector<Rect>& gap_boxes, const std::vector<float>& bottoms, const std::vector<float>& rights) {
  Evidence e{bottoms.size(), rights.size(), std::vector<VisualCellEvidence>(bottoms.size() * rights.size()),
             std::vector<bool>(bottoms.size() * (rights.size() - 1), false), {}};
  for (const Rect& v : gap_boxes) {
    if (!v.valid()) continue;
    const std::size_t r = first_not_below(bottoms, (v.top + v.bottom) * 0.5f);
    const std::size_t c = first_not_below(rights, (v.left + v.right) * 0.5f);
    VisualCellEvidence& slot = e.at(r, c);
    if (slot.rect.valid()) {
      slot.rect.union_rect(v, false);
    } else {
      slot.rect = v;
    }
    e.heights.push_back(v.height());
    for (std::size_t k = 0; k + 1 < rights.size(); ++k) {
      // A box must reach more than one point past the boundary on both sides. With the boundary at
      // 100, a box from 98 to 102 crosses and one from 90 to 101 does not. The crossing is stored
      // per row and boundary as well as on the slot, since a wide box is filed under its centre
      // column alone.
      if (v.left < rights[k] - 1.0f && rights[k] + 1.0f < v.right) {
        e.crossing[r * (rights.size() - 1) + k] = true;
        slot.crosses = true;
      }
    }
  }
  return e;
}

StreamColumnAnchorProfile profile_of(const Evidence& e, std::size_t c, float width, float tol0) {
  StreamColumnAnchorProfile best;
  // The tolerance is 8 % of the column width, held between 2 and 8 points and then capped by tol0.
  // With tol0 at 6, a 50-point column gets 4 and a 200-point column gets 6.
  best.tolerance = std::min(std::max(std::min(0.08f * width, 8.0f), 2.0f), tol0);
  float best_deviation = 0.0f;
  for (int32_t anchor = 0; anchor < 3; ++anchor) {
    std::vector<float> values;
    for (std::size_t r = 0; r < e.rows; ++r) {
      if (e.at(r, c).rect.valid()) values.push_back(anchor_value(e.at(r, c).rect, anchor));
    }
    if (values.empty()) continue;
    const float m = upper_median(values);
    int32_t count = 0;
    float distance = 0.0f;
    for (const float v : values) {
      if (std::fabs(v - m) > best.tolerance) continue;
      ++count;
      distance += std::fabs(v - m);
    }
    const float deviation = count > 0 ? distance / static_cast<float>(count) : 0.0f;
    // More supporting rows win; on equal support the smaller mean distance wins, and a full tie
    // keeps the earlier anchor, so left goes before centre and centre before right.
    if (count > best.support || (count == best.support && deviation < best_deviation)) {
      best.anchor = anchor;
      best.position = m;
      best.support = count;
      best_deviation = deviation;
    }
  }
  return best;
}

struct SplitFrame {
  Evidence evidence;
  std::vector<float> rights;
  std::vector<StreamColumnAnchorProfile> profiles;
  std::vector<bool> confirmed;  // per internal boundary
  int min_rows = kMinEvidenceRows;
  float min_gap = 1.5f;

  bool fits(std::size_t r, std::size_t c) const {
    const VisualCellEvidence& slot = evidence.at(r, c);
    const StreamColumnAnchorProfile& p = profiles[c];
    return slot.rect.valid() && !slot.crosses && p.support >= min_rows &&
           std::fabs(anchor_value(slot.rect, p.anchor) - p.position) <= p.tolerance;
  }
  // Reads both rects without checking them, so callers first make sure that both slots fit.
  bool gap_open(std::size_t r, std::size_t k) const {
    return evidence.at(r, k + 1).rect.left - evidence.at(r, k).rect.right >= min_gap;
  }
  bool supports(std::size_t r, std::size_t k) const {
    return fits(r, k) && fits(r, k + 1) && !evidence.crossed(r, k) &&
           evidence.at(r, k).rect.right <= rights[k] + 1.0f && evidence.at(r, k + 1).rect.left >= rights[k] - 1.0f &&
           gap_open(r, k);
  }
};

bool splits(const SplitFrame& f, const CellPosition& p) {
  const auto r = static_cast<std::size_t>(p.start_row - 1);
  for (int32_t c = p.start_col; c <= p.end_col; ++c) {
    if (!f.fits(r, static_cast<std::size_t>(c - 1))) return false;
  }
  // Boundary k lies between the 0-based columns k and k + 1, so a cell over columns 2 to 4 checks
  // boundaries 1 and 2.
  for (int32_t k = p.start_col - 1; k <= p.end_col - 2; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    // The crossing test is still needed after fits(), which looks at a slot's own box: a box
    // centred outside this span can run across the boundary too.
    if (!f.confirmed[kk] || f.evidence.crossed(r, kk) || !f.gap_open(r, kk)) return false;
  }
  return true;
}

std::vector<std::pair<CellPosition, Rect>> split_cells(const TableObject& table, const SplitFrame& f, bool& changed) {
  std::vector<std::pair<CellPosition, Rect>> cells;
  for (const auto& [p, box] : table.table_cells) {
    // These range checks also protect splits(), which turns the 1-based positions into indexes
    // without testing them.
    const bool candidate = p.start_row == p.end_row && p.start_row >= 1 && p.start_row <= table.rows &&
                           p.start_col >= 1 && p.start_col < p.end_col && p.end_col <= table.cols;
    if (!candidate || !splits(f, p)) {
      cells.emplace_back(p, box);
      continue;
    }
    changed = true;
    for (int32_t c = p.start_col; c <= p.end_col; ++c) {
      const float left = c == 1 ? 0.0f : f.rights[static_cast<std::size_t>(c - 2)];
      cells.push_back({{p.start_row, p.start_row, c, c}, {left, box.top, f.rights[static_cast<std::size_t>(c - 1)], box.bottom}});
    }
  }
  return cells;
}

}  // namespace

std::optional<std::vector<float>> source_stream_row_bottoms(const TableObject& table) {
  constexpr float kMinStep = 0.001f;
  if (!table.rect.valid() || table.rows <= 0 || table.table_cells.empty()) return std::nullopt;
  const float height = table.rect.height();
  const auto rows = static_cast<std::size_t>(table.rows);
  std::vector<std::vector<float>> samples(rows);
  samples[rows - 1].push_back(height);
  for (const auto& [p, box] : table.table_cells) {
    if (!box.valid() || p.start_row < 1 || p.start_row > p.end_row || p.end_row > table.rows) return std::nullopt;
    // A cell's top is a sample for the bottom of the row above it. A cell over rows 2 and 3 adds
    // its top to samples[0] and its bottom to samples[2].
    if (p.start_row > 1) samples[static_cast<std::size_t>(p.start_row - 2)].push_back(box.top);
    samples[static_cast<std::size_t>(p.end_row - 1)].push_back(box.bottom);
  }
  std::vector<float> bottoms;
  float previous = 0.0f;
  for (std::size_t i = 0; i < rows; ++i) {
    if (samples[i].empty()) return std::nullopt;
    const float bottom = i + 1 == rows ? height : upper_median(samples[i]);
    // Bottoms must rise by more than kMinStep, because first_not_below picks the first edge that
    // reaches a value and relies on ascending order.
    if (!std::isfinite(bottom) || bottom <= previous + kMinStep || bottom > height + kMinStep) return std::nullopt;
    bottoms.push_back(bottom);
    previous = bottom;
  }
  return bottoms;
}

void split_source_spanning_stream_cells(TableObject& table, const std::vector<Rect>& gap_boxes) {
  // column_rights reads one width for each column, and with fewer than two columns there is no
  // inner boundary to confirm.
  if (table.cols < 2 || table.width_of_cols.size() < static_cast<std::size_t>(table.cols)) return;
  const std::optional<std::vector<float>> bottoms = source_stream_row_bottoms(table);
  if (!bottoms) return;
  SplitFrame f;
  f.rights = column_rights(table);
  f.evidence = gather(gap_boxes, *bottoms, f.rights);
  if (f.evidence.heights.empty()) return;
  std::size_t rows_with_evidence = 0;
  for (std::size_t r = 0; r < f.evidence.rows; ++r) {
    bool any = false;
    for (std::size_t c = 0; c < f.evidence.cols; ++c) any = any || f.evidence.at(r, c).rect.valid();
    rows_with_evidence += any ? 1 : 0;
  }
  // The 30 % share takes over from the fixed minimum above ten rows: 12 rows with evidence need
  // ceil(3.6) = 4.
  f.min_rows = std::max(kMinEvidenceRows, static_cast<int>(std::ceil(0.3 * static_cast<double>(rows_with_evidence))));
  if (static_cast<int>(rows_with_evidence) < f.min_rows) return;
  // Limits scale with the median text height: a height of 12 gives a tolerance cap of 7.2 and a
  // minimum gap of 3.
  const float h = std::max(1.0f, upper_median(f.evidence.heights));
  const float tol0 = std::max(0.6f * h, 1.5f);
  f.min_gap = std::max(0.25f * h, 1.5f);
  for (std::size_t c = 0; c < f.evidence.cols; ++c) {
    f.profiles.push_back(profile_of(f.evidence, c, f.rights[c] - (c == 0 ? 0.0f : f.rights[c - 1]), tol0));
  }
  for (std::size_t k = 0; k + 1 < f.evidence.cols; ++k) {
    int support = 0;
    for (std::size_t r = 0; r < f.evidence.rows; ++r) support += f.supports(r, k) ? 1 : 0;
    f.confirmed.push_back(support >= f.min_rows);
  }
  bool changed = false;
  std::vector<std::pair<CellPosition, Rect>> cells = split_cells(table, f, changed);
  if (!changed) return;
  // Split cells were inserted where their source cell stood, so the whole list is put back into
  // row and column order.
  std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
    if (a.first.start_row != b.first.start_row) return a.first.start_row < b.first.start_row;
    return a.first.start_col < b.first.start_col;
  });
  table.table_cells = std::move(cells);
}

}  // namespace veltable::detail
