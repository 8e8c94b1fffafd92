/*
 * Writes a table as a graphic frame with a cell element at each grid position. A merge grid is
 * built first from the cell ranges and records which positions a spanning cell covers and which
 * cell starts where. The rows are then walked position by position, giving a merged placeholder, a
 * blank white cell, or a full cell with spans, borders, fill and texts. Cell ranges count from 1
 * with the end included, while the grid counts from 0.
 */
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "model/ooxml_units.h"
#include "writers/presentation/pptx_namespaces.h"
#include "writers/presentation/pptx_slide_writer.h"
#include "writers/presentation/pptx_units.h"

namespace velppt {

// Hash of a (row, column) pair.
struct pair_hash {
  // The shift makes the hash depend on order, so mirrored positions such as (1, 2) and (2, 1) need
  // not collide.
  std::size_t operator()(const std::pair<int, int>& key) const {
    return std::hash<int>()(key.first) ^ (std::hash<int>()(key.second) << 1);
  }
};

namespace {

using nimbel::common::BorderInfo;
using nimbel::common::CellBorderStyle;
using nimbel::common::TableObject;
using Position = std::pair<int, int>;

constexpr const char* kTableStyleId = "{2D5ABB26-0587-4C30-8999-92F81FD0307C}";
using nimbel::common::kEmuPerPoint;
// Merge grid values.
constexpr int kCoveredFromAbove = 1;
constexpr int kCoveredFromLeft = 2;
// The sum of the two values above: the position is covered from above and from the left at once.
constexpr int kCoveredBoth = 3;

// Which cell starts or covers each grid position.
struct MergeGrid {
  int rows = 0;
  int cols = 0;
  // Stored row by row. 0 marks a position that no cell spreads into, which includes one where a
  // cell merely starts.
  std::vector<int> values;
  std::unordered_map<Position, std::size_t, pair_hash> origins;  // first cell wins
  std::unordered_map<Position, std::size_t, pair_hash> covers;   // last cell wins

  // With 4 columns, (1, 2) is entry 6. Indexes are not checked, so r and c must lie in the grid.
  int& at(int r, int c) { return values[static_cast<std::size_t>(r) * cols + c]; }
};

// Marks one position that cell k spreads into; the cell's own start must not be passed. A 2 by 2
// cell starting at (0, 0) marks (0, 1) as covered from the left, (1, 0) as covered from above and
// (1, 1) as both. Marks of overlapping cells combine: from above plus from the left gives both.
void cover(MergeGrid& grid, const nimbel::common::CellPosition& cell, std::size_t k, int r, int c) {
  int& value = grid.at(r, c);
  const int origin_row = cell.start_row - 1;
  const int origin_col = cell.start_col - 1;
  if (r == origin_row) {
    // This direction is already recorded, so the value and the covering cell stay as they are.
    if (value == kCoveredFromLeft || value == kCoveredBoth) return;
    value = value == 0 ? kCoveredFromLeft : kCoveredBoth;
  } else if (c == origin_col) {
    if (value == kCoveredFromAbove || value == kCoveredBoth) return;
    value = value == 0 ? kCoveredFromAbove : kCoveredBoth;
  } else {
    value = kCoveredBoth;
  }
  grid.covers[{r, c}] = k;
}

MergeGrid build_merge_grid(const TableObject& table) {
  MergeGrid grid;
  // A negative size counts as 0, so the entry count below cannot wrap to a huge number.
  grid.rows = std::max(table.rows, 0);
  grid.cols = std::max(table.cols, 0);
  grid.values.assign(static_cast<std::size_t>(grid.rows) * grid.cols, 0);
  for (std::size_t k = 0; k < table.table_cells.size(); ++k) {
    const nimbel::common::CellPosition& cell = table.table_cells[k].first;
    if (cell.start_row >= 1 && cell.start_row <= grid.rows && cell.start_col >= 1 &&
        cell.start_col <= grid.cols) {
      grid.origins.emplace(Position{cell.start_row - 1, cell.start_col - 1}, k);
    }
    // Ranges are cut to the grid, so a cell reaching past the edge marks only positions that
    // exist, and one wholly outside gives empty loops.
    const int r0 = std::max(cell.start_row, 1) - 1;
    const int r1 = std::min(grid.rows - 1, cell.end_row - 1);
    const int c0 = std::max(cell.start_col, 1) - 1;
    const int c1 = std::min(grid.cols - 1, cell.end_col - 1);
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        if (r != cell.start_row - 1 || c != cell.start_col - 1) cover(grid, cell, k, r, c);
      }
    }
  }
  return grid;
}

