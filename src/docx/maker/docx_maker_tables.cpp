/*
 * Writes a table object as a Word table, or as plain paragraphs when the acceptance test turns it
 * down. Body tables go straight into the document and tables of fat objects into a text frame, and
 * both then share one routine that fills the grid. That routine depends on its order: merges come
 * first, then the borders and content of each record, then the passes that read the finished
 * cells, and row heights last.
 */
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "docx/evidence/docx_table_acceptance.h"
#include "docx/evidence/docx_table_images.h"
#include "docx/evidence/table_row_heights.h"
#include "docx/maker/docx_maker.h"
#include "docx/maker/docx_table_borders.h"
#include "docx/model/emu_rect.h"
#include "model/vel_logger.h"

// Word tables from table objects: in the body flow, in fat objects, and their grid, merges,
// borders and row heights. The cells' own content is written by docx_maker_table_cells.cpp.
namespace morvent::conversion::docx {

namespace {

using nimbel::common::TableObject;
using nimbel::common::TextObject;
using razizov::model::CellVMerge;
using razizov::model::Paragraph;
using razizov::model::Table;
using razizov::model::TableCell;

// A cell record's Word span: 0-based, inclusive.
struct RecordSpan {
  int r0, r1, c0, c1;
};

// Records count rows and columns from 1: start_row 1 and end_row 2 become r0 = 0 and r1 = 1.
RecordSpan record_span(const TableObject& table, std::size_t i) {
  const auto& p = table.table_cells[i].first;
  return {p.start_row - 1, p.end_row - 1, p.start_col - 1, p.end_col - 1};
}

// Another record starting at `row` and covering `column` ends a vertical merge above it.
bool other_record_starts_at(const TableObject& table, std::size_t self, int row, int column) {
  for (std::size_t k = 0; k < table.table_cells.size(); ++k) {
    const RecordSpan s = record_span(table, k);
    // The column test takes in records wider than one column, so a record over columns 1 to 3 also
    // stops a merge running down column 2.
    if (k != self && s.r0 == row && s.c0 <= column && s.c1 >= column) return true;
  }
  return false;
}

// Merges each column downwards one row at a time, then the top row sideways. A record with rows 0
// to 2 and columns 1 to 2 joins (0,1) to (1,1) and (1,1) to (2,1), does the same in column 2, and
// last joins (0,1) to (0,2). A column stops early where another record starts, while the other
// columns go on.
void merge_record(Table& word, const TableObject& table, std::size_t i) {
  const RecordSpan s = record_span(table, i);
  if (s.c0 <= s.c1 && s.r0 < s.r1) {
    for (int j = s.c0; j <= s.c1; ++j) {
      for (int l = s.r0; l < s.r1 && !other_record_starts_at(table, i, l + 1, j); ++l) {
        word.mergeCells(l, j, l + 1, j);
      }
    }
  }
  for (int c = s.c0 + 1; c <= s.c1; ++c) word.mergeCells(s.r0, s.c0, s.r0, c);
}

// The row fills the upper 32 bits, so different cells never share a key: row 2, column 3 gives 2 *
// 4294967296 + 3 = 8589934595.
std::int64_t start_key(int row, int column) { return (static_cast<std::int64_t>(row) << 32) + column; }

// The first record starting at each Word cell.
std::unordered_map<std::int64_t, int> index_records(const TableObject& table) {
  std::unordered_map<std::int64_t, int> index;
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    const RecordSpan s = record_span(table, i);
    // emplace leaves an existing entry alone, so when two records start at the same cell the lower
    // index wins.
    index.emplace(start_key(s.r0, s.c0), static_cast<int>(i));
  }
  return index;
}

void set_table_properties(Table& word, const TableObject& table) {
  word.setTableColumnWidthsPt(std::vector<int>(table.width_of_cols.begin(), table.width_of_cols.end()));
  word.setAlignment(nimbel::common::AlignmentType::kLeft);
  // The indent is in points and Word wants twentieths of a point: 36 pt becomes 720.
  word.setTableLeftIndent(static_cast<int>(std::lround(table.left_indent * 20.0f)), "dxa");
  word.setCellMarginLeft(0, "dxa");
  word.setCellMarginRight(0, "dxa");
  word.setOutsideBorders(nimbel::common::CellBorderStyle::kNone, 0.5, "auto");
}

void apply_cell_borders(TableCell& cell, const TableObject& table, int row, int c0, int c1, int record) {
  // Grid borders are tried first; the record's own borders are used only when that call returns
  // false.
  if (!DocxTableBorders::apply_grid_cell_borders(cell, table, row, c0, c1, record)) {
    DocxTableBorders::apply_record_cell_borders(cell, table, record);
  }
}

// Cells that a vertical merge continues take the borders of the record of their merge root.
void style_continuation_cells(Table& word, const TableObject& table,
                              const std::unordered_map<std::int64_t, int>& index) {
  for (int r = 0; r < word.rowCount(); ++r) {
    for (int c = 0; c < word.rows[static_cast<std::size_t>(r)].columnCount(); ++c) {
      TableCell& cell = word.rows[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)];
      // write_table_cell clears the merge root of a continuing cell that has text, so such a cell
      // is passed over here and keeps the borders of its own record.
      if (cell.covered || !cell.mergeRoot) continue;
      const auto found = index.find(start_key(cell.mergeRoot->first, cell.mergeRoot->second));
      if (found == index.end()) continue;
      // Row and columns are the cell's own; only the record comes from the merge root. At column 2
      // a colSpan of 2 gives columns 2 to 3, and a colSpan of 0 counts as 1.
      apply_cell_borders(cell, table, r, c, c + std::max(cell.colSpan, 1) - 1, found->second);
    }
  }
}

