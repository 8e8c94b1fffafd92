#pragma once

#include <vector>

#include "model/path_records.h"
#include "model/table_object.h"
#include "model/text_model.h"

namespace morvent::core {

// First-row cells that run into a row-spanning first-column cell start at its right edge, in
// column 2.
void repair_first_column(nimbel::common::TableObject& table);
// Adds row lines at full-width horizontal rules inside a row that vertical rules or text on
// both sides confirm; cells are cut at them. Only for grids of one-row cells that tile.
void split_table_rows_by_path_lines(nimbel::common::TableObject& table,
                                    const std::vector<nimbel::common::PathObject>& lines,
                                    const std::vector<nimbel::common::TextSpan>& spans);
// Snaps inner column lines to nearby vertical rules and adds column lines at rules through at
// least half the table that horizontal rules or text on both sides confirm; cells are cut.
void split_table_columns_by_path_lines(nimbel::common::TableObject& table,
                                       const std::vector<nimbel::common::PathObject>& lines,
                                       const std::vector<nimbel::common::TextSpan>& spans);

}  // namespace morvent::core
