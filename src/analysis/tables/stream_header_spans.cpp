/*
 * Widens header cells of a borderless table over several columns or rows. Both entry points
 * measure the typical text height, find the first body row and treat the cells that start above it
 * as the header. Column spans are decided by underlines and by text centred over a gap. Row spans
 * come from three passes that depend on their order: tall cells, then merged pairs, then an
 * extension by one row. A cell's position and its box change together, while source_box keeps the
 * extent of the text and drives the tests.
 */
#include <algorithm>
#include <cmath>

#include "analysis/tables/stream_grid_types.h"

namespace veltable::detail {
namespace {

using nimbel::common::Rect;

// A source box this many typical heights tall spans several header rows.
constexpr float kTallShare = 1.45f;
// More header cells than this are not a header: the cubic merge scan is skipped.
constexpr std::size_t kMaxHeaderCells = 200;

// Measures shared by the passes of one call. It holds references to the grid and the rules, which
// must outlive it. Rows and columns are 1-based as in CellPosition, while the bounds are 0-based
// and store far edges, so row r ends at row_bounds[r - 1] and starts at row_bounds[r - 2], or at 0
// for the first row.
struct HeaderFrame {
  const StreamGrid& grid;
  const std::vector<FilteredHLine>& rules;
  float typical = 1.0f;     // M: upper median source height
  int32_t body_start = 0;   // first body row, 1-based

