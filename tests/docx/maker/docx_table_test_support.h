/*
 * Builds page-model tables for the DOCX tests: a regular grid, and a page object that wraps a copy
 * of one. The grid's merged_rects, table_cells and cell_texts are filled row by row in one loop,
 * so the same index means the same cell in all three.
 */
#pragma once

#include <string>
#include <vector>

#include "model/page_object.h"
#include "model/table_object.h"

namespace morvent::conversion::docx::testing {

// A one-line text object holding `text` in `rect`.
inline nimbel::common::TextObject cell_text(const std::string& text, nimbel::common::Rect rect) {
  nimbel::common::TextObject object;
  object.rect = rect;
  nimbel::common::TextLine& line = object.lines.emplace_back();
  line.rect = rect;
  nimbel::common::TextSpan& span = line.spans.emplace_back();
  span.text = text;
  span.rect = rect;
  return object;
}

// A ruled grid of rows x cols cells of 50 x 20 pt at (72, 100): one cell record per position,
// holding "r<row>c<col>" (1-based), with grid rectangles; no borders yet.
inline nimbel::common::TableObject grid_table(int rows, int cols) {
  constexpr float kLeft = 72.0f, kTop = 100.0f, kWidth = 50.0f, kHeight = 20.0f;
  nimbel::common::TableObject table;
  table.rows = rows;
  table.cols = cols;
  table.rect = {kLeft, kTop, kLeft + cols * kWidth, kTop + rows * kHeight};
  table.width_of_cols.assign(static_cast<std::size_t>(cols), static_cast<int>(kWidth));
  table.height_of_rows.assign(static_cast<std::size_t>(rows), static_cast<int>(kHeight));
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      // For r = 2 and c = 3 the box is (172, 120) to (222, 140), and the text inside it gets (174,
      // 124) to (202, 136).
      const nimbel::common::Rect box{kLeft + (c - 1) * kWidth, kTop + (r - 1) * kHeight, kLeft + c * kWidth,
                                     kTop + r * kHeight};
      table.merged_rects.push_back(box);
      // The row is given twice and then the column twice, so each record covers a single position.
      table.table_cells.push_back({{r, r, c, c}, box});
      const nimbel::common::Rect ink{box.left + 2, box.top + 4, box.left + 30, box.top + 16};
      table.cell_texts.push_back({cell_text("r" + std::to_string(r) + "c" + std::to_string(c), ink)});
    }
  }
  return table;
}

inline nimbel::common::PageObject table_object(const nimbel::common::TableObject& table) {
  // The type passed here must give the object a table, since the pointer from get_table() is
  // dereferenced unchecked.
  nimbel::common::PageObject object(nimbel::common::ObjectType::kStandardTable, table.rect, 1.0f, -1);
  *object.get_table() = table;
  return object;
}

}  // namespace morvent::conversion::docx::testing
