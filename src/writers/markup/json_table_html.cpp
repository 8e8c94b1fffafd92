#include "writers/markup/json_table_html.h"

#include <cstdint>
#include <vector>

#include "model/string_utils.h"

namespace veljson {

namespace {

using nimbel::common::CellPosition;

// More empty cells than this in one gap come from a broken grid and are not written.
constexpr std::int64_t kMaxEmptyCells = 4096;

// A cell that covers more than one grid slot: first and last column and row.
struct json_rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

// The column after the spans that cover column `t` in a row accepted by `in_row`, and whether
// one of them is wider than a column.
template <typename InRow>
std::int64_t skip_spans(const std::vector<json_rect>& spans, std::int64_t t, InRow in_row,
                        bool& wide) {
  wide = false;
  for (const json_rect& span : spans) {
    if (!in_row(span) || span.left > t || t > span.right) continue;
    t = static_cast<std::int64_t>(span.right) + 1;
    wide = wide || span.left != span.right;
  }
  return t;
}

void empty_cells(std::string& out, std::int64_t from, std::int64_t to) {
  if (to - from >= kMaxEmptyCells) return;
  for (std::int64_t c = from; c <= to; ++c) out += "<td></td>";
}

std::string cell_text(const nimbel::common::TableObject& table, std::size_t index) {
  std::string text;
  if (index >= table.cell_texts.size()) return text;
  for (const auto& object : table.cell_texts[index]) text += object.get_text(false);
  return morvent::utils::StringUtils::escape_xml_symbols(text);
}

std::string cell_tag(const CellPosition& cell, const std::string& text) {
  std::string tag = "<td";
  if (cell.end_col - cell.start_col > 0) {
    tag += " colspan='" + std::to_string(cell.end_col - cell.start_col + 1) + "'";
  }
  if (cell.end_row != cell.start_row) {
    tag += " rowspan='" + std::to_string(cell.end_row - cell.start_row + 1) + "'";
  }
  return tag + ">" + text + "</td>";
}

}  // namespace

std::string table_html(const nimbel::common::TableObject& table) {
  std::string out = "<table border=\"1\"><tr>";
  std::int64_t row = 1;
  std::int64_t col = 1;
  const std::int64_t cols = table.cols;
  std::vector<json_rect> spans;
  bool wide = false;
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    const CellPosition& cell = table.table_cells[i].first;
    std::int64_t t = col;
    if (cell.start_row > row) {
      if (col <= cols && !spans.empty()) {
        t = skip_spans(spans, col, [row](const json_rect& s) {
          return s.top <= row + 1 && row < s.bottom;
        }, wide);
        if (t <= cols && wide) empty_cells(out, t, cols);
      }
      out += "</tr><tr>";
      ++row;
      t = 1;
    }
    if (cell.start_col > t && !spans.empty()) {
      t = skip_spans(spans, t, [row](const json_rect& s) {
        return s.top <= row && row <= s.bottom;
      }, wide);
      if (t < cell.start_col && wide) empty_cells(out, t, cell.start_col - 1);
    }
    out += cell_tag(cell, cell_text(table, i));
    if (cell.end_col != cell.start_col || cell.end_row != cell.start_row) {
      spans.push_back({cell.start_col, cell.start_row, cell.end_col, cell.end_row});
    }
    col = static_cast<std::int64_t>(cell.end_col) + 1;
  }
  return out + "</tr></table>";
}

}  // namespace veljson
