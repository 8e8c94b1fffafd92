#include "analysis/layout/figure_column_tables.h"

#include <algorithm>
#include <optional>

namespace morvent::core {
namespace {

using nimbel::common::Rect;

// Rows of a table lie at most this many font sizes apart (a blank line between groups).
constexpr float kMaxRowGapInSizes = 1.5f;
// Header rows may stand a little further above the body.
constexpr float kMaxHeaderGapInSizes = 2.0f;
constexpr std::size_t kMaxHeaderRows = 3;
// Most words of a header cell: more is a caption or running text.
constexpr int kMaxHeaderWords = 6;
// Edges this close (points) line up.
constexpr float kAlignTolerance = 3.0f;
// Share of the figure rows whose figures must cover a column.
constexpr float kColumnShare = 0.3f;
constexpr std::size_t kMinFigureColumns = 2;
// Most words of a row label.
constexpr int kMaxStubWords = 6;
// Without labels in most rows, a table needs this many figure columns: two columns of bare
// numbers are a listing of data.
constexpr std::size_t kMinColumnsWithoutStub = 3;

// The table part of a row: its last run of two figures or more, and the label before it.
struct FigureRun {
  std::size_t first = 0;  // index of the run's first figure cell
  std::size_t end = 0;    // one past its last
  std::optional<std::size_t> stub;
};

// The label before a run of figures: a short text, not a line of a text column beside it.
std::optional<std::size_t> stub_of(const TextCellRow& row, std::size_t first_figure) {
  if (first_figure == 0 || row.cells[first_figure - 1].words > kMaxStubWords) return std::nullopt;
  return first_figure - 1;
}

std::optional<FigureRun> figure_run(const TextCellRow& row) {
  std::optional<FigureRun> found;
  for (std::size_t i = 0; i < row.cells.size();) {
    if (!row.cells[i].figure) {
      ++i;
      continue;
    }
    std::size_t e = i;
    while (e < row.cells.size() && row.cells[e].figure) ++e;
    if (e - i >= 2) found = FigureRun{i, e, stub_of(row, i)};
    i = e;
  }
  return found;
}

struct Block {
  std::size_t first = 0;
  std::size_t last = 0;
  std::vector<std::size_t> figure_rows;
  std::size_t labelled_rows = 0;  // figure rows with a label before their figures
  float stub_left = 0.0f;
  float figures_left = 0.0f;
  float figures_right = 0.0f;
};

float row_gap(const TextCellRow& upper, const TextCellRow& lower) { return lower.box.top - upper.box.bottom; }

float size_of(const TextCellRow& a, const TextCellRow& b) { return std::max({a.font_size, b.font_size, 1.0f}); }

void take_figure_row(Block& block, const std::vector<TextCellRow>& rows, std::size_t index, const FigureRun& run) {
  const TextCellRow& row = rows[index];
  const bool first = block.figure_rows.empty();
  const float left = row.cells[run.first].box.left;
  const float right = row.cells[run.end - 1].box.right;
  const float stub = run.stub ? row.cells[*run.stub].box.left : left;
  block.figures_left = first ? left : std::min(block.figures_left, left);
  block.figures_right = first ? right : std::max(block.figures_right, right);
  block.stub_left = first ? stub : std::min(block.stub_left, stub);
  block.figure_rows.push_back(index);
  block.labelled_rows += run.stub ? 1 : 0;
  block.last = index;
}

bool overlaps_figures(const Block& block, const TextCellRow& row, const FigureRun& run) {
  return row.cells[run.first].box.left < block.figures_right && row.cells[run.end - 1].box.right > block.figures_left;
}

// A group row: one label in the stub, nothing over the figures.
bool is_label_row(const Block& block, const TextCellRow& row) {
  int labels = 0;
  for (const TextCell& cell : row.cells) {
    if (cell.box.right < block.stub_left - kAlignTolerance || cell.box.left > block.figures_right + kAlignTolerance) {
      continue;  // beside the table
    }
    if (cell.box.right > block.figures_left - kAlignTolerance || cell.box.left < block.stub_left - kAlignTolerance) {
      return false;
    }
    ++labels;
  }
  return labels == 1;
}

Block grow_block(const std::vector<TextCellRow>& rows, std::size_t start, const FigureRun& run) {
  Block block;
  block.first = start;
  take_figure_row(block, rows, start, run);
  for (std::size_t next = start + 1; next < rows.size(); ++next) {
    if (row_gap(rows[block.last], rows[next]) > kMaxRowGapInSizes * size_of(rows[block.last], rows[next])) break;
    const std::optional<FigureRun> next_run = figure_run(rows[next]);
    if (next_run && overlaps_figures(block, rows[next], *next_run)) {
      take_figure_row(block, rows, next, *next_run);
      continue;
    }
    // A group row belongs to the table when a figure row follows it.
    if (!is_label_row(block, rows[next]) || next + 1 >= rows.size()) break;
    const std::optional<FigureRun> after = figure_run(rows[next + 1]);
    if (!after || !overlaps_figures(block, rows[next + 1], *after) ||
        row_gap(rows[next], rows[next + 1]) > kMaxRowGapInSizes * size_of(rows[next], rows[next + 1])) {
      break;
    }
  }
  return block;
}

bool has_figure_columns(const Block& block, const std::vector<TextCellRow>& rows) {
  std::vector<std::vector<Rect>> figures;
  for (const std::size_t index : block.figure_rows) {
    const std::optional<FigureRun> run = figure_run(rows[index]);
    figures.emplace_back();
    for (std::size_t i = run->first; i < run->end; ++i) figures.back().push_back(rows[index].cells[i].box);
  }
  const bool labelled = 2 * block.labelled_rows >= block.figure_rows.size();
  return column_runs(figures, block.figures_left, block.figures_right, kColumnShare).size() >=
         (labelled ? kMinFigureColumns : kMinColumnsWithoutStub);
}

// The row's cells within the table's extent, when it reads as a header: short cells, two or
// more of them or one over the figure columns.
std::optional<std::vector<Rect>> header_cells(const Block& block, const TextCellRow& row) {
  std::vector<Rect> cells;
  for (const TextCell& cell : row.cells) {
    if (cell.box.right < block.stub_left - kAlignTolerance || cell.box.left > block.figures_right + kAlignTolerance) {
      continue;
    }
    if (cell.words > kMaxHeaderWords || cell.box.left < block.stub_left - kAlignTolerance ||
        cell.box.right > block.figures_right + kAlignTolerance) {
      return std::nullopt;
    }
    cells.push_back(cell.box);
  }
  if (cells.empty()) return std::nullopt;
  if (cells.size() == 1 && cells[0].left < block.figures_left - kAlignTolerance) return std::nullopt;
  return cells;
}

Rect table_box(const Block& block, const std::vector<TextCellRow>& rows, std::size_t header_top) {
  Rect box{block.stub_left, rows[header_top].box.top, block.figures_right, rows[block.last].box.bottom};
  for (std::size_t i = header_top; i <= block.last; ++i) {
    box.top = std::min(box.top, rows[i].box.top);
    box.bottom = std::max(box.bottom, rows[i].box.bottom);
  }
  return box;
}

bool crossed_by_rule(const Rect& box, const std::vector<nimbel::common::PathObject>& line_segments) {
  return std::any_of(line_segments.begin(), line_segments.end(), [&](const nimbel::common::PathObject& rule) {
    return rule.bbox.left < box.right && rule.bbox.right > box.left && rule.bbox.top < box.bottom &&
           rule.bbox.bottom > box.top;
  });
}

}  // namespace

std::vector<Rect> FigureColumnTables::find(const std::vector<TextCellRow>& rows,
                                           const std::vector<nimbel::common::PathObject>& line_segments) {
  std::vector<Rect> tables;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::optional<FigureRun> run = figure_run(rows[i]);
    if (!run) continue;
    const Block block = grow_block(rows, i, *run);
    if (block.figure_rows.size() < kMinFigureRows || !has_figure_columns(block, rows)) continue;
    std::size_t top = block.first;
    while (top > 0 && block.first - top < kMaxHeaderRows &&
           row_gap(rows[top - 1], rows[top]) <= kMaxHeaderGapInSizes * size_of(rows[top - 1], rows[top]) &&
           header_cells(block, rows[top - 1])) {
      --top;
    }
    const Rect box = table_box(block, rows, top);
    if (!crossed_by_rule(box, line_segments)) tables.push_back(box);
    i = block.last;
  }
  return tables;
}

}  // namespace morvent::core
