#include <algorithm>
#include <cmath>
#include <numeric>

#include "docx/evidence/docx_table_images.h"
#include "docx/maker/docx_maker.h"
#include "utils/color_text.h"

// The content of a Word table's cells: fill, width, paragraphs and pictures of each cell
// record, and the table's pictures that belong to no cell or to a table written as paragraphs.
namespace morvent::conversion::docx {

namespace {

using nimbel::common::ImageObject;
using nimbel::common::TableObject;
using nimbel::common::TextObject;
using razizov::model::CellVMerge;
using razizov::model::Paragraph;
using razizov::model::TableCell;

// A picture written beside the table over cell text hides the fill of the cells it meets,
// so that the picture stays visible behind the text.
bool fill_suppressed(const TableObject& table, std::size_t record) {
  const auto& cell = table.table_cells[record].second;
  return std::any_of(table.images.begin(), table.images.end(), [&](const ImageObject& image) {
    return docx_table_image_needs_residual_emission(table, image) &&
           docx_table_rect_touches_cell_text(table, image.rect) && image.rect.intersect(cell, 0.0f);
  });
}

void set_cell_fill(TableCell& cell, const TableObject& table, std::size_t record) {
  if (record >= table.cell_colors.size() || table.cell_colors[record].a == 0) return;
  if (fill_suppressed(table, record)) return;
  cell.setFillColor(utils::ColorText::color_to_hex_string(table.cell_colors[record], true, false));
}

// The cell's width: the sum of the whole-point widths of its columns.
void set_cell_width(TableCell& cell, const TableObject& table, std::size_t record) {
  const auto& p = table.table_cells[record].first;
  const auto& widths = table.width_of_cols;
  if (widths.empty()) return;
  const int n = std::min(p.end_col, static_cast<int>(widths.size()));
  if (n < p.start_col) return;
  const int sum = std::accumulate(widths.begin() + (p.start_col - 1), widths.begin() + n, 0);
  if (sum > 0) cell.setWidth(static_cast<int>(std::lround(sum * 20.0)), "dxa");
}

}  // namespace

void DocxMaker::write_table_cell(TableCell& cell, TableObject& table, std::size_t record) {
  set_cell_fill(cell, table, record);
  set_cell_width(cell, table, record);
  cell.blocks.clear();
  Paragraph* paragraph = &cell.appendParagraph();
  reset_paragraph_format(*paragraph);
  if (record < table.cell_texts.size() && !table.cell_texts[record].empty()) {
    if (cell.vMerge == CellVMerge::Continue) {
      cell.vMerge = CellVMerge::Restart;
      cell.mergeRoot.reset();
    }
    for (std::size_t k = 0; k < table.cell_texts[record].size(); ++k) {
      if (k > 0) paragraph = &cell.appendParagraph();
      write_cell_paragraph(*paragraph, table.cell_texts[record][k]);
    }
  }
  for (ImageObject& image : table.images) {
    if (!should_emit_docx_table_image_in_cell(table, image, record)) continue;
    image.wrap_type = nimbel::common::ImageWrapType::kInFrontOfText;
    make_image(&image, SourceOutputContainer::kTable, nullptr, 0);
  }
}

void DocxMaker::write_cell_paragraph(Paragraph& paragraph, const TextObject& text) {
  set_paragraph_style(paragraph, text);
  set_paragraph_text(paragraph, text, true);
  for (const auto& line : text.lines) {
    for (const float x : line.marks) {
      paragraph.appendTabStop(static_cast<int>(std::lround(x * 20.0f)), nimbel::common::CatalogueTabType::kNone,
                              "left");
    }
  }
}

void DocxMaker::write_residual_table_images(TableObject& table) {
  for (ImageObject& image : table.images) {
    if (!docx_table_image_needs_residual_emission(table, image)) continue;
    image.wrap_type = decide_residual_table_image_wrap(table, image);
    make_image(&image, SourceOutputContainer::kTable, nullptr, 0);
  }
}

void DocxMaker::write_unwrapped_table_images(TableObject& table) {
  for (ImageObject& image : table.images) {
    const auto wrap = docx_unwrapped_table_image_wrap(table, image);
    if (!wrap) continue;
    image.wrap_type = *wrap;
    make_image(&image, SourceOutputContainer::kTable, nullptr, 0);
  }
}

}  // namespace morvent::conversion::docx
