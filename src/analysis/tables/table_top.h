#pragma once

#include <cstdint>
#include <vector>

#include "model/path_records.h"
#include "model/table_object.h"
#include "model/text_model.h"

namespace morvent::core {

// Half away from zero, as whole points.
int32_t round_half_away(float value);
// A line or dotted line path with its two end points and half-tolerance for straightness
// (twice its width, at least 1 point).
bool line_endpoints(const nimbel::common::PathObject& path, nimbel::common::Point* a, nimbel::common::Point* b,
                    float* tolerance);
// Boundaries from `start` by running sums of all but the last extent, then `end`.
std::vector<float> absolute_boundaries(float start, float end, const std::vector<int32_t>& extents, int32_t count);

// Row boundaries top to bottom: the box top, running sums of the heights, the box bottom. Empty
// without a valid box or with fewer heights than rows.
std::vector<float> get_absolute_row_boundaries(const nimbel::common::TableObject& table);
// A horizontal line or dotted line: its mean y and x range.
bool get_horizontal_line_range(const nimbel::common::PathObject& path, float* y, float* x_min, float* x_max);
// Moves the table top down to y (more than 1 point below it): the first row shrinks and the
// first-row cells start at y. Returns y.
float apply_table_top(nimbel::common::TableObject& table, float y);
// The first horizontal ruling line across 75 % of the table near its top, above the first-row
// text when there is any (`stroked_only`: stroked, unfilled paths).
bool find_first_horizontal_border_y(const nimbel::common::TableObject& table,
                                    const std::vector<nimbel::common::PathObject>& lines,
                                    const std::vector<nimbel::common::TextSpan>& spans,
                                    const std::vector<nimbel::common::Rect>& caption_rects, float* y_out,
                                    bool stroked_only);

// Where caption text may lie: above `border_y`, and whether a ruling line set the table top.
struct TableTop {
  bool top_adjusted = false;
  float border_y = 0.0f;
};

// Rules-route top trim by the first ruling line or the caption boxes above the table; owned
// caption boxes leave `caption_rects`.
TableTop trim_rules_table_top(nimbel::common::TableObject& table, const std::vector<nimbel::common::PathObject>& lines,
                              const std::vector<nimbel::common::TextSpan>& spans,
                              std::vector<nimbel::common::Rect>& caption_rects);
// AI tables keep their top unless a thin filled bar lies on it with a stroked rule below.
TableTop settle_ai_table_top(nimbel::common::TableObject& table, const std::vector<nimbel::common::PathObject>& lines,
                             const std::vector<nimbel::common::TextSpan>& spans,
                             const std::vector<nimbel::common::Rect>& caption_rects);
// Drops the caption boxes that are really the table's first row.
void drop_owned_captions(const nimbel::common::TableObject& table, std::vector<nimbel::common::Rect>& caption_rects);

}  // namespace morvent::core
