/*
 * Turns the raster crop of a ruled table into a grid of cells. The crop becomes an ink image with
 * a frame drawn on its border, the areas that ink encloses become boxes, and the bottom and right
 * edges of those boxes define the row and column boundaries. While cells are being placed,
 * height_of_rows and width_of_cols hold cumulative boundaries; they turn into sizes only as the
 * last step of parsing. Cells stay relative to the table's corner until the grid has passed its
 * check, and then move to page coordinates.
 */
#include "analysis/tables/ruled_table_recognizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include <opencv2/imgproc.hpp>

#include "analysis/tables/std_cell_contours.h"
#include "analysis/tables/std_frame_normalize.h"
#include "analysis/tables/table_cell_check.h"

namespace veltable {
namespace {

using nimbel::common::CellPosition;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// The ink image: inverted gray, adaptive mean threshold, dilated once.
cv::Mat binary_ink(const cv::Mat& image) {
  constexpr int kBlockSize = 5;
  constexpr double kAboveMean = -3.0;
  cv::Mat gray;
  if (image.channels() == 1) {
    gray = image;
  } else {
    cv::cvtColor(image, gray, image.channels() == 4 ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGR2GRAY);
  }
  cv::Mat binary;
  // With the constant at -3, a pixel turns white only where the inverted gray exceeds the mean of
  // its 5x5 neighbourhood by more than 3. The inside of an evenly filled area equals its own mean
  // and stays black, so a shaded cell still counts as enclosed space, not as ink.
  cv::adaptiveThreshold(~gray, binary, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY, kBlockSize,
                        kAboveMean);
  cv::dilate(binary, binary, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
  return binary;
}

// A frame drawn around the whole crop closes cells whose outer border is missing or cut off.
int frame_thickness_for(const cv::Mat& image) {
  constexpr int kLargeSide = 50;
  return std::min(image.rows, image.cols) >= kLargeSide ? 5 : 1;
}

// Each edge is compared with the one before it, not with the first of its group, so a chain of
// small steps merges into one boundary at its largest edge: 10, 12.5, 15 and 40 give 15 and 40.
std::vector<int32_t> boundaries(std::vector<float> edges) {
  constexpr float kSameBoundary = 3.0f;
  std::sort(edges.begin(), edges.end());
  std::vector<int32_t> result;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const auto edge = static_cast<int32_t>(edges[i]);
    if (i == 0 || edges[i] - edges[i - 1] > kSameBoundary) {
      result.push_back(edge);
    } else {
      result.back() = std::max(result.back(), edge);
    }
  }
  return result;
}

// 1-based index of the first boundary above `value` (or at it when `inclusive`); `count` when none.
int32_t boundary_index(const std::vector<int32_t>& bounds, int32_t value, bool inclusive) {
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    if (bounds[i] > value || (inclusive && bounds[i] == value)) return static_cast<int32_t>(i + 1);
  }
  return static_cast<int32_t>(bounds.size());
}

// The last boundary moves out to the table's edge, where the boxes of the last row's (or
// column's) cells end, so that the sizes add up to the table: the contours of the cells stop a
// line's width short of it.
void close_at_edge(std::vector<int32_t>& bounds, float edge) {
  const auto rounded = static_cast<int32_t>(std::lround(edge));
  if (!bounds.empty() && rounded > bounds.back()) bounds.back() = rounded;
}

void to_sizes(std::vector<int32_t>& bounds) {
  // Runs from the back so that bounds[i - 1] is still a boundary when it is subtracted: 20, 50, 90
  // becomes 20, 30, 40.
  for (std::size_t i = bounds.size(); i-- > 1;) bounds[i] -= bounds[i - 1];
}

CellPosition position_of(const Rect& box, const TableObject& table) {
  const auto left = static_cast<int32_t>(box.left);
  const auto top = static_cast<int32_t>(box.top);
  const auto right = static_cast<int32_t>(box.right);
  const auto bottom = static_cast<int32_t>(box.bottom);
  // Starts look for a boundary strictly beyond the edge, ends accept one exactly on it. With row
  // boundaries 20 and 40, a box from 20 to 40 is row 2 alone, and a box from 0 to 40 spans rows 1
  // to 2.
  CellPosition p{boundary_index(table.height_of_rows, top, false),
                 boundary_index(table.height_of_rows, bottom, true),
                 boundary_index(table.width_of_cols, left, false),
                 boundary_index(table.width_of_cols, right, true)};
  // A left edge just short of its column boundary belongs to the column after the last cell.
  if (!table.table_cells.empty() && p.start_col < p.end_col &&
      table.table_cells.back().first.end_col == p.start_col) {
    ++p.start_col;
  }
  return p;
}

// Snaps a cell to the grid: each side takes a boundary value, or the table's own edge in the
// outermost rows and columns. It needs cumulative boundaries, and rows and cols already set.
Rect grid_box(const CellPosition& p, const TableObject& table) {
  const auto bound = [](const std::vector<int32_t>& bounds, int32_t index) {
    return static_cast<float>(bounds[static_cast<std::size_t>(index - 1)]);
  };
  return {p.start_col == 1 ? 0.0f : bound(table.width_of_cols, p.start_col - 1),
          p.start_row == 1 ? 0.0f : bound(table.height_of_rows, p.start_row - 1),
          p.end_col == table.cols ? table.rect.width() : bound(table.width_of_cols, p.end_col),
          p.end_row == table.rows ? table.rect.height() : bound(table.height_of_rows, p.end_row)};
}

void move_cells_to_page(TableObject& table) {
  for (auto& cell : table.table_cells) {
    cell.second.left += table.rect.left;
    cell.second.right += table.rect.left;
    cell.second.top += table.rect.top;
    cell.second.bottom += table.rect.top;
  }
}

void sort_by_anchor(TableObject& table) {
  std::stable_sort(table.table_cells.begin(), table.table_cells.end(), [](const auto& a, const auto& b) {
    if (a.first.start_row != b.first.start_row) return a.first.start_row < b.first.start_row;
    return a.first.start_col < b.first.start_col;
  });
}

}  // namespace

