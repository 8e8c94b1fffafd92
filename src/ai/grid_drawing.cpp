#include "ai/grid_drawing.h"

#include "ai/drawing_coordinates.h"
#include "model/table_object.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace morvent::utils {
namespace {

using nimbel::common::Line;
using nimbel::common::Rect;
using nimbel::common::Segment;
using nimbel::common::TableObject;

const cv::Scalar kGridColor(0, 180, 220);
const cv::Scalar kCellColor(0, 140, 255);

int pixel(float value) { return static_cast<int>(std::lround(drawable_coordinate(value))); }

cv::Point shifted(float x, float y, float offset_x, float offset_y) {
  return {pixel(x + offset_x), pixel(y + offset_y)};
}

std::vector<Line> as_lines(const std::vector<Segment>& segments) {
  std::vector<Line> lines;
  lines.reserve(segments.size());
  for (const Segment& segment : segments)
    lines.push_back({segment[0].x, segment[0].y, segment[1].x, segment[1].y});
  return lines;
}

// Edges of a table of `width` x `height` from its row heights and column widths, from (0, 0).
std::vector<Line> lines_from_sizes(const TableObject& table, float width, float height) {
  std::vector<Line> lines{{0.0f, 0.0f, width, 0.0f}};
  float y = 0.0f;
  for (int row : table.height_of_rows) {
    y += static_cast<float>(std::max(row, 0));
    lines.push_back({0.0f, y, width, y});
  }
  lines.push_back({0.0f, 0.0f, 0.0f, height});
  float x = 0.0f;
  for (int column : table.width_of_cols) {
    x += static_cast<float>(std::max(column, 0));
    lines.push_back({x, 0.0f, x, height});
  }
  return lines;
}

}  // namespace

void GridDrawing::draw_line_segments(cv::Mat& image, const std::vector<Line>& lines, const cv::Scalar& color,
                                     float offset_x, float offset_y) {
  if (image.empty()) return;
  for (const Line& line : lines) {
    cv::line(image, shifted(line.x1, line.y1, offset_x, offset_y),
             shifted(line.x2, line.y2, offset_x, offset_y), color, 1, cv::LINE_AA);
  }
}

void GridDrawing::draw_table_grid(cv::Mat& image, const TableObject& table, float offset_x, float offset_y) {
  if (image.empty()) return;
  if (!table.row_lines.empty() || !table.col_lines.empty()) {
    draw_line_segments(image, as_lines(table.row_lines), kGridColor, offset_x, offset_y);
    draw_line_segments(image, as_lines(table.col_lines), kGridColor, offset_x, offset_y);
    return;
  }
  const float width = table.rect.width();
  const float height = table.rect.height();
  if (width > 0.0f && height > 0.0f && !table.height_of_rows.empty() && !table.width_of_cols.empty()) {
    draw_line_segments(image, lines_from_sizes(table, width, height), kGridColor, offset_x, offset_y);
    return;
  }
  for (const auto& [position, cell] : table.table_cells) {
    cv::rectangle(image, shifted(cell.left, cell.top, offset_x, offset_y),
                  shifted(cell.right, cell.bottom, offset_x, offset_y), kCellColor, 1, cv::LINE_AA);
  }
}

}  // namespace morvent::utils
