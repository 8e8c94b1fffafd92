#pragma once

#include <cstdint>
#include <vector>

#include "docx/model/table.h"
#include "model/table_object.h"

// Row heights of Word tables built from table objects: exact where the source height is proven
// to hold the row's content, at least otherwise, with the reason.
namespace morvent::conversion::docx {

struct DocxTableRowHeightDecision {
  std::int32_t height_pt = 0;  // the table's own row height in whole points, 0 for none
  razizov::model::Table::RowHeightRule rule = razizov::model::Table::RowHeightRule::AtLeast;
  std::int32_t reason = 2;  // a DocxRowHeightReason
};

// One decision per row of the table (empty for a table without rows).
std::vector<DocxTableRowHeightDecision> resolve_docx_table_row_height_decisions(
    const nimbel::common::TableObject& table);

// A row height in twips less the widest visible bottom border Word draws inside the row;
// results below 1 become 0.
std::int32_t resolve_docx_table_serialized_row_height_twips(const razizov::model::Table& table, int row,
                                                            std::int32_t height_twips);

}  // namespace morvent::conversion::docx
