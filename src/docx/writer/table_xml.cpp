/*
 * Writes one table as a w:tbl element: properties, column grid, then a w:tr for each row with its
 * cells. The helpers append to fresh elements, so the order of the calls is the order of the
 * children, which the schema fixes; moving a call moves an element. Cell content goes out to the
 * flow block writer, with the caller's EmitContext passed through. Most optional model values
 * leave their element out when unset, so the reader's default applies.
 */
#include "docx/writer/table_xml.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "docx/model/paragraph.h"
#include "docx/writer/flow_dispatch.h"
#include "docx/writer/paragraph_xml.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

namespace {

using model::Table;
using model::TableCell;
using model::TableRow;
using model::TypedLength;

// The pair holds the number first and its unit type second: {5000, "pct"} gives w:w="5000"
// w:type="pct".
void append_typed_length(pugi::xml_node parent, const char* name, const TypedLength& length) {
  pugi::xml_node node = parent.append_child(name);
  set_attr(node, "w:w", length.first);
  set_attr(node, "w:type", length.second);
}

// Tables have no justified setting in the schema, so code 3 becomes center like code 1. Unknown
// codes give start.
const char* table_jc(nimbel::common::AlignmentType alignment) {
  switch (static_cast<int>(alignment)) {
    case 1:
    case 3: return "center";
    case 2: return "end";
    default: return "start";
  }
}

void append_table_borders(pugi::xml_node tblPr, const Table& table) {
  append_border_group(tblPr, "w:tblBorders",
                      {{"w:top", &table.topBorder},
                       {"w:left", &table.leftBorder},
                       {"w:bottom", &table.bottomBorder},
                       {"w:right", &table.rightBorder},
                       {"w:insideH", &table.insideHBorder},
                       {"w:insideV", &table.insideVBorder}});
}

// The early return avoids an empty w:tblCellMar. The sides are written as top, start, bottom, end,
// the schema order, which differs from the order of the test.
void append_cell_margins(pugi::xml_node tblPr, const Table& table) {
  if (!table.cellMarginTop && !table.cellMarginBottom && !table.cellMarginLeft &&
      !table.cellMarginRight) {
    return;
  }
  pugi::xml_node node = tblPr.append_child("w:tblCellMar");
  if (table.cellMarginTop) append_typed_length(node, "w:top", *table.cellMarginTop);
  if (table.cellMarginLeft) append_typed_length(node, "w:start", *table.cellMarginLeft);
  if (table.cellMarginBottom) append_typed_length(node, "w:bottom", *table.cellMarginBottom);
  if (table.cellMarginRight) append_typed_length(node, "w:end", *table.cellMarginRight);
}

void append_table_properties(pugi::xml_node tbl, const Table& table) {
  pugi::xml_node tblPr = tbl.append_child("w:tblPr");
  append_typed_length(tblPr, "w:tblW", TypedLength{table.width, table.widthType});
  if (table.alignment) set_attr(tblPr.append_child("w:jc"), "w:val", table_jc(*table.alignment));
  if (table.leftIndent) append_typed_length(tblPr, "w:tblInd", *table.leftIndent);
  append_table_borders(tblPr, table);
  // With fixed layout the reader keeps the given widths; without the element it may resize columns
  // to fit their content.
  if (table.fixedLayout) set_attr(tblPr.append_child("w:tblLayout"), "w:type", "fixed");
  append_cell_margins(tblPr, table);
}

void append_grid(pugi::xml_node tbl, const Table& table) {
  pugi::xml_node grid = tbl.append_child("w:tblGrid");
  // The shorter of the two counts wins, which keeps the index inside the width list: 4 columns
  // with 3 widths give 3 grid columns, and surplus widths are dropped.
  const std::size_t count = std::min(static_cast<std::size_t>(table.columnCount()),
                                     table.gridColumnWidths.size());
  for (std::size_t index = 0; index < count; ++index) {
    set_attr(grid.append_child("w:gridCol"), "w:w", table.gridColumnWidths[index]);
  }
}

// The row's own height, else the first cell height; the rule is written only when it is one
// of the schema's values.
void append_row_height(pugi::xml_node tr, const TableRow& row) {
  std::optional<TypedLength> height;
  // A row height without a rule carries an empty string, which fails the test below, so no w:hRule
  // is written.
  if (row.height) height = TypedLength{*row.height, row.heightRule.value_or("")};
  // Only runs its search when the row has no height. With cell heights unset, 300 and 500, the row
  // takes 300, not the largest. Covered cells count here too, although they are not written.
  for (const TableCell& cell : row.cells) {
    if (height) break;
    if (cell.height) height = cell.height;
  }
  if (!height) return;
  pugi::xml_node node = tr.append_child("w:trPr").append_child("w:trHeight");
  // A negative height is written as 0.
  set_attr(node, "w:val", std::max<std::int32_t>(height->first, 0));
  const std::string& rule = height->second;
  if (rule == "auto" || rule == "exact" || rule == "atLeast") set_attr(node, "w:hRule", rule);
}

void append_cell_borders(pugi::xml_node tcPr, const TableCell& cell) {
  append_border_group(tcPr, "w:tcBorders",
                      {{"w:top", &cell.topBorder},
                       {"w:left", &cell.leftBorder},
                       {"w:bottom", &cell.bottomBorder},
                       {"w:right", &cell.rightBorder},
                       {"w:tl2br", &cell.tl2brBorder},
                       {"w:tr2bl", &cell.tr2blBorder}});
}

// The steps follow the schema sequence for cell properties. The w:tcPr element itself is written
// even if nothing goes into it.
void append_cell_properties(pugi::xml_node tc, const TableCell& cell) {
  pugi::xml_node tcPr = tc.append_child("w:tcPr");
  if (cell.width) append_typed_length(tcPr, "w:tcW", *cell.width);
  // A cell takes one grid column by default, so a span of 1 or less needs no element.
  if (cell.colSpan >= 2) set_attr(tcPr.append_child("w:gridSpan"), "w:val", cell.colSpan);
  if (cell.vMerge != model::CellVMerge::None) {
    set_attr(tcPr.append_child("w:vMerge"), "w:val",
             cell.vMerge == model::CellVMerge::Restart ? "restart" : "continue");
  }
  append_cell_borders(tcPr, cell);
  if (cell.fillColor && !cell.fillColor->empty()) {
    pugi::xml_node shd = tcPr.append_child("w:shd");
    // "clear" means no pattern is drawn over the fill, so the fill color shows unchanged.
    set_attr(shd, "w:val", "clear");
    set_attr(shd, "w:fill", *cell.fillColor);
  }
  if (cell.textDirection) {
    // Only 0 selects bottom to top; other set values give top to bottom.
    set_attr(tcPr.append_child("w:textDirection"), "w:val",
             *cell.textDirection == 0 ? "btLr" : "tbRl");
  }
  if (cell.vAlign) {
    const char* value = *cell.vAlign == 1 ? "center" : *cell.vAlign == 2 ? "bottom" : "top";
    set_attr(tcPr.append_child("w:vAlign"), "w:val", value);
  }
}

void append_cell(EmitContext& ctx, pugi::xml_node tr, const TableCell& cell) {
  pugi::xml_node tc = tr.append_child("w:tc");
  append_cell_properties(tc, cell);
  // Stays false when the cell has no blocks, or they are null or not written by the flow writer.
  // The empty paragraph below then fills the cell, as a w:tc without block content is invalid.
  bool wrote = false;
  for (const auto& block : cell.blocks) {
    if (block && append_supported_flow_block(ctx, tc, *block, kEmitParagraph)) wrote = true;
  }
  if (!wrote) append_paragraph(ctx, tc, model::Paragraph{});
}

}  // namespace

void append_table(EmitContext& ctx, pugi::xml_node parent, const Table& table) {
  pugi::xml_node tbl = parent.append_child("w:tbl");
  append_table_properties(tbl, table);
  append_grid(tbl, table);
  for (const TableRow& row : table.rows) {
    pugi::xml_node tr = tbl.append_child("w:tr");
    append_row_height(tr, row);
    for (const TableCell& cell : row.cells) {
      // The covering cell's colSpan has to account for the skipped cells, or later cells shift
      // left: a span of 2 followed by one covered cell fills two grid columns. A cell continuing a
      // vertical merge still needs its own w:tc, so it must not be marked covered.
      if (!cell.covered) append_cell(ctx, tr, cell);
    }
  }
}

}  // namespace razizov::serialize::detail
