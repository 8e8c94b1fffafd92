#pragma once

#include <cstdint>
#include <vector>

#include "model/geometry.h"
#include "model/table_object.h"

// Working records of the borderless grid builder; table-local page units.
namespace veltable::detail {

struct FilteredHLine {
  float y = 0.0f;
  float left = 0.0f;
  float right = 0.0f;
};

struct FilteredVLine {
  float x = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

struct StreamRules {
  std::vector<FilteredHLine> horizontal;
  std::vector<FilteredVLine> vertical;
};

struct StreamCell {
  nimbel::common::CellPosition position;
  nimbel::common::Rect box;
  nimbel::common::Rect source_box;
  bool vertical_span = false;
};

// Bottom of every row and right edge of every column, ascending; the last ones are the table's
// height and width.
struct StreamGrid {
  std::vector<int32_t> row_bounds;
  std::vector<int32_t> col_bounds;
};

// Kept rules of the table area: long enough, and not underlines or strike-outs of a box.
StreamRules filter_stream_rules(const std::vector<nimbel::common::Line>& horizontal,
                                const std::vector<nimbel::common::Line>& vertical,
                                const std::vector<nimbel::common::Rect>& boxes, float width, float height);

// Whether a kept horizontal rule strictly between y0 and y1 overlaps [left, right] by more than
// max(2, a quarter of its width).
bool rule_separates(const std::vector<FilteredHLine>& rules, float y0, float y1, float left, float right);

// Upper median: the element at index n / 2 of the ascending values; 0 for none.
float upper_median(std::vector<float> values);

// The typical box height: the upper median, of the normal-height boxes when they are common
// enough; at least 1.
float typical_height(const std::vector<nimbel::common::Rect>& boxes);

// Row bounds from vertical clusters of the boxes, separated by kept rules.
std::vector<int32_t> stream_row_bounds(const std::vector<nimbel::common::Rect>& boxes,
                                       const std::vector<FilteredHLine>& rules, float width, float height);

// 0-based row of a y: the first bound at least y, the last row when none.
std::size_t row_of(const std::vector<int32_t>& row_bounds, float y);

// Boxes of each row merged where they nearly touch, row by row.
std::vector<nimbel::common::Rect> merged_row_boxes(const std::vector<nimbel::common::Rect>& boxes,
                                                   const std::vector<int32_t>& row_bounds);

// Column bounds from anchor boxes that line up across rows; empty when no box is an anchor.
std::vector<int32_t> stream_col_bounds(const std::vector<nimbel::common::Rect>& merged,
                                       const std::vector<int32_t>& row_bounds, const StreamRules& rules,
                                       float width);

// Column spans of the header cells above the table body that are set over several columns:
// underlined across them, or centred over them and reaching into the gap between (final pass
// only).
void span_header_columns(std::vector<StreamCell>& cells, const StreamGrid& grid,
                         const std::vector<FilteredHLine>& rules);

// Vertical spans of the header cells above the table body (final pass only).
void span_header_rows(std::vector<StreamCell>& cells, const StreamGrid& grid,
                      const std::vector<FilteredHLine>& rules);

}  // namespace veltable::detail