  float row_top(int32_t row) const { return row <= 1 ? 0.0f : static_cast<float>(grid.row_bounds[static_cast<std::size_t>(row - 2)]); }
  float row_bottom(int32_t row) const { return static_cast<float>(grid.row_bounds[static_cast<std::size_t>(row - 1)]); }
  float col_left(const StreamCell& c) const {
    return c.position.start_col <= 1 ? 0.0f : static_cast<float>(grid.col_bounds[static_cast<std::size_t>(c.position.start_col - 2)]);
  }
  float col_right(const StreamCell& c) const {
    return static_cast<float>(grid.col_bounds[static_cast<std::size_t>(c.position.end_col - 1)]);
  }
  bool tall(const StreamCell& c) const { return c.source_box.height() >= kTallShare * typical; }
  // Only the start row counts, so a cell that starts in the header and ends in the body is a
  // header cell.
  bool in_header(const StreamCell& c) const { return c.position.start_row < body_start; }
  bool ruled_between(const StreamCell& c, float y0, float y1) const {
    return rule_separates(rules, y0, y1, col_left(c), col_right(c));
  }
  // Keeps the box in step with the rows and marks the cell as a vertical span. Columns and
  // source_box stay as they are.
  void set_rows(StreamCell& c, int32_t first, int32_t last) const {
    c.position.start_row = first;
    c.position.end_row = last;
    c.box.top = row_top(first);
    c.box.bottom = row_bottom(last);
    c.vertical_span = true;
  }
};

float centre_y(const Rect& r) { return (r.top + r.bottom) * 0.5f; }

// Returns 0 when no cell has a valid source box; the entry points take that as a sign to stop.
float source_typical(const std::vector<StreamCell>& cells) {
  std::vector<float> heights;
  for (const StreamCell& c : cells) {
    if (c.source_box.valid()) heights.push_back(c.source_box.height());
  }
  return heights.empty() ? 0.0f : std::max(1.0f, upper_median(heights));
}

// First row whose column 1 is covered along with at least half the columns; rows + 1 when none.
int32_t body_start_row(const std::vector<StreamCell>& cells, int32_t rows, int32_t cols) {
  std::vector<std::vector<bool>> covered(static_cast<std::size_t>(rows), std::vector<bool>(static_cast<std::size_t>(cols), false));
  for (const StreamCell& c : cells) {
    // A cell counts for its start row alone, even if it spans more rows, but for all of its
    // columns.
    const auto row = static_cast<std::size_t>(std::clamp(c.position.start_row, 1, rows) - 1);
    for (int32_t col = std::max(1, c.position.start_col); col <= std::min(c.position.end_col, cols); ++col) {
      covered[row][static_cast<std::size_t>(col - 1)] = true;
    }
  }
  // Five columns need three covered, and two columns need both. As column 1 is required too, a row
  // with an empty first column is still header.
  const auto needed = static_cast<std::ptrdiff_t>(std::max(2, (cols + 1) / 2));
  for (int32_t r = 0; r < rows; ++r) {
    const auto& row = covered[static_cast<std::size_t>(r)];
    if (row[0] && std::count(row.begin(), row.end(), true) >= needed) return r + 1;
  }
  return rows + 1;
}

// Stretches a tall cell over the header rows its text really reaches. With typical height 10 the
// text must enter a row by 3: text from 8 to 30 over rows 0..20 and 20..40 overlaps them by 12 and
// 10, so the cell takes both.
void span_tall_cells(std::vector<StreamCell>& cells, const HeaderFrame& f) {
  const float tol = std::max(1.5f, 0.3f * f.typical);
  for (StreamCell& c : cells) {
    if (!f.in_header(c) || !f.tall(c)) continue;
    int32_t first = 0;
    int32_t last = 0;
    for (int32_t r = 1; r < f.body_start; ++r) {
      if (std::min(c.source_box.bottom, f.row_bottom(r)) - std::max(c.source_box.top, f.row_top(r)) < tol) continue;
      if (first == 0) first = r;
      last = r;
    }
    // A rule that runs through the text's height keeps the cell in its row.
    if (first > 0 && last > first && !f.ruled_between(c, c.source_box.top, c.source_box.bottom)) {
      f.set_rows(c, first, last);
    }
  }
}

// Cells whose rows overlap are stacked at any distance. Cells in neighbouring rows need a small
// text gap and, unless one is tall, close centres: for typical height 10 a gap of at most 4.5 and
// centres at most 15 apart.
bool stacked(const StreamCell& upper, const StreamCell& lower, const HeaderFrame& f) {
  const float gap = std::max(1.5f, 0.45f * f.typical);
  const float near = 1.5f * f.typical;
  const bool overlap = upper.position.start_row <= lower.position.end_row &&
                       lower.position.start_row <= upper.position.end_row;
  const bool adjacent = lower.position.start_row == upper.position.end_row + 1 &&
                        lower.source_box.top - upper.source_box.bottom <= gap &&
                        (f.tall(lower) || f.tall(upper) ||
                         centre_y(lower.source_box) - centre_y(upper.source_box) <= near);
  return overlap || adjacent;
}

// Both cells must hold exactly the same columns, so a spanner is not merged with a single heading
// below it.
bool mergeable(const StreamCell& upper, const StreamCell& lower, const HeaderFrame& f) {
  if (upper.position.start_col != lower.position.start_col || upper.position.end_col != lower.position.end_col ||
      !f.in_header(upper) || !f.in_header(lower) || !stacked(upper, lower, f)) {
    return false;
  }
  const float y0 = centre_y(upper.source_box);
  const float y1 = centre_y(lower.source_box);
  // Equal centres leave no room for a rule between them, and a cell without width has nothing a
  // rule could cross.
  return y0 == y1 || !(f.col_left(upper) < f.col_right(upper)) || !f.ruled_between(upper, y0, y1);
}

// Merges the first fitting pair and returns. The erase shifts the cells behind it, so the
// collected indexes are stale and the caller scans again; the grown cell may then fit a further
// one.
bool merge_one_pair(std::vector<StreamCell>& cells, const HeaderFrame& f) {
  std::vector<std::size_t> header;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (f.in_header(cells[i])) header.push_back(i);
  }
  for (std::size_t a = 0; a < header.size(); ++a) {
    for (std::size_t b = a + 1; b < header.size(); ++b) {
      const std::size_t i = header[a];
      const std::size_t j = header[b];
      // Ranks the pair by text centre, since list order says nothing about which one is above.
      const bool i_upper = centre_y(cells[i].source_box) <= centre_y(cells[j].source_box);
      StreamCell& upper = i_upper ? cells[i] : cells[j];
      const StreamCell& lower = i_upper ? cells[j] : cells[i];
      if (!mergeable(upper, lower, f)) continue;
      upper.source_box.union_rect(lower.source_box, false);
      f.set_rows(upper, std::min(upper.position.start_row, lower.position.start_row),
                 std::max(upper.position.end_row, lower.position.end_row));
      // Must come last: upper and lower are references into the vector, and the erase moves the
      // elements they name.
      cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i_upper ? j : i));
      return true;
    }
  }
  return false;
}

// True when a cell starting higher reaches at least the row just above and covers the full column
// range of c, so the space above is taken.
bool covered_from_above(const std::vector<StreamCell>& cells, const StreamCell& c) {
  return std::any_of(cells.begin(), cells.end(), [&](const StreamCell& d) {
    return d.position.start_row < c.position.start_row && d.position.end_row >= c.position.start_row - 1 &&
           d.position.start_col <= c.position.start_col && d.position.end_col >= c.position.end_col;
  });
}