bool RuledTableRecognizer::predict_std_table(const cv::Mat& image, TableObject& table) {
  if (image.empty() || image.depth() != CV_8U) return false;
  cv::Mat binary = binary_ink(image);
  const int thickness = frame_thickness_for(image);
  cv::Mat frame_mask = cv::Mat::zeros(image.size(), CV_8UC1);
  cv::rectangle(frame_mask, cv::Rect(0, 0, image.cols, image.rows), cv::Scalar(255), thickness, cv::LINE_8);
  cv::bitwise_or(binary, frame_mask, binary);
  // The drawn frame must be in the image by now, since a border cell with an open outer side is
  // not enclosed without it.
  std::vector<Rect> boxes = detail::std_cell_boxes(binary);
  if (boxes.size() < 2) return false;
  detail::normalize_standard_cell_contours_for_frame(frame_mask, thickness, table.rect.width(),
                                                     table.rect.height(), boxes);
  parse_table_cells(boxes, table);
  // Sorting waits until parsing is done because position_of compares each box with the cell
  // appended just before it, in contour order.
  sort_by_anchor(table);
  // On failure the cells are left in table-local coordinates, as the move to the page comes after
  // this check.
  if (!morvent::utils::TableCellCheck::check_table_cell(table)) return false;
  move_cells_to_page(table);
  return true;
}

void RuledTableRecognizer::parse_table_cells(const std::vector<Rect>& cell_rects, TableObject& table) {
  table.type = nimbel::common::ObjectType::kStandardTable;
  std::vector<float> bottoms;
  std::vector<float> rights;
  for (const Rect& box : cell_rects) {
    bottoms.push_back(box.bottom);
    rights.push_back(box.right);
  }
  table.height_of_rows = boundaries(std::move(bottoms));
  table.width_of_cols = boundaries(std::move(rights));
  table.rows = static_cast<int32_t>(table.height_of_rows.size());
  table.cols = static_cast<int32_t>(table.width_of_cols.size());
  for (const Rect& box : cell_rects) {
    const CellPosition p = position_of(box, table);
    table.table_cells.push_back({p, grid_box(p, table)});
  }
  // The edge is compared with a cumulative boundary here, so this has to come before to_sizes.
  close_at_edge(table.height_of_rows, table.rect.height());
  close_at_edge(table.width_of_cols, table.rect.width());
  to_sizes(table.height_of_rows);
  to_sizes(table.width_of_cols);
}

}  // namespace veltable
