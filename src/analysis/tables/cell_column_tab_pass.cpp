// The column-tab marking run over the lines of each group of cells that share columns.
#include <algorithm>
#include <map>
#include <vector>

#include "analysis/tables/table_parser.h"

namespace morvent::core {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::TableObject;
using nimbel::common::TextLine;

// Cells of the same columns; header cells apart from body cells.
struct CellTabGroupKey {
  int32_t start_col = 0;
  int32_t end_col = 0;
  bool header_row = false;
  friend auto operator<=>(const CellTabGroupKey&, const CellTabGroupKey&) = default;
};

struct CellTabGroup {
  std::vector<TextLine*> lines;
  std::vector<AlignmentType> alignments;  // of each line's paragraph
};

std::map<CellTabGroupKey, CellTabGroup> group_cell_lines(TableObject& table) {
  std::map<CellTabGroupKey, CellTabGroup> groups;
  const std::size_t cells = std::min(table.table_cells.size(), table.cell_texts.size());
  for (std::size_t i = 0; i < cells; ++i) {
    if (table.cell_texts[i].empty()) continue;
    const auto& position = table.table_cells[i].first;
    CellTabGroup& group = groups[{position.start_col, position.end_col, position.start_row == 1 && table.rows >= 2}];
    for (auto& paragraph : table.cell_texts[i]) {
      for (TextLine& line : paragraph.lines) {
        group.lines.push_back(&line);
        group.alignments.push_back(paragraph.horizontal_alignment);
      }
    }
  }
  return groups;
}

// Copies the marks, trimmed glyphs and boxes of the marked work lines back to the cells.
void write_back(const std::vector<TextLine>& work, const std::vector<TextLine*>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TextLine& line = *lines[i];
    for (std::size_t k = 0; k < line.spans.size(); ++k) {
      const auto& from = work[i].spans[k];
      auto& to = line.spans[k];
      to.leading_tab = from.leading_tab;
      to.leading_tab_count = from.leading_tab_count;
      to.chars = from.chars;
      to.text = from.text;
      to.rect = from.rect;
      to.char_count = from.char_count;
    }
    line.rect = work[i].rect;
  }
}

}  // namespace

void TableParser::mark_docx_table_column_tabs(TableObject& table) {
  for (auto& [key, group] : group_cell_lines(table)) {
    std::vector<TextLine> work;
    work.reserve(group.lines.size());
    for (const TextLine* line : group.lines) work.push_back(*line);
    if (mark_docx_stable_cell_column_tabs(&work, &group.alignments) >= 1) write_back(work, group.lines);
  }
}

}  // namespace morvent::core
