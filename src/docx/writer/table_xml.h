#pragma once

#include <pugixml.hpp>

#include "docx/model/table.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// Appends one w:tbl: properties, grid, then the rows; covered cells are skipped and every
// written cell ends with at least one paragraph.
void append_table(EmitContext& ctx, pugi::xml_node parent, const model::Table& table);

}  // namespace razizov::serialize::detail
