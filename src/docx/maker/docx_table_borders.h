#pragma once

#include "docx/model/table.h"
#include "model/table_object.h"

namespace morvent::conversion::docx {

// Cell borders of a Word table from a table object's grid and cell border records. Rows and
// columns are 0-based Word indexes; `record` indexes the table's cell records.
class DocxTableBorders {
 public:
  // Explicit none borders on every shown cell of a table whose records draw no border at all.
  static void prepare(razizov::model::Table& word, const nimbel::common::TableObject& table);
  // Where only one of two grid cells sharing an edge shows a border against both fills, the
  // other takes it over. Grid-complete tables only.
  static void reconcile_shared_edges(nimbel::common::TableObject& table);
  // Borders of a cell spanning grid columns c0..c1 of `row` from the grid records; false when
  // the table is not grid-complete or the span lies outside it.
  static bool apply_grid_cell_borders(razizov::model::TableCell& cell,
                                      const nimbel::common::TableObject& table, int row, int c0,
                                      int c1, int record);
  static void apply_record_cell_borders(razizov::model::TableCell& cell,
                                        const nimbel::common::TableObject& table, int record);
  // The fill behind cell record `record`: its colour, else opaque white.
  static nimbel::common::Color record_fill(const nimbel::common::TableObject& table, int record);
  // One Word border side from a border entry over `fill`.
  static razizov::model::DocxBorder word_border(const nimbel::common::BorderInfo& entry,
                                                const nimbel::common::Color& fill);
};

}  // namespace morvent::conversion::docx
