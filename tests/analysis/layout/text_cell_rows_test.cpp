// Rows of text cells as the table finders read them.
#include <gtest/gtest.h>

#include <vector>

#include "analysis/layout/text_cell_rows.h"
#include "analysis/lines/line_builders.h"

namespace morvent::core::text_cell_rows_cases {
namespace {

using morvent::testing::text_span;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// A cell's words and figures are read left to right, whatever the order of its spans: "Net" comes
// after "income" in the page's spans but stands before it, a word gap apart. A span inside a taken
// box is left out.
TEST(TextCellRowsTest, CellsReadTheirGlyphsLeftToRight) {
  const std::vector<TextSpan> spans = {text_span(U"income", 110, 100, 10, 5), text_span(U"12.5", 300, 100, 10, 5),
                                       text_span(U"Net", 90, 100, 10, 5), text_span(U"x", 500, 100, 10, 5)};
  const std::vector<Rect> taken = {{490, 90, 520, 120}};
  const std::vector<TextCellRow> rows = TextCellRows::rows_of(spans, taken);
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].cells.size(), 2u);
  EXPECT_EQ(rows[0].cells[0].words, 2);
  EXPECT_FALSE(rows[0].cells[0].figure);
  EXPECT_EQ(rows[0].cells[1].words, 1);
  EXPECT_TRUE(rows[0].cells[1].figure);
  EXPECT_FLOAT_EQ(rows[0].cells[0].box.left, 90.0f);
}

}  // namespace
}  // namespace morvent::core::text_cell_rows_cases
