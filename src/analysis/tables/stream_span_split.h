#pragma once

#include <optional>
#include <vector>

#include "model/geometry.h"
#include "model/table_object.h"

namespace veltable::detail {

// Bottom edge of every row from the cells' edges (the median of the cell edges at each
// boundary, the table's height for the last row); nothing when a boundary has no cell edge or
// the bottoms do not increase. Table-local cells.
std::optional<std::vector<float>> source_stream_row_bottoms(const nimbel::common::TableObject& table);

// Splits one-row cells spanning several columns into one cell per column where the visual-gap
// boxes confirm every column and every boundary inside the span in at least three rows (and
// 30 % of the rows with evidence). Only the cells may change.
void split_source_spanning_stream_cells(nimbel::common::TableObject& table,
                                        const std::vector<nimbel::common::Rect>& gap_boxes);

}  // namespace veltable::detail