void append_border(pugi::xml_node cell_properties, const char* name, const BorderInfo& border) {
  // With no line element for a side, its look is left to the table style.
  if (border.style == CellBorderStyle::kNone) return;
  pugi::xml_node line = cell_properties.append_child(name);
  line.append_attribute("w") = to_extent_emu(border.width);
  line.append_child("a:solidFill").append_child("a:srgbClr").append_attribute("val") =
      hex_color(border.color).c_str();
  line.append_child("a:prstDash").append_attribute("val") =
      SlideWriter::convert_border_style(border.style).c_str();
}

void append_borders(pugi::xml_node cell_properties, const TableObject& table, std::size_t k) {
  if (k >= table.row_borders.size()) return;
  const nimbel::common::CellBorderInfo& borders = table.row_borders[k];
  append_border(cell_properties, "a:lnL", borders.left);
  append_border(cell_properties, "a:lnR", borders.right);
  append_border(cell_properties, "a:lnT", borders.top);
  append_border(cell_properties, "a:lnB", borders.bottom);
}

pugi::xml_node append_cell_properties(pugi::xml_node cell) {
  pugi::xml_node properties = cell.append_child("a:tcPr");
  // Explicit zeros are needed because the DrawingML defaults for cell margins are not zero.
  for (const char* margin : {"marL", "marT", "marR", "marB"}) properties.append_attribute(margin) = "0";
  return properties;
}

pugi::xml_node append_cell_body(pugi::xml_node cell) {
  pugi::xml_node body = cell.append_child("a:txBody");
  pugi::xml_node properties = body.append_child("a:bodyPr");
  for (const char* inset : {"lIns", "tIns", "rIns", "bIns"}) properties.append_attribute(inset) = "0";
  body.append_child("a:lstStyle");
  return body;
}

void append_fill(pugi::xml_node cell_properties, const std::string& color) {
  cell_properties.append_child("a:solidFill").append_child("a:srgbClr").append_attribute("val") =
      color.c_str();
}

// A paragraph of almost no height that every written cell body starts with.
void append_spacer(pugi::xml_node body) {
  pugi::xml_node paragraph = body.append_child("a:p");
  // A spacing of 1 is 0.01 pt, and the run size of 100 below is 1 pt.
  append_spacing(paragraph.append_child("a:pPr"), "a:lnSpc", 1);
  pugi::xml_node run = paragraph.append_child("a:r");
  run.append_child("a:rPr").append_attribute("sz") = "100";
  run.append_child("a:t");
}

// The width of the columns a cell spans, in points.
float spanned_width(const TableObject& table, const nimbel::common::CellPosition& cell) {
  float width = 0.0f;
  // For columns 2 to 3 of widths 50, 60 and 70 the sum is 130. Columns without a stored width add
  // nothing.
  const int last = std::min(cell.end_col, static_cast<int>(table.width_of_cols.size()));
  for (int c = std::max(cell.start_col, 1); c <= last; ++c) width += static_cast<float>(table.width_of_cols[c - 1]);
  return width;
}

void write_covered_cell(pugi::xml_node cell, int value, const TableObject& table,
                        const MergeGrid& grid, int r, int c) {
  if (value != kCoveredFromLeft) cell.append_attribute("vMerge") = "1";
  if (value != kCoveredFromAbove) cell.append_attribute("hMerge") = "1";
  // The schema wants the text body before a:tcPr, and a body needs at least one paragraph even
  // when it shows nothing.
  append_cell_body(cell).append_child("a:p").append_child("a:pPr");
  pugi::xml_node properties = append_cell_properties(cell);
  // A position covered only from the left gets no borders of its own; one reached from above takes
  // those of the cell recorded as covering it.
  if (value == kCoveredFromLeft) return;
  const auto covering = grid.covers.find({r, c});
  if (covering != grid.covers.end()) append_borders(properties, table, covering->second);
}

}  // namespace

std::string SlideWriter::convert_border_style(CellBorderStyle style) {
  switch (style) {
    case CellBorderStyle::kSingle:
    case CellBorderStyle::kDouble:
    case CellBorderStyle::kWave:
      // The preset dashes have no double or wavy form, so these are drawn as one plain line.
      return "solid";
    case CellBorderStyle::kDotted:
      return "dot";
    case CellBorderStyle::kDashed:
    case CellBorderStyle::kDotDash:
      return "dash";
    case CellBorderStyle::kNone:
      return "none";
  }
  // Reached only by a value outside the enumerators above.
  return {};
}