bool drawn(const razizov::model::DocxBorder& border) {
  return border.enabled && border.style != nimbel::common::CellBorderStyle::kNone;
}

// A restarted cell with text and a bottom border but no top border takes the bottom one on top.
void close_restart_tops(Table& word, const TableObject& table) {
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    // cell_texts may be shorter than table_cells; a record without an entry counts as having no
    // text.
    if (i >= table.cell_texts.size() || table.cell_texts[i].empty()) continue;
    const RecordSpan s = record_span(table, i);
    TableCell& cell = word.row(s.r0).cell(s.c0);
    // One source of restarted cells is write_table_cell, which restarts a continuing cell when its
    // record has text.
    if (cell.vMerge != CellVMerge::Restart || drawn(cell.topBorder) || !drawn(cell.bottomBorder)) continue;
    cell.topBorder = Table::make_border(cell.bottomBorder.style, cell.bottomBorder.width, cell.bottomBorder.color);
  }
}

// The first paragraph of the table's top-left cell, where the table's bookmark is anchored.
Paragraph* top_left_paragraph(Table& word) {
  if (word.rows.empty() || word.rows.front().cells.empty()) return nullptr;
  razizov::model::BlockList& blocks = word.rows.front().cells.front().blocks;
  if (blocks.empty() || blocks.front()->kind() != razizov::model::BlockKind::kParagraph) return nullptr;
  return static_cast<Paragraph*>(blocks.front().get());
}

void fill_empty_cells(Table& word) {
  for (auto& row : word.rows) {
    for (TableCell& cell : row.cells) {
      // WordprocessingML requires a paragraph in every written cell, and a grid cell where no
      // record starts got none from write_table_cell. Covered cells are left alone.
      if (!cell.covered && cell.blocks.empty()) DocxMaker::reset_paragraph_format(cell.appendParagraph());
    }
  }
}

void set_row_heights(Table& word, const TableObject& table) {
  std::vector<int> heights;
  std::vector<Table::RowHeightRule> rules;
  for (const DocxTableRowHeightDecision& decision : resolve_docx_table_row_height_decisions(table)) {
    heights.push_back(decision.height_pt);
    rules.push_back(decision.rule);
  }
  word.setTableRowHeightsPt(heights, rules);
  for (int r = 0; r < word.rowCount(); ++r) {
    auto& row = word.rows[static_cast<std::size_t>(r)];
    // The height set in points above is replaced by the value resolved in twips; a row without a
    // height stays without one.
    if (row.height) row.height = resolve_docx_table_serialized_row_height_twips(word, r, *row.height);
  }
}

