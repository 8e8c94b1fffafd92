/*
 * Builds spans, grids and layout objects in memory, so that table tests need no PDF. A span gets
 * glyph boxes that match its text, and a grid gets sizes, counts and cells from one box. Cells are
 * stored row by row and carry 1-based row and column numbers, while tests index table_cells from
 * 0.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/object.h"
#include "model/table_object.h"
#include "model/text_model.h"

// Small builders of text and grids for the table tests.
namespace morvent::testing {

// A span of ASCII text whose glyphs share the box evenly, 10 pt type.
inline nimbel::common::TextSpan text_span(const std::string& text, nimbel::common::Rect box) {
  nimbel::common::TextSpan span;
  span.rect = box;
  span.text = text;
  span.style.font_size = 10.0f;
  // The check for empty text avoids a division by zero; the loop then adds no glyph.
  const float width = text.empty() ? 0.0f : (box.right - box.left) / static_cast<float>(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    nimbel::common::Char c;
    // Going through unsigned char keeps a byte above 127 from turning negative. Each byte becomes
    // one glyph, which is why the text has to be ASCII.
    c.code_point = static_cast<unsigned char>(text[i]);
    const float left = box.left + width * static_cast<float>(i);
    c.box = {left, box.top, left + width, box.bottom};
    c.origin = {left, box.bottom};
    span.chars.push_back(c);
  }
  span.char_count = static_cast<int32_t>(text.size());
  return span;
}

// A rows x cols grid of single cells over `box` with equal whole-point heights and widths.
inline nimbel::common::TableObject grid_table(nimbel::common::Rect box, int rows, int cols) {
  nimbel::common::TableObject table;
  table.rect = box;
  table.rows = rows;
  table.cols = cols;
  // The cast drops fractions, and rows and cols must be above 0. A box 100 high with 3 rows gives
  // 33 for each row.
  const int height = static_cast<int>((box.bottom - box.top) / static_cast<float>(rows));
  const int width = static_cast<int>((box.right - box.left) / static_cast<float>(cols));
  table.height_of_rows.assign(static_cast<std::size_t>(rows), height);
  table.width_of_cols.assign(static_cast<std::size_t>(cols), width);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const float left = box.left + static_cast<float>(c * width);
      const float top = box.top + static_cast<float>(r * height);
      // The last column and row end at the box edge, so they take up what the cast dropped. In the
      // example above the last cell runs from 66 to 100, 34 high, while height_of_rows still says
      // 33; boxes that divide evenly avoid this difference.
      const float right = c == cols - 1 ? box.right : left + static_cast<float>(width);
      const float bottom = r == rows - 1 ? box.bottom : top + static_cast<float>(height);
      table.table_cells.push_back({{r + 1, r + 1, c + 1, c + 1}, {left, top, right, bottom}});
    }
  }
  return table;
}

inline nimbel::common::Object layout_object(nimbel::common::ObjectType type, nimbel::common::Rect box,
                                            float confidence) {
  return nimbel::common::Object(type, box, confidence, 1);
}

}  // namespace morvent::testing
