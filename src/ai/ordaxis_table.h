#pragma once

#include "model/table_object.h"
#include "morvent/ordaxis_records.h"

namespace morvent::model {

// Applies the outcome of one table inference to `table` and returns `status`. A non-zero status
// is logged and leaves the table as it is, except that -200 (a partial table) sets its
// confidence to -1. On 0 the first of `tables`, if any, takes the table's rect truncated toward
// zero as its position and replaces the table; the caller still owns and frees `tables`.
int take_table_result(int status, ox_table* tables, int count, nimbel::common::TableObject& table);

}  // namespace morvent::model