// Lets a tall single-row header cell grow into the free row above it, following its neighbours: at
// least two cells must already cross from that row into this one.
void extend_by_one_row(std::vector<StreamCell>& cells, const HeaderFrame& f) {
  const float gap = std::max(1.5f, 0.45f * f.typical);
  // Indexed by 1-based row: how many cells started higher and reach it. It is filled before any
  // cell is extended, so extensions made below do not count as support.
  std::vector<int> spanning(static_cast<std::size_t>(f.body_start) + 1, 0);
  for (const StreamCell& c : cells) {
    for (int32_t r = c.position.start_row + 1; r <= std::min(c.position.end_row, f.body_start); ++r) {
      ++spanning[static_cast<std::size_t>(r)];
    }
  }
  for (StreamCell& c : cells) {
    const int32_t r = c.position.start_row;
    // The text must also begin near the top of its row, with no rule between the row above and the
    // text's centre. covered_from_above sees cells that this loop has already extended.
    if (c.position.end_row != r || r <= 1 || r >= f.body_start || spanning[static_cast<std::size_t>(r)] < 2 ||
        !f.tall(c) || covered_from_above(cells, c) || c.source_box.top - f.row_top(r) > gap ||
        f.ruled_between(c, f.row_top(r - 1), centre_y(c.source_box))) {
      continue;
    }
    f.set_rows(c, r - 1, r);
  }
}

// Content extent of every column: the union of the source boxes of the body cells that hold
// that column alone.
std::vector<Rect> column_contents(const std::vector<StreamCell>& cells, const HeaderFrame& f) {
  std::vector<Rect> contents(f.grid.col_bounds.size());
  for (const StreamCell& c : cells) {
    const int32_t col = c.position.start_col;
    // A body cell over two columns would stretch the content of both and hide the gap between
    // them, so it is left out.
    if (f.in_header(c) || col != c.position.end_col || col < 1 || col > static_cast<int32_t>(contents.size())) continue;
    contents[static_cast<std::size_t>(col - 1)].union_rect(c.source_box, false);
  }
  return contents;
}

// Like the frame's col_left, but for a column number the cell need not hold yet.
float col_left_of(const HeaderFrame& f, int32_t col) {
  return col <= 1 ? 0.0f : static_cast<float>(f.grid.col_bounds[static_cast<std::size_t>(col - 2)]);
}
float col_right_of(const HeaderFrame& f, int32_t col) {
  return static_cast<float>(f.grid.col_bounds[static_cast<std::size_t>(col - 1)]);
}

// A rule drawn just under the cell, across its centre, that also runs under most of the
// content of column `col` (a spanner's underline).
bool underlined_over(const StreamCell& c, const Rect& content, const HeaderFrame& f) {
  constexpr float kMinUnderShare = 0.5f;
  const float centre = (c.source_box.left + c.source_box.right) * 0.5f;
  // With typical height 10, a cell ending at 20 and content from 100 to 160, the rule must lie
  // between 20 and 30 and run under at least 30 of the 60 units.
  return content.valid() && std::any_of(f.rules.begin(), f.rules.end(), [&](const FilteredHLine& rule) {
    const float under = std::min(rule.right, content.right) - std::max(rule.left, content.left);
    return rule.y > c.source_box.bottom && rule.y < c.source_box.bottom + f.typical && rule.left <= centre &&
           rule.right >= centre && under >= kMinUnderShare * content.width();
  });
}

// The cell reaches well into the gap between the contents of its columns and of column `col`,
// and stands nearer the middle of both than the middle of its own.
bool centred_over(const StreamCell& c, int32_t col, const std::vector<Rect>& contents, const HeaderFrame& f) {
  constexpr float kMinGapShare = 0.3f;
  // The own side of the gap is the edge column nearest to col, as the cell may already span
  // several.
  const Rect& own = contents[static_cast<std::size_t>((col > c.position.end_col ? c.position.end_col : c.position.start_col) - 1)];
  const Rect& next = contents[static_cast<std::size_t>(col - 1)];
  if (!own.valid() || !next.valid()) return false;
  const float gap_left = col > c.position.end_col ? own.right : next.right;
  const float gap_right = col > c.position.end_col ? next.left : own.left;
  // For columns 0..100 and 100..200 with contents 10..60 and 130..190, text from 50 to 140 fills
  // the gap by 70, over the needed 27. Its centre 95 is nearer to 100, the middle of both, than to
  // 50, so it spreads.
  const float into_gap = std::min(gap_right, c.source_box.right) - std::max(gap_left, c.source_box.left);
  const float centre = (c.source_box.left + c.source_box.right) * 0.5f;
  const float own_middle = (col_left_of(f, c.position.start_col) + col_right_of(f, c.position.end_col)) * 0.5f;
  const float both_middle = (col_left_of(f, std::min(col, c.position.start_col)) +
                             col_right_of(f, std::max(col, c.position.end_col))) * 0.5f;
  return into_gap >= kMinGapShare * c.source_box.width() && std::fabs(centre - both_middle) < std::fabs(centre - own_middle);
}

