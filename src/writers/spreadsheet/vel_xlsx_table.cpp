// VELXlsx: tables into cells.
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

#include "writers/spreadsheet/vel_xlsx.h"
#include "writers/spreadsheet/xlsx_formats.h"

namespace velxlsx {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextObject;

// A picture in a table cell: its smaller side above kMinPictureSide, below
// kMaxPictureShare of the table's area, within kCellReach of the cell, shown at kCellPictureScale.
constexpr float kMinPictureSide = 10.0f;
constexpr float kMaxPictureShare = 0.7f;
constexpr float kCellReach = 10.0f;
constexpr double kCellPictureScale = 0.7;

// An index past the end of cell_texts gives a function-static empty vector, so the returned
// reference stays valid and callers need no check of their own.
const std::vector<TextObject>& cell_paragraphs(const TableObject& table, std::size_t cell) {
  static const std::vector<TextObject> kNone;
  return cell < table.cell_texts.size() ? table.cell_texts[cell] : kNone;
}

// Makes a new format for each cell rather than sharing one, because AppendParagraph later writes
// styles, an indent or a number format into the format it is handed. The font comes from the first
// span of the first line of the first paragraph; a cell without one gets a default Style.
lxw_format* cell_format(lxw_workbook* workbook, const TableObject& table, std::size_t cell) {
  const std::vector<TextObject>& paragraphs = cell_paragraphs(table, cell);
  nimbel::common::Style style;
  if (!paragraphs.empty() && !paragraphs[0].lines.empty() &&
      !paragraphs[0].lines[0].spans.empty()) {
    style = paragraphs[0].lines[0].spans[0].style;
  }
  lxw_format* format = workbook_add_format(workbook);
  XlsxFormats::style_to_format(format, style);
  if (paragraphs.empty()) {
    format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
  } else {
    format_set_align(format, XlsxFormats::horizontal_alignment(paragraphs[0].horizontal_alignment));
    format_set_align(format, XlsxFormats::vertical_alignment(paragraphs[0].vertical_alignment));
  }
  // One border record per entry of the cell list.
  if (cell < table.row_borders.size()) XlsxFormats::set_borders(format, table.row_borders[cell]);
  format_set_text_wrap(format);
  if (cell < table.cell_colors.size()) XlsxFormats::set_fill(format, &table.cell_colors[cell]);
  return format;
}

// Strict comparisons: boxes that merely touch do not overlap, so a picture starting at 50 may
// stand right beside text ending at 50.
bool overlaps(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool picture_fits_cell(const ImageObject& image, const Rect& cell, const Rect& table,
                       const std::vector<TextObject>& paragraphs) {
  const Rect& box = image.rect;
  const float area = box.width() * box.height();
  // Both size tests are negated comparisons, so a NaN width or height is rejected as well.
  if (!(std::min(box.width(), box.height()) > kMinPictureSide)) return false;
  // For a table 400 wide and 200 high the limit is 56000: a picture of 300 by 200 (60000) is left
  // out, one of 280 by 190 (53200) goes on.
  if (!(area < kMaxPictureShare * table.width() * table.height())) return false;
  // The reach stops at zero on the left and top: a cell starting at 4 reaches back to 0, not to
  // -6.
  const Rect reach{std::max(cell.left - kCellReach, 0.0f), std::max(cell.top - kCellReach, 0.0f),
                   cell.right + kCellReach, cell.bottom + kCellReach};
  if (!inside(box, reach)) return false;
  // With no paragraphs this holds at once, so an empty cell can take a picture. One paragraph
  // without a valid box rejects it, since overlap cannot be ruled out.
  return std::all_of(paragraphs.begin(), paragraphs.end(), [&](const TextObject& paragraph) {
    return paragraph.rect.valid() && !overlaps(paragraph.rect, box);
  });
}

}  // namespace

void VELXlsx::AppendTable(int row, int col, const TableObject& table,
                          const std::vector<int>* indents) {
  if (!can_write(row, col)) return;
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    const nimbel::common::CellPosition& position = table.table_cells[i].first;
    lxw_format* format = cell_format(workbook, table, i);
    // Cell positions count from 1 and sheet rows from 0. With row 5, a cell spanning rows 2 to 3
    // lands on sheet rows 6 to 7.
    const int cell_row = row + position.start_row - 1;
    const int cell_col = col + position.start_col - 1;
    if (position.end_row > position.start_row || position.end_col > position.start_col) {
      // Merged before the text is written, so the top left cell ends up with what is written
      // below.
      TryMergeRange(cell_row, row + position.end_row - 1, cell_col, col + position.end_col - 1,
                    format);
    }
    TextObject merged;
    for (const TextObject& paragraph : cell_paragraphs(table, i)) {
      // Merging takes a pointer to a modifiable object, while the table is const, so a copy is
      // handed over.
      TextObject copy = paragraph;
      merged.merge(&copy, true);
    }
    // The check at the top covers just the table's first cell; a later one may still lie outside
    // the sheet, and it is skipped with its pictures.
    if (!can_write(cell_row, cell_col)) continue;
    if (merged.lines.empty()) {
      worksheet_write_string(worksheet, static_cast<lxw_row_t>(cell_row),
                             static_cast<lxw_col_t>(cell_col), "", format);
    } else {
      // Indents are matched by position in the cell list; a missing or shorter list means no
      // indent.
      const bool indented = indents != nullptr && i < indents->size();
      AppendParagraph(cell_row, cell_col, merged, format, nullptr, false,
                      indented ? (*indents)[i] : 0);
    }
    place_table_images(cell_row, cell_col, table, i);
  }
}

void VELXlsx::place_table_images(int row, int col, const TableObject& table, std::size_t cell) {
  const Rect& cell_rect = table.table_cells[cell].second;
  for (const ImageObject& image : table.images) {
    if (!picture_fits_cell(image, cell_rect, table.rect, cell_paragraphs(table, cell))) continue;
    // Offsets are the distance from the cell's corner, rounded up: a picture 12.3 to the right of
    // the cell's left edge gets 13.
    AppendImage(row, col, image, static_cast<int>(std::ceil(image.rect.left - cell_rect.left)),
                static_cast<int>(std::ceil(image.rect.top - cell_rect.top)), kCellPictureScale,
                kCellPictureScale);
  }
}

}  // namespace velxlsx
