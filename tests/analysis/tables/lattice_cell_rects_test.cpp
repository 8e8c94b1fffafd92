/*
 * Feeds one text line to the cell splitter and checks where it cuts: a gap that reaches the font
 * size starts a new box, a smaller one leaves both words in one. The case table compares only box
 * counts, a further call pins exact edges, and a blank line must give no box.
 */
#include "analysis/tables/lattice_cell_rects.h"

#include <gtest/gtest.h>

#include "fixtures/table_fixtures.h"

namespace {

using morvent::fixtures::laid_out_span;
using morvent::utils::LatticeCellRects;
using nimbel::common::Rect;
using nimbel::common::TextLine;

// "Name" and "Value" as two spans of 5-point glyphs, 10 high, `gap` points apart.
TextLine name_value(float gap, float font_size) {
  TextLine line;
  line.spans.push_back(laid_out_span(U"Name", 10.0f, 0.0f));
  // "Name" fills 10 to 30 with its four glyphs, so this span starts `gap` points after it.
  line.spans.push_back(laid_out_span(U"Value", 30.0f + gap, 0.0f));
  // Moves only the threshold; the glyph boxes stay as laid out.
  for (auto& span : line.spans) span.style.font_size = font_size;
  return line;
}

TEST(LatticeCellRects, GapsOfAFontSizeCutCells) {
  struct Case {
    const char* name;
    TextLine line;
    std::size_t boxes;
  };
  const Case cases[] = {
      {"12-point gap in 10-point type", name_value(12.0f, 10.0f), 2},
      {"9.9-point gap in 10-point type", name_value(9.9f, 10.0f), 1},
      // Compared in whole twips: 199.6 rounds to the threshold's 200, 199.4 does not.
      {"9.98-point gap in 10-point type", name_value(9.98f, 10.0f), 2},
      {"9.97-point gap in 10-point type", name_value(9.97f, 10.0f), 1},
      {"gap 0.5 pt short of 100-point type", name_value(99.5f, 100.0f), 1},
      // Without a size the smaller glyph height, 10, decides.
      {"no font size, gap 10", name_value(10.0f, 0.0f), 2},
      {"no font size, gap 9.9", name_value(9.9f, 0.0f), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LatticeCellRects::get_docx_lattice_cell_rects(c.line).size(), c.boxes) << c.name;
  }
  // "Value" starts at 30 + 12 = 42 and ends five glyphs later at 67; the gap belongs to neither
  // box.
  const std::vector<Rect> boxes = LatticeCellRects::get_docx_lattice_cell_rects(name_value(12.0f, 10.0f));
  EXPECT_EQ(boxes, (std::vector<Rect>{{10, 0, 30, 10}, {42, 0, 67, 10}}));
}

TEST(LatticeCellRects, BlankLineHasNoCells) {
  TextLine line;
  line.spans.push_back(laid_out_span(U" \t  ", 10.0f, 0.0f));
  EXPECT_TRUE(LatticeCellRects::get_docx_lattice_cell_rects(line).empty());
}

}  // namespace