// The cell itself is told apart by address, so c must be an element of cells and not a copy.
bool occupied(const std::vector<StreamCell>& cells, const StreamCell& c, int32_t col) {
  return std::any_of(cells.begin(), cells.end(), [&](const StreamCell& d) {
    return &d != &c && d.position.start_row <= c.position.end_row && d.position.end_row >= c.position.start_row &&
           d.position.start_col <= col && d.position.end_col >= col;
  });
}

bool spreads_to(const std::vector<StreamCell>& cells, const StreamCell& c, int32_t col, const std::vector<Rect>& contents,
                const HeaderFrame& f) {
  // The range test comes first because contents is indexed by col just below; it also ends the
  // widening at the table's edges.
  if (col < 1 || col > static_cast<int32_t>(contents.size()) || occupied(cells, c, col)) return false;
  return underlined_over(c, contents[static_cast<std::size_t>(col - 1)], f) || centred_over(c, col, contents, f);
}

// Widens header cells one column at a time, first to the right, then to the left, judging each
// step from the width reached so far. Cells earlier in the list go first, and a column they take
// counts as occupied for later ones.
void span_centred_cells(std::vector<StreamCell>& cells, const HeaderFrame& f) {
  const std::vector<Rect> contents = column_contents(cells, f);
  for (StreamCell& c : cells) {
    if (!f.in_header(c) || !c.source_box.valid()) continue;
    while (spreads_to(cells, c, c.position.end_col + 1, contents, f)) ++c.position.end_col;
    while (spreads_to(cells, c, c.position.start_col - 1, contents, f)) --c.position.start_col;
    c.box.left = col_left_of(f, c.position.start_col);
    c.box.right = col_right_of(f, c.position.end_col);
  }
}

}  // namespace

void span_header_columns(std::vector<StreamCell>& cells, const StreamGrid& grid,
                         const std::vector<FilteredHLine>& rules) {
  if (cells.size() < 2 || grid.row_bounds.size() < 2 || grid.col_bounds.size() < 2) return;
  HeaderFrame f{grid, rules};
  f.typical = source_typical(cells);
  if (f.typical <= 0.0f) return;
  f.body_start = body_start_row(cells, static_cast<int32_t>(grid.row_bounds.size()),
                                static_cast<int32_t>(grid.col_bounds.size()));
  // Needs one header row at least and a real body row, as the column contents are measured from
  // body cells.
  if (f.body_start < 2 || f.body_start > static_cast<int32_t>(grid.row_bounds.size())) return;
  span_centred_cells(cells, f);
}

void span_header_rows(std::vector<StreamCell>& cells, const StreamGrid& grid, const std::vector<FilteredHLine>& rules) {
  if (cells.size() < 2 || grid.row_bounds.size() < 2 || grid.col_bounds.size() < 2) return;
  HeaderFrame f{grid, rules};
  f.typical = source_typical(cells);
  if (f.typical <= 0.0f) return;
  const auto rows = static_cast<int32_t>(grid.row_bounds.size());
  f.body_start = body_start_row(cells, rows, static_cast<int32_t>(grid.col_bounds.size()));
  // A row span needs two header rows. Unlike the column pass, this one goes on when no body row
  // was found (rows + 1), and all rows then count as header.
  if (f.body_start < 3) return;
  const auto header_cells = std::count_if(cells.begin(), cells.end(), [&](const StreamCell& c) { return f.in_header(c); });
  if (static_cast<std::size_t>(header_cells) > kMaxHeaderCells) return;
  span_tall_cells(cells, f);
  // Ends because each successful call removes one cell.
  while (merge_one_pair(cells, f)) {
  }
  // Runs last because it counts the spans that the two passes before it have made.
  extend_by_one_row(cells, f);
}

}  // namespace veltable::detail
