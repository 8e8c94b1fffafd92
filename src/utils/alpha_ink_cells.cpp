/*
 * Boils a picture's alpha down to a box round the ink and a coarse grid of cell states, then
 * answers window tests from that grid alone. The survey walks the pixels once, gathers two flags
 * per cell, and turns them into states when a row of cells is complete. The window test leaves the
 * answer open where only the pixels could settle it. Both index the states as row times columns
 * plus column, so that layout must change in both together.
 */
#include "utils/alpha_ink_cells.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace morvent::utils {
namespace {

using Box = nimbel::common::ImageObject::AlphaInkBox;
using Cells = nimbel::common::ImageObject::AlphaInkCells;

constexpr int kCellsPerSide = 32;
constexpr int kAlphaByte = 3;  // B, G, R, A

int ceil_div(int a, int b) { return (a + b - 1) / b; }

Cells empty_cells(int width, int height) {
  Cells cells;
  cells.width = width;
  cells.height = height;
  // Rounding the cell size up keeps the count at 32 or fewer: width 100 gives 25 columns of 4
  // pixels, width 33 gives 17 columns of 2, the last one pixel wide.
  cells.cell_width = ceil_div(width, kCellsPerSide);
  cells.cell_height = ceil_div(height, kCellsPerSide);
  cells.columns = ceil_div(width, cells.cell_width);
  cells.rows = ceil_div(height, cells.cell_height);
  cells.states.assign(static_cast<std::size_t>(cells.columns) * cells.rows, Cells::kNoInk);
  return cells;
}

// Columns of ink of one row inside [x0, x1): its first and one past its last, widening `box`.
void widen_by_row(const uint8_t* row, int x0, int x1, Box& box) {
  // The scans have no bound of their own, so the caller must already have found ink in [x0, x1) of
  // this row.
  if (x0 < box.left) {
    int x = x0;
    while (row[x * 4 + kAlphaByte] == 0) ++x;
    box.left = std::min(box.left, x);
  }
  if (x1 > box.right) {
    int x = x1 - 1;
    while (row[x * 4 + kAlphaByte] == 0) --x;
    box.right = std::max(box.right, x + 1);
  }
}

}  // namespace

std::optional<AlphaInkSurvey> survey_alpha_ink(const cv::Mat& pixels) {
  if (pixels.type() != CV_8UC4 || pixels.empty() || pixels.dims != 2) return std::nullopt;
  const int width = pixels.cols;
  const int height = pixels.rows;
  // The box starts inside out, so the first inked pixel sets all four sides.
  AlphaInkSurvey survey{{width, height, width, height, 0, 0}, empty_cells(width, height)};
  Cells& cells = survey.cells;
  // Per cell of the current cell row: some pixel inked, some pixel clear.
  std::vector<uint8_t> inked(static_cast<std::size_t>(cells.columns));
  std::vector<uint8_t> clear(static_cast<std::size_t>(cells.columns));
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels.ptr<uint8_t>(y);
    bool row_inked = false;
    for (int column = 0; column < cells.columns; ++column) {
      const int x0 = column * cells.cell_width;
      const int x1 = std::min(width, x0 + cells.cell_width);
      uint8_t any = 0;
      uint8_t none = 0;
      for (int x = x0; x < x1; ++x) {
        const uint8_t alpha = row[x * 4 + kAlphaByte];
        any |= alpha;
        none |= static_cast<uint8_t>(alpha == 0);
      }
      if (any != 0) {
        widen_by_row(row, x0, x1, survey.box);
        row_inked = true;
      }
      inked[column] |= static_cast<uint8_t>(any != 0);
      clear[column] |= none;
    }
    if (row_inked) {
      survey.box.top = std::min(survey.box.top, y);
      survey.box.bottom = y + 1;
    }
    // The last pixel row closes its cell row even when that is short, as row 32 does at height 33
    // with cells 2 high.
    const bool cell_row_ends = (y + 1) % cells.cell_height == 0 || y + 1 == height;
    if (!cell_row_ends) continue;
    Cells::State* states = &cells.states[static_cast<std::size_t>(y / cells.cell_height) * cells.columns];
    for (int column = 0; column < cells.columns; ++column) {
      // Cells without ink keep the kNoInk they were filled with.
      if (inked[column] != 0) states[column] = clear[column] != 0 ? Cells::kSomeInk : Cells::kAllInk;
      inked[column] = 0;
      clear[column] = 0;
    }
  }
  // No ink at all: an empty box at the origin.
  if (survey.box.bottom == 0) survey.box.left = survey.box.top = 0;
  return survey;
}

std::optional<bool> ink_by_cells(const Cells& cells, int x0, int x1, int y0, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, cells.width);
  y1 = std::min(y1, cells.height);
  if (x0 >= x1 || y0 >= y1) return false;
  // The divisions and the index into states below rely on these checks.
  if (cells.cell_width <= 0 || cells.cell_height <= 0 || cells.columns != ceil_div(cells.width, cells.cell_width) ||
      cells.rows != ceil_div(cells.height, cells.cell_height) ||
      cells.states.size() != static_cast<std::size_t>(cells.columns) * cells.rows) {
    return std::nullopt;
  }
  bool undecided = false;
  for (int row = y0 / cells.cell_height; row <= (y1 - 1) / cells.cell_height; ++row) {
    const int top = row * cells.cell_height;
    const bool rows_inside = top >= y0 && std::min(cells.height, top + cells.cell_height) <= y1;
    for (int column = x0 / cells.cell_width; column <= (x1 - 1) / cells.cell_width; ++column) {
      const Cells::State state = cells.states[static_cast<std::size_t>(row) * cells.columns + column];
      // Each cell visited shares at least one pixel with the window, so a full cell settles it.
      if (state == Cells::kAllInk) return true;
      if (state != Cells::kSomeInk) continue;
      const int left = column * cells.cell_width;
      if (rows_inside && left >= x0 && std::min(cells.width, left + cells.cell_width) <= x1) return true;
      // A later cell may still prove ink. With cells 4 wide, window [2, 6) cuts columns 0 and 1,
      // while [2, 8) holds column 1 whole.
      undecided = true;
    }
  }
  if (undecided) return std::nullopt;
  return false;
}

}  // namespace morvent::utils