// A table that cannot be a Word table keeps its text as paragraphs, cell by cell.
void write_as_paragraphs(const TableObject& table, const std::function<void(const TextObject&)>& write) {
  morvent::log_format(morvent::kLogDebug, "DOCX table of {}x{} with {} cells is written as paragraphs",
                      table.rows, table.cols, table.table_cells.size());
  // Texts come out in record order; the grid, fills and borders are lost.
  for (const auto& cell : table.cell_texts) {
    for (const TextObject& text : cell) write(text);
  }
}

}  // namespace

void DocxMaker::make_table(TableObject* table) {
  if (table == nullptr || table->rows < 1 || table->cols < 1) return;
  if (!DocxTableAcceptance::accepts(*table)) {
    write_as_paragraphs(*table, [this](const TextObject& text) { make_text(&text, true); });
    write_unwrapped_table_images(*table);
    return;
  }
  Table& word = doc_.appendTable(table->rows, table->cols);
  const auto& r = table->rect;
  // Keyed by the table's address, which the emission check during save uses to find the source
  // rectangle again.
  table_rects_[&word] = SourceOutputRect{r.left, r.top, r.right, r.bottom};
  make_table_by_simple_table_object(word, table);
  // Word joins two tables that follow each other directly, so a paragraph always separates this
  // one from the next. It also becomes the current paragraph.
  Paragraph& spacer = doc_.appendParagraph();
  reset_paragraph_format(spacer);
  current_paragraph_ = &spacer;
}

void DocxMaker::make_table(const nimbel::common::FatObject& fat, TableObject* table) {
  if (table == nullptr || table->rows < 1 || table->cols < 1) return;
  if (!DocxTableAcceptance::accepts(*table)) {
    write_as_paragraphs(*table, [this, &fat](const TextObject& text) { make_text(fat, &text, true); });
    write_unwrapped_table_images(*table);
    return;
  }
  constexpr std::int32_t kSingleColumn = 1;
  razizov::model::TextFrame* frame = nullptr;
  // A single-column fat object continues in the frame already open for its group; otherwise the
  // table gets a new frame at its own rectangle.
  if (fat.group_value == kSingleColumn && single_column_fat_frame_ != nullptr) {
    frame = single_column_fat_frame_;
    // The table is preceded by an empty paragraph when the frame has no earlier non-image member
    // or there is no current paragraph.
    if (last_non_image_fat_member_ == nullptr || current_paragraph_ == nullptr) {
      current_paragraph_ = &frame->appendParagraph();
      reset_paragraph_format(*current_paragraph_);
    }
  } else {
    frame = &append_text_frame(text_frame_anchor(), emu_rect(table->rect), false, "", "", false);
  }
  make_table_by_simple_table_object(frame->appendTable(table->rows, table->cols), table);
}

void DocxMaker::make_table_by_simple_table_object(Table& word, TableObject* table) {
  if (table == nullptr) return;
  set_table_properties(word, *table);
  // All merges are made before any cell is written, because write_table_cell and
  // style_continuation_cells read the merge state they leave.
  for (std::size_t i = 0; i < table->table_cells.size(); ++i) merge_record(word, *table, i);
  const auto index = index_records(*table);
  DocxTableBorders::prepare(word, *table);
  DocxTableBorders::reconcile_shared_edges(*table);
  for (std::size_t i = 0; i < table->table_cells.size(); ++i) {
    const RecordSpan s = record_span(*table, i);
    TableCell& cell = word.row(s.r0).cell(s.c0);
    apply_cell_borders(cell, *table, s.r0, s.c0, s.c1, static_cast<int>(i));
    write_table_cell(cell, *table, i);
  }
  write_residual_table_images(*table);
  // Has to follow the cell loop, which may turn continuing cells into restarted ones.
  style_continuation_cells(word, *table, index);
  close_restart_tops(word, *table);
  fill_empty_cells(word);
  // Comes after fill_empty_cells, so that a first cell without a record has a paragraph to hold
  // the bookmark.
  if (Paragraph* anchor = top_left_paragraph(word)) append_bookmark_anchor(*anchor, *table);
  set_row_heights(word, *table);
}

}  // namespace morvent::conversion::docx
