#pragma once

// The table recognizers under one name (VELTable::predict_std_table, ...).

#include "analysis/tables/ruled_table_recognizer.h"
#include "analysis/tables/stream_table_cells.h"
#include "analysis/tables/stream_table_recognizer.h"

namespace veltable {

class VELTable : public RuledTableRecognizer, public StreamTableCells, public StreamTableRecognizer {
 public:
  VELTable() = delete;
};

}  // namespace veltable
