/*
 * Rebuilds a table whose cells may overlap or leave gaps as a clean tiling of the visual grid. The
 * physical grid is measured into slots, each cell lists the slots it claims, and a matching gives
 * as many cells as it can one slot each. Remaining slots then go to the best scoring claimant, and
 * texts of cells left without a slot join another cell. Only after that is the placement started
 * and filled with rectangles cut from the owned slots. SlotOwnership carries the state between
 * these steps, so their order matters.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "writers/spreadsheet/xlsx_visual_boundaries.h"
#include "writers/spreadsheet/xlsx_visual_table_grid.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::Rect;
using nimbel::common::TableObject;

// Stands for an unowned slot, an unmatched cell, a hole without a cell and a slot not yet visited.
// Real indices start at 0, so it can't collide with one.
constexpr int kNone = -1;

// The table's physical grid measured and mapped onto the visual boundaries.
struct SlotGrid {
  int rows = 0;
  int cols = 0;
  // Both maps are indexed by grid line, so the slots of column c lie between entries c and c + 1.
  std::vector<int> col_map;
  std::vector<int> row_map;
  std::vector<Rect> slot_rects;

  // Slots are numbered row by row: with 4 columns, row 2 and column 1 give 2 * 4 + 1 = 9. The size
  // limit checked in measure_grid keeps the product within int.
  int slot(int r, int c) const { return r * cols + c; }
  int slot_count() const { return rows * cols; }
};

// Which cells may own which slots, and who owns what.
struct SlotOwnership {
  std::vector<std::vector<int>> cell_slots;  // candidates of each cell, best score first
  std::vector<std::vector<int>> slot_cells;  // candidates of each slot, cell index order
  // A cell can own many slots here while matched keeps a single one, which later decides where its
  // texts go.
  std::vector<int> slot_owner;
  std::vector<int> matched;                // the cell's matched slot
  std::vector<std::vector<int>> attached;  // cells whose texts follow the owner's
};

bool has_texts(const TableObject& table, int cell) {
  // The text list may be shorter than the cell list; cells past its end count as having no texts.
  return static_cast<std::size_t>(cell) < table.cell_texts.size() &&
         !table.cell_texts[static_cast<std::size_t>(cell)].empty();
}

const Rect& cell_rect(const TableObject& table, int cell) {
  return table.table_cells[static_cast<std::size_t>(cell)].second;
}

std::optional<SlotGrid> measure_grid(const TableObject& table,
                                     const std::vector<float>& x_boundaries,
                                     const std::vector<float>& y_boundaries) {
  if (table.rows <= 0 || table.cols <= 0 || table.table_cells.empty() ||
      table.rows > VisualTableGrids::kMaxMatchingSlots / table.cols) {
    return std::nullopt;
  }
  SlotGrid grid{table.rows, table.cols, {}, {}, {}};
  std::vector<float> xs;
  std::vector<float> ys;
  if (!VisualBoundaries::collect_table_grid_coordinates(table, xs, ys) ||
      !VisualTableGrids::make_monotonic_visual_boundary_map(xs, x_boundaries, grid.col_map) ||
      !VisualTableGrids::make_monotonic_visual_boundary_map(ys, y_boundaries, grid.row_map)) {
    return std::nullopt;
  }
  // The merged rectangles can be read by slot number only when there is one for each slot.
  // Otherwise, and for a single invalid entry, the slot is the rectangle between its neighbouring
  // grid lines.
  const bool corner_pairs =
      table.merged_rects.size() == static_cast<std::size_t>(grid.slot_count());
  grid.slot_rects.reserve(static_cast<std::size_t>(grid.slot_count()));
  for (int r = 0; r < grid.rows; ++r) {
    for (int c = 0; c < grid.cols; ++c) {
      const std::size_t s = static_cast<std::size_t>(grid.slot(r, c));
      if (corner_pairs && table.merged_rects[s].valid()) {
        grid.slot_rects.push_back(table.merged_rects[s]);
      } else {
        grid.slot_rects.push_back({xs[static_cast<std::size_t>(c)], ys[static_cast<std::size_t>(r)],
                                   xs[static_cast<std::size_t>(c) + 1],
                                   ys[static_cast<std::size_t>(r) + 1]});
      }
    }
  }
  return grid;
}

// Candidate lists of cells with valid positions; none when they hold too many entries.
std::optional<SlotOwnership> candidate_slots(const TableObject& table, const SlotGrid& grid) {
  const std::size_t cells = table.table_cells.size();
  SlotOwnership own{std::vector<std::vector<int>>(cells),
                    std::vector<std::vector<int>>(static_cast<std::size_t>(grid.slot_count())),
                    std::vector<int>(static_cast<std::size_t>(grid.slot_count()), kNone),
                    std::vector<int>(cells, kNone), std::vector<std::vector<int>>(cells)};
  std::size_t entries = 0;
  for (std::size_t i = 0; i < cells; ++i) {
    const nimbel::common::CellPosition& p = table.table_cells[i].first;
    // A cell with an invalid position keeps an empty candidate list. It takes no part in the
    // matching, but its texts can still be placed through the nearest slot.
    if (!VisualTableGrids::has_valid_cell_position(p, grid.rows, grid.cols)) continue;
    // The area is added before the lists grow, so a table of many wide overlapping cells is turned
    // down before it fills memory.
    entries += static_cast<std::size_t>(p.end_row - p.start_row + 1) *
               static_cast<std::size_t>(p.end_col - p.start_col + 1);
    if (entries > VisualTableGrids::kMaxCandidateEntries) return std::nullopt;
    for (int r = p.start_row - 1; r < p.end_row; ++r) {
      for (int c = p.start_col - 1; c < p.end_col; ++c) {
        own.slot_cells[static_cast<std::size_t>(grid.slot(r, c))].push_back(static_cast<int>(i));
        own.cell_slots[i].push_back(grid.slot(r, c));
      }
    }
  }
  for (std::size_t i = 0; i < cells; ++i) {
    const Rect& rect = table.table_cells[i].second;
    std::vector<std::pair<float, int>> scored;
    for (const int s : own.cell_slots[i]) {
      scored.push_back({VisualTableGrids::visual_table_slot_owner_score(
                            rect, grid.slot_rects[static_cast<std::size_t>(s)]),
                        s});
    }
    // Equal scores keep the row by row order in which the slots were listed, so the result is
    // repeatable.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Only the cell's own list is reordered; slot_cells stays in cell order, which settles ties
    // when free slots are given out.
    for (std::size_t k = 0; k < scored.size(); ++k) own.cell_slots[i][k] = scored[k].second;
  }
  return own;
}

// Cells with fewer candidates first; cells with texts before those without.
std::vector<int> matching_order(const TableObject& table, const SlotOwnership& own) {
  // Order sets priority, because a cell that once has a slot may be moved to another but never
  // loses its place in the matching. When two cells claim only the same slot, the one with texts
  // comes first and keeps it.
  std::vector<int> order(table.table_cells.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const std::size_t na = own.cell_slots[static_cast<std::size_t>(a)].size();
    const std::size_t nb = own.cell_slots[static_cast<std::size_t>(b)].size();
    if (na != nb) return na < nb;
    return has_texts(table, a) && !has_texts(table, b);
  });
  return order;
}

// Augmenting-path matching, each cell at most one slot. The search keeps its path on an
// explicit stack, so its depth costs heap, not call stack; every slot is visited at most once
// per cell, and all searches together visit at most kMaxMatchingVisits slots.
class SlotMatcher {
 public:
  explicit SlotMatcher(SlotOwnership& own) : own_(own), visited_(own.slot_owner.size(), kNone) {}

  // False when the visit budget ran out.
  bool match(const std::vector<int>& order) {
    for (const int cell : order) {
      // A cell that finds no slot doesn't stop the run; only an exhausted visit budget does.
      if (!place(cell)) return false;
    }
    return true;
  }

 private:
  struct Frame {
    int cell;
    std::size_t next;  // next candidate to try
    int via;           // the slot the cell below on the stack wants from this cell
  };

  bool place(int root) {
    // The root wants a slot for itself, so no slot is passed down from it and its via stays kNone.
    stack_.assign(1, {root, 0, kNone});
    while (!stack_.empty()) {
      // The reference is taken anew in each round because push_back may move the frames. The
      // candidate counter is advanced before a push, so a cell resumes with its next slot once the
      // frames above it are gone.
      Frame& frame = stack_.back();
      const std::vector<int>& slots = own_.cell_slots[static_cast<std::size_t>(frame.cell)];
      // This cell can't give up its slot, so the cell below it tries another candidate.
      if (frame.next == slots.size()) {
        stack_.pop_back();
        continue;
      }
      const int s = slots[frame.next++];
      // Marking slots with the root cell saves clearing the list between searches. It relies on
      // each cell being the root only once.
      if (visited_[static_cast<std::size_t>(s)] == root) continue;
      visited_[static_cast<std::size_t>(s)] = root;
      if (++visits_ > VisualTableGrids::kMaxMatchingVisits) return false;
      const int owner = own_.slot_owner[static_cast<std::size_t>(s)];
      if (owner == kNone) {
        augment(s);
        return true;
      }
      // The slot is taken, so its owner is asked to move elsewhere and leave s to the current
      // cell.
      stack_.push_back({owner, 0, s});
    }
    // Owners change only in augment, so a failed search leaves the earlier matches as they were.
    return true;  // no slot for this cell
  }

  // Hands each cell on the stack the slot it tried: the top one the free slot.
  void augment(int free_slot) {
    // Say cells A and B both claim slots 0 and 1, and A holds 0. B tries 0, which puts A on the
    // stack with via 0; A skips 0 as visited and finds 1 free. Walking down from the top, A takes
    // 1 and B takes 0.
    int take = free_slot;
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
      own_.slot_owner[static_cast<std::size_t>(take)] = it->cell;
      own_.matched[static_cast<std::size_t>(it->cell)] = take;
      take = it->via;
    }
  }

  SlotOwnership& own_;
  std::vector<int> visited_;  // the root cell of the search that last visited the slot
  std::vector<Frame> stack_;
  std::size_t visits_ = 0;
};

void give_free_slots(const TableObject& table, const SlotGrid& grid, SlotOwnership& own) {
  // A slot still free here has no unmatched claimant, since that cell's search would have taken
  // it. This step therefore only widens cells that already have a slot, and their matched slot
  // stays the same.
  for (std::size_t s = 0; s < own.slot_owner.size(); ++s) {
    if (own.slot_owner[s] != kNone) continue;
    float best = std::numeric_limits<float>::lowest();
    for (const int cell : own.slot_cells[s]) {
      const float score = VisualTableGrids::visual_table_slot_owner_score(cell_rect(table, cell),
                                                                          grid.slot_rects[s]);
      // The strict comparison lets the lowest cell index win a tie. A cell with an invalid
      // rectangle scores the lowest float and so never wins, and a slot without a winner stays a
      // hole.
      if (score > best) {
        best = score;
        own.slot_owner[s] = cell;
      }
    }
  }
}

// Among the slots (all when `slots` is null), the one whose centre is nearest the rectangle's.
int nearest_slot(const SlotGrid& grid, const Rect& rect, const std::vector<int>* slots) {
  // Stays kNone only for an empty list. Equal distances keep the slot met first.
  int best = kNone;
  float best_distance = 0.0f;
  const int count = slots ? static_cast<int>(slots->size()) : grid.slot_count();
  for (int k = 0; k < count; ++k) {
    const int s = slots ? (*slots)[static_cast<std::size_t>(k)] : k;
    const float distance =
        VisualTableGrids::centre_distance(grid.slot_rects[static_cast<std::size_t>(s)], rect);
    if (best == kNone || distance < best_distance) {
      best = s;
      best_distance = distance;
    }
  }
  return best;
}

// Cells with texts that own nothing take their first candidate (or nearest) slot when it is
// free, else their texts follow the slot owner's.
void attach_text_cells(const TableObject& table, const SlotGrid& grid, SlotOwnership& own) {
  // Ownership is read from the slots, so cells that were matched and cells that were widened both
  // count.
  std::vector<bool> owns(table.table_cells.size(), false);
  for (const int owner : own.slot_owner) {
    if (owner != kNone) owns[static_cast<std::size_t>(owner)] = true;
  }
  for (std::size_t i = 0; i < owns.size(); ++i) {
    if (owns[i] || !has_texts(table, static_cast<int>(i))) continue;
    // The front candidate is the best scored one. Without candidates the whole grid is searched,
    // and a measured grid has at least one slot, so the target is a valid index.
    const int target = own.cell_slots[i].empty()
                           ? nearest_slot(grid, table.table_cells[i].second, nullptr)
                           : own.cell_slots[i].front();
    int& owner = own.slot_owner[static_cast<std::size_t>(target)];
    if (owner == kNone) {
      owner = static_cast<int>(i);
      own.matched[i] = target;
    } else {
      // The cell being attached owns no slot, so nothing can be attached to it in turn.
      // Attachments are one level deep, which is all that the writer follows.
      own.attached[static_cast<std::size_t>(owner)].push_back(static_cast<int>(i));
    }
  }
}

// Appends the cells of the placed table.
class CellWriter {
 public:
  // Source, grid, ownership and placement are held by reference and must outlive the writer. The
  // placement's first row and column must be set before the first write, since positions are
  // counted from them.
  CellWriter(const TableObject& source, const SlotGrid& grid, const SlotOwnership& own,
             VisualTablePlacement& placement)
      : source_(source),
        grid_(grid),
        own_(own),
        placement_(placement),
        default_border_(source.row_borders.empty() ? nimbel::common::CellBorderInfo{}
                                                   : source.row_borders.front()) {}

  // Appends one entry to each of four parallel lists, so that an index means the same cell in all
  // of them. The slot range is inclusive: with row_map {0, 2, 3} and first_row 0, slot row 0 alone
  // becomes visual rows 1 to 2, and slot row 1 becomes row 3.
  void write(int cell, int r0, int r1, int c0, int c1, bool holds_anchor) {
    TableObject& table = placement_.table;
    const nimbel::common::CellPosition position{
        grid_.row_map[static_cast<std::size_t>(r0)] - placement_.first_row + 1,
        grid_.row_map[static_cast<std::size_t>(r1) + 1] - placement_.first_row,
        grid_.col_map[static_cast<std::size_t>(c0)] - placement_.first_col + 1,
        grid_.col_map[static_cast<std::size_t>(c1) + 1] - placement_.first_col};
    table.table_cells.push_back({position, range_rect(r0, r1, c0, c1)});
    table.cell_texts.push_back(holds_anchor ? texts_of(cell)
                                            : std::vector<nimbel::common::TextObject>{});
    const std::size_t i = static_cast<std::size_t>(cell);
    table.cell_colors.push_back(cell != kNone && i < source_.cell_colors.size()
                                    ? source_.cell_colors[i]
                                    : nimbel::common::Color{});
    table.row_borders.push_back(border_of(cell, grid_.slot(r0, c0)));
  }

 private:
  Rect range_rect(int r0, int r1, int c0, int c1) const {
    Rect out;
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c)
        out.union_rect(grid_.slot_rects[static_cast<std::size_t>(grid_.slot(r, c))], false);
    }
    // If the union gives no valid rectangle, the top left slot stands in for the range.
    return out.valid() ? out : grid_.slot_rects[static_cast<std::size_t>(grid_.slot(r0, c0))];
  }

  std::vector<nimbel::common::TextObject> texts_of(int cell) const {
    if (cell == kNone || static_cast<std::size_t>(cell) >= source_.cell_texts.size()) return {};
    std::vector<nimbel::common::TextObject> texts =
        source_.cell_texts[static_cast<std::size_t>(cell)];
    // Attached texts follow the owner's in rising cell order, as they were attached. Such a cell
    // was checked to have texts, so its index needs no range test here.
    for (const int other : own_.attached[static_cast<std::size_t>(cell)]) {
      const auto& more = source_.cell_texts[static_cast<std::size_t>(other)];
      texts.insert(texts.end(), more.begin(), more.end());
    }
    return texts;
  }

  // The cell's own borders come first. A hole, or a cell without an entry, takes the borders of
  // its top left slot when there is one entry for each slot, and the default otherwise.
  nimbel::common::CellBorderInfo border_of(int cell, int slot) const {
    if (cell != kNone && static_cast<std::size_t>(cell) < source_.row_borders.size()) {
      return source_.row_borders[static_cast<std::size_t>(cell)];
    }
    if (source_.col_borders.size() == static_cast<std::size_t>(grid_.slot_count())) {
      return source_.col_borders[static_cast<std::size_t>(slot)];
    }
    return default_border_;
  }

  const TableObject& source_;
  const SlotGrid& grid_;
  const SlotOwnership& own_;
  VisualTablePlacement& placement_;
  nimbel::common::CellBorderInfo default_border_;
};

// Cuts each cell's owned slots into rectangles, then fills the holes with empty cells.
void write_cells(const TableObject& table, const SlotGrid& grid, const SlotOwnership& own,
                 CellWriter& writer) {
  // Slots are collected in rising order, so the first uncovered one is the leftmost in the topmost
  // row left, and a rectangle can grow right and down from it.
  std::vector<std::vector<int>> owned(table.table_cells.size());
  for (std::size_t s = 0; s < own.slot_owner.size(); ++s) {
    if (own.slot_owner[s] != kNone)
      owned[static_cast<std::size_t>(own.slot_owner[s])].push_back(static_cast<int>(s));
  }
  std::vector<bool> covered(own.slot_owner.size(), false);
  const auto free_of = [&](int r, int c, int cell) {
    const std::size_t s = static_cast<std::size_t>(grid.slot(r, c));
    return !covered[s] && own.slot_owner[s] == cell;
  };
  for (std::size_t i = 0; i < owned.size(); ++i) {
    if (owned[i].empty()) continue;
    const int cell = static_cast<int>(i);
    // A cell that was matched keeps that slot as its anchor; otherwise the owned slot nearest its
    // centre is used.
    const int anchor = own.matched[i] != kNone
                           ? own.matched[i]
                           : nearest_slot(grid, table.table_cells[i].second, &owned[i]);
    for (const int s : owned[i]) {
      if (covered[static_cast<std::size_t>(s)]) continue;
      const int r0 = s / grid.cols;
      const int c0 = s % grid.cols;
      // The rectangle grows to the right first, then down by whole rows. With 3 columns and owned
      // slots 0, 1 and 3, it takes 0 and 1, can't add row 1 because slot 4 is missing, and leaves
      // 3 for a rectangle of its own.
      int c1 = c0;
      while (c1 + 1 < grid.cols && free_of(r0, c1 + 1, cell)) ++c1;
      int r1 = r0;
      while (r1 + 1 < grid.rows) {
        bool row_free = true;
        for (int c = c0; c <= c1 && row_free; ++c) row_free = free_of(r1 + 1, c, cell);
        if (!row_free) break;
        ++r1;
      }
      for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) covered[static_cast<std::size_t>(grid.slot(r, c))] = true;
      }
      const int ar = anchor / grid.cols;
      const int ac = anchor % grid.cols;
      // The rectangles of a cell don't overlap and together cover its slots, so exactly one holds
      // the anchor and the texts are written once.
      writer.write(cell, r0, r1, c0, c1, r0 <= ar && ar <= r1 && c0 <= ac && ac <= c1);
    }
  }
  // Each hole becomes an empty cell of one slot, because the final coverage test rejects any gap.
  for (int s = 0; s < grid.slot_count(); ++s) {
    if (!covered[static_cast<std::size_t>(s)])
      writer.write(kNone, s / grid.cols, s / grid.cols, s % grid.cols, s % grid.cols, false);
  }
}

void start_placed_table(const TableObject& table, const SlotGrid& grid,
                        VisualTablePlacement& placement) {
  // The copy keeps the table's other fields. The lists for cells are emptied to be refilled by the
  // writer, and those read by physical slot number are dropped because the visual grid numbers its
  // slots differently.
  placement.table = table;
  TableObject& placed = placement.table;
  placed.table_cells.clear();
  placed.cell_texts.clear();
  placed.cell_colors.clear();
  placed.row_borders.clear();
  placed.merged_rects.clear();
  placed.col_borders.clear();
  placement.first_row = grid.row_map.front();
  placement.first_col = grid.col_map.front();
  placed.rows = grid.row_map.back() - placement.first_row;
  placed.cols = grid.col_map.back() - placement.first_col;
}

}  // namespace

bool VisualTableGrids::make_visual_table_from_complete_physical_grid(
    const TableObject& table, const std::vector<float>& x_boundaries,
    const std::vector<float>& y_boundaries, VisualTablePlacement& placement) {
  const std::optional<SlotGrid> grid = measure_grid(table, x_boundaries, y_boundaries);
  if (!grid) return false;
  std::optional<SlotOwnership> own = candidate_slots(table, *grid);
  if (!own) return false;
  SlotMatcher matcher(*own);
  // Running out of visits rejects the table before the placement is touched, so no half finished
  // matching is written.
  if (!matcher.match(matching_order(table, *own))) return false;
  give_free_slots(table, *grid, *own);
  attach_text_cells(table, *grid, *own);
  start_placed_table(table, *grid, placement);
  CellWriter writer(table, *grid, *own, placement);
  write_cells(table, *grid, *own, writer);
  // The cut rectangles and the holes tile the grid, yet the visual grid may have more slots than
  // the coverage test accepts. On that false the placement is already filled.
  return table_has_complete_non_overlapping_grid(placement.table);
}

}  // namespace morvent::conversion::xlsx
