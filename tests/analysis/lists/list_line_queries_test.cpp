/*
 * Checks how SecondNonSpaceLeft and FirstNonSpaceChar read a line's first two visible characters,
 * on lines built by text_line and list_span, where both queries must look past blanks and across
 * span borders.
 */
#include <gtest/gtest.h>

#include "analysis/lists/list_line_queries.h"
#include "list_lines.h"

namespace morvent::core {
namespace {

using testing::list_line;
using testing::list_span;
using testing::text_line;

TEST(ListLineQueriesTest, VisibleCharactersSkipBlanks) {
  struct Case {
    const char* name;
    nimbel::common::TextLine line;
    float second_left;
    std::uint32_t first;
  };
  // Glyphs 5 pt wide from x 72.
  const Case cases[] = {
      {"one visible", text_line(" A", 72, 100), 5.0f, U'A'},
      {"two visible", text_line("A B", 72, 100), 82.0f, U'A'},
      {"across spans", list_line({list_span("\u3000\t", 72, 100), list_span("xy", 90, 100)}), 95.0f, U'x'},
      {"blanks only", text_line(" \t", 72, 100), 5.0f, 0},
  };
  // The 5 passed in is the fallback, returned when fewer than two characters are visible.
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(SecondNonSpaceLeft(c.line, 5.0f), c.second_left) << c.name;
    EXPECT_EQ(FirstNonSpaceChar(c.line), c.first) << c.name;
  }
}

}  // namespace
}  // namespace morvent::core