void SlideWriter::add_table(TableObject* table, bool with_images) {
  pugi::xml_node tree = shape_tree();
  if (!table || !tree) return;
  if (with_images) {
    std::vector<nimbel::common::ImageObject*> images;
    // The pointers refer to images held by the table, which must stay in place until they are
    // drawn.
    collect_table_images(table, images);
    for (nimbel::common::ImageObject* image : images) add_image(image);
  }
  pugi::xml_node frame = tree.append_child("p:graphicFrame");
  pugi::xml_node names = append_shape_names(frame, "p:nvGraphicFramePr", "Table ").parent();
  names.append_child("p:cNvGraphicFramePr");
  names.append_child("p:nvPr");
  const auto& rect = table->rect;
  append_transform(frame, "p:xfrm", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  pugi::xml_node data = frame.append_child("a:graphic").append_child("a:graphicData");
  data.append_attribute("uri") = kDrawingTableNamespace;
  pugi::xml_node grid_table = data.append_child("a:tbl");
  pugi::xml_node table_properties = grid_table.append_child("a:tblPr");
  table_properties.append_attribute("firstRow") = "1";
  table_properties.append_child("a:tableStyleId").text() = kTableStyleId;
  pugi::xml_node columns = grid_table.append_child("a:tblGrid");
  for (const int width : table->width_of_cols) {
    // Widening before the multiplication keeps a large width from overflowing int. At 12700 EMU
    // per point, 72 points become 914400; a negative width becomes 0.
    columns.append_child("a:gridCol").append_attribute("w") =
        std::max(0LL, static_cast<long long>(width) * kEmuPerPoint);
  }
  MergeGrid grid = build_merge_grid(*table);
  for (int r = 0; r < grid.rows; ++r) {
    const int height = static_cast<std::size_t>(r) < table->height_of_rows.size() ? table->height_of_rows[r] : 0;
    pugi::xml_node row = grid_table.append_child("a:tr");
    row.append_attribute("h") = std::max(0LL, static_cast<long long>(height) * kEmuPerPoint);
    for (int c = 0; c < grid.cols; ++c) {
      pugi::xml_node cell = row.append_child("a:tc");
      const int value = grid.at(r, c);
      // Tested before the origin lookup, so a position covered by one cell and started by another
      // is written as merged.
      if (value != 0) {
        write_covered_cell(cell, value, *table, grid, r, c);
        continue;
      }
      const auto origin = grid.origins.find({r, c});
      if (origin == grid.origins.end() || origin->second >= table->table_cells.size()) {
        append_fill(cell.append_child("a:tcPr"), "FFFFFF");
        continue;
      }
      const std::size_t k = origin->second;
      const nimbel::common::CellPosition& span = table->table_cells[k].first;
      // The end row is included: rows 2 to 4 give a rowSpan of 3. A cell of one row or one column
      // carries no span attribute for it.
      if (span.end_row - span.start_row > 0) cell.append_attribute("rowSpan") = span.end_row - span.start_row + 1;
      if (span.end_col - span.start_col > 0) cell.append_attribute("gridSpan") = span.end_col - span.start_col + 1;
      pugi::xml_node body = append_cell_body(cell);
      pugi::xml_node cell_properties = append_cell_properties(cell);
      // In a:tcPr the schema puts the border lines before the fill.
      append_borders(cell_properties, *table, k);
      append_fill(cell_properties, k < table->cell_colors.size() ? hex_color(table->cell_colors[k]) : "FFFFFF");
      if (k < table->cell_texts.size() && !table->cell_texts[k].empty()) {
        // Fitting comes before the runs are written and uses the width of the columns the cell
        // spans, not just its first one.
        for (nimbel::common::TextObject& text : table->cell_texts[k]) text_fitting.fit(text, spanned_width(*table, span));
        add_text_to_table_cell(body, table->cell_texts[k]);
      } else {
        append_spacer(body);
      }
    }
  }
}

void SlideWriter::add_text_to_table_cell(pugi::xml_node& text_body,
                                         const std::vector<nimbel::common::TextObject>& texts) {
  append_spacer(text_body);
  for (const nimbel::common::TextObject& text : texts) {
    pugi::xml_node paragraph = text_body.append_child("a:p");
    pugi::xml_node properties = paragraph.append_child("a:pPr");
    if (text.first_line_indent > 0.0f) properties.append_attribute("indent") = to_emu(text.first_line_indent);
    properties.append_attribute("algn") = "l";
    properties.append_attribute("marL") = std::max(0, to_emu(text.left_indent));
    append_line_spacing(properties, truncate_to_int(text.line_spacing * 100.0f));
    if (text.space_before > 0.0f) {
      // Rounded to whole points before scaling, so 3.4 pt gives 300.
      append_spacing(properties, "a:spcBef", round_half_away(text.space_before) * 100);
    }
    write_broken_lines(paragraph, text);
  }
}

}  // namespace velppt
