// Word output: cell text sizes shrink so that the lines Word lays out still fit the cell's height.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "analysis/page_layout/docx/docx_line_metrics.h"
#include "analysis/tables/cell_text_provenance.h"
#include "analysis/tables/table_parser.h"
#include "font/font_adjuster.h"

namespace morvent::core {
namespace {

using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// A code point of 0 counts as blank, and so do the no-break, ideographic and zero-width spaces, so
// a span padded with any of these does not stop a paragraph from being resized.
bool is_blank_filler(uint32_t cp) {
  return cp == 0 || cp == 9 || cp == 10 || cp == 13 || cp == 32 || cp == 0xA0 || cp == 0x3000 || cp == 0x200B;
}

// Text from the source document: every line has a source span and every other span holds only
// blanks. OCR text is never resized.
bool is_source_text(const TextObject& paragraph) {
  if (paragraph.lines.empty()) return false;
  for (const auto& line : paragraph.lines) {
    if (line.spans.empty() || std::none_of(line.spans.begin(), line.spans.end(), has_source_provenance)) return false;
    for (const TextSpan& span : line.spans) {
      if (has_source_provenance(span)) continue;
      // A span with no characters passes this test, since all_of is true for an empty range.
      if (!std::all_of(span.chars.begin(), span.chars.end(),
                       [](const auto& c) { return is_blank_filler(c.code_point); })) {
        return false;
      }
    }
  }
  return true;
}

// The lines Word will show: the text lines plus the embedded line feeds and carriage returns.
std::size_t serialized_line_count(const TextObject& paragraph) {
  // Two lines with one '\n' inside a span give 3. A "\r\n" pair adds 2, because each character is
  // counted by itself.
  std::size_t count = paragraph.lines.size();
  for (const auto& line : paragraph.lines) {
    for (const auto& span : line.spans) {
      count += static_cast<std::size_t>(std::count_if(span.chars.begin(), span.chars.end(), [](const auto& c) {
        return c.code_point == '\n' || c.code_point == '\r';
      }));
    }
  }
  return count;
}

void scale_font_sizes(TextObject& paragraph, float ratio) {
  // Written as a negated range so that NaN is refused too. Text is never enlarged, and a ratio of
  // 0, as from a cell of zero height, leaves the sizes alone.
  if (!(ratio > 0.0f && ratio < 1.0f && std::isnormal(ratio))) return;
  for (auto& line : paragraph.lines) {
    for (TextSpan& span : line.spans) {
      span.style.font_size *= ratio;
      span.max_font_value *= ratio;  // the glyph-derived size scales with the font size
      font::FontAdjuster::invalidate_resolved_font_plan_metrics(span);
    }
  }
}

float largest_font_size(const TextObject& paragraph) {
  float largest = 0.0f;
  for (const auto& line : paragraph.lines) {
    for (const TextSpan& span : line.spans) largest = std::max(largest, span.style.font_size);
  }
  return largest;
}

}  // namespace

// Works on the font size, not the line height. With a cell 30 high, 3 lines and a largest size of
// 12, each line gets 10, so all spans scale by 10/12 and a 6 point span becomes 5.
void TableParser::fit_docx_cell_text_font_size(const Rect& cell, TextObject* paragraph) {
  if (paragraph == nullptr || paragraph->lines.empty() || !cell.valid() || !is_source_text(*paragraph)) return;
  const std::size_t lines = serialized_line_count(*paragraph);
  if (lines == 0) return;
  const float available = cell.height() / static_cast<float>(lines);
  const float largest = largest_font_size(*paragraph);
  if (largest > available && largest > 0.0f) scale_font_sizes(*paragraph, available / largest);
}

// Fits in two steps: each paragraph against the whole cell, then all of them together. Two
// one-line paragraphs with line heights of 25 in a cell 40 high total 50, so both scale by 0.8.
void TableParser::fit_docx_cell_text_font_sizes(const Rect& cell, std::vector<TextObject>* paragraphs) {
  if (paragraphs == nullptr || paragraphs->empty()) return;
  float total = 0.0f;
  for (TextObject& paragraph : *paragraphs) {
    // Has to run before the line height is resolved, so that the total is built from the sizes
    // already reduced.
    fit_docx_cell_text_font_size(cell, &paragraph);
    const auto lines = static_cast<float>(serialized_line_count(paragraph));
    float height = resolve_docx_flow_line_height(&paragraph);
    // Caps one paragraph's share at the cell height, so a lone paragraph does not trigger the
    // joint scaling below.
    if (cell.valid() && lines > 0.0f) height = std::min(cell.height() / lines, height);
    total += height * lines;
  }
  // One paragraph that is not source text stops the joint scaling for the whole cell; reductions
  // already made above stay.
  if (!std::all_of(paragraphs->begin(), paragraphs->end(), is_source_text) || !cell.valid() ||
      cell.height() >= total) {
    return;
  }
  const float ratio = cell.height() / total;
  for (TextObject& paragraph : *paragraphs) scale_font_sizes(paragraph, ratio);
}

// The caller must pass a cell index within table_cells. Only left and right are recomputed; top
// and bottom stay as stored.
Rect TableParser::docx_cell_fitting_box(const TableObject& table, std::size_t cell) {
  const auto& [position, stored] = table.table_cells[cell];
  Rect box = stored;
  const auto columns = static_cast<int32_t>(table.width_of_cols.size());
  // Columns are 1-based and inclusive. With widths 50, 30 and 20, a cell over columns 2 to 3
  // starts 50 right of the table's left edge and is 50 wide.
  if (table.rect.valid() && 1 <= position.start_col && position.start_col <= position.end_col &&
      position.end_col <= columns) {
    const auto first = table.width_of_cols.begin() + (position.start_col - 1);
    const float before = static_cast<float>(std::accumulate(table.width_of_cols.begin(), first, int64_t{0}));
    const float spanned =
        static_cast<float>(std::accumulate(first, table.width_of_cols.begin() + position.end_col, int64_t{0}));
    if (spanned > 0.0f) {
      box.left = table.rect.left + before;
      box.right = box.left + spanned;
    }
  }
  return box;
}

void TableParser::fit_docx_table_cell_text(TableObject& table, std::size_t cell) {
  if (cell >= table.table_cells.size() || cell >= table.cell_texts.size()) return;
  const Rect box = docx_cell_fitting_box(table, cell);
  std::vector<TextObject>& paragraphs = table.cell_texts[cell];
  // A cell spanning several rows gets only the separate fit of each paragraph, never the joint
  // one.
  if (table.table_cells[cell].first.start_row == table.table_cells[cell].first.end_row) {
    fit_docx_cell_text_font_sizes(box, &paragraphs);
    return;
  }
  for (TextObject& paragraph : paragraphs) fit_docx_cell_text_font_size(box, &paragraph);
}

}  // namespace morvent::core
