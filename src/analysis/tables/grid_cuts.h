#pragma once

#include <vector>

#include "model/path_records.h"
#include "model/table_object.h"
#include "model/text_model.h"

namespace morvent::core {

// Median of the positive row heights (element n / 2), `fallback` when there is none.
float median_row_height(const nimbel::common::TableObject& table, float fallback);
// Whole-point extents between consecutive boundaries, at least 1 each.
std::vector<int32_t> extents_between(const std::vector<float>& boundaries);
// A ruling line found inside a grid: its position across the cut axis and its extent along it.
struct GridRule {
  float at = 0.0f;
  float from = 0.0f;
  float to = 0.0f;
};

// The boundaries with the new lines, sorted.
std::vector<float> with_lines(std::vector<float> boundaries, const std::vector<GridRule>& added);
// A value within `distance` of one already in the list.
bool near_any(const std::vector<float>& values, float v, float distance);
bool near_any(const std::vector<GridRule>& rules, float v, float distance);

// Rules across the other axis that pass `at` (vertical rules crossing the row line y when
// `vertical`, else horizontal rules crossing the column line x); rules within 2 points of each
// other count once.
int count_crossing_rules(const nimbel::common::TableObject& table, const std::vector<nimbel::common::PathObject>& lines,
                         float at, bool vertical);
// Visible glyphs of the spans, with their boxes valid.
std::vector<nimbel::common::Rect> visible_glyph_boxes(const std::vector<nimbel::common::TextSpan>& spans);

// Cuts every cell at the new lines more than 3 points inside it along one axis (rows when
// `rows`) that run across most of the cell, and numbers the pieces against the new boundaries;
// cells end sorted by row, column. A line drawn beside a cell (a rule of a smaller table inside a
// large cell) leaves it whole.
void cut_cells(nimbel::common::TableObject& table, const std::vector<GridRule>& added,
               const std::vector<float>& boundaries, bool rows);

}  // namespace morvent::core
