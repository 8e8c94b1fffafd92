#pragma once

#include <cstdint>

#include "model/table_object.h"

namespace morvent::conversion::docx {

// How tall Word draws the table (twips): its row heights, each "at least" row grown to the
// content of the cells ending in it, plus the widths of the horizontal rules; 0 when nothing
// can be estimated.
std::int64_t estimate_docx_table_height_twips(const nimbel::common::TableObject& table);

}  // namespace morvent::conversion::docx
