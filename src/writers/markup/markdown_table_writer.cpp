/*
 * Fills an HTML table block from a table object, one grid position at a time. TableCellGrid tells
 * whether a position is free, covered or the first of a cell, and which record describes that
 * cell. Free positions keep their default single cell, and a table the grid finds unusable adds
 * nothing.
 */
#include <string>

#include "analysis/text/object_text.h"
#include "model/page.h"
#include "writers/markup/markdown_converter.h"
#include "writers/markup/markdown_document.h"
#include "writers/markup/table_cell_grid.h"

namespace morvent::conversion::markdown {

namespace {

// Bounds are inclusive: 2 to 4 gives 3, and a reversed pair gives 1.
int span(std::int32_t first, std::int32_t last) { return last < first ? 1 : last - first + 1; }

}  // namespace

// Cell colours and texts are taken by the running number of first positions in row-major
// order; lists shorter than that leave the remaining cells unstyled or empty.
void Markdown::WriteTableObjectToMd(const nimbel::common::TableObject& table) {
  const TableCellGrid grid(table);
  if (!grid.usable()) return;
  const auto block = document_->AppendTable(grid.rows(), grid.cols());
  std::size_t k = 0;
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.cols(); ++c) {
      if (grid.mark(r, c) == TableCellGrid::kFree) continue;
      const auto info = block->GetCell(r, c)->GetCellInfo();
      if (grid.mark(r, c) == TableCellGrid::kCovered) {
        // Zero spans make Tablecell::Render skip the position.
        info->rowspan = 0;
        info->colspan = 0;
        continue;
      }
      const nimbel::common::CellPosition& record = table.table_cells[grid.record(r, c)].first;
      info->rowspan = span(record.start_row, record.end_row);
      info->colspan = span(record.start_col, record.end_col);
      const auto cell = block->GetCell(r, c);
      if (k < table.cell_colors.size()) {
        const nimbel::common::Color& colour = table.cell_colors[k];
        cell->SetTableCellStyle("background-color: " + RGBToHex(colour.r, colour.g, colour.b) +
                                ";");
      }
      if (k < table.cell_texts.size()) {
        for (const auto& text : table.cell_texts[k]) cell->AppendText(morvent::utils::object_reading_text(text, " ", true));
      }
      // In a 2x2 table with a merged top row, (0,0) is number 0, (1,0) is 1 and (1,1) is 2;
      // counting the covered (0,1) would shift the later texts and colours.
      ++k;
    }
  }
}

}  // namespace morvent::conversion::markdown
