/*
 * Stacks the two parts of a wrapped number as separate paragraphs and checks when the merge, which
 * edits the list in place, joins them; the list's size afterwards is the verdict. A second test
 * pins which strings count as numeric cell text.
 */
#include "analysis/tables/numeric_tail.h"

#include <gtest/gtest.h>

#include "analysis/tables/table_builders.h"

namespace numeric_tail {
namespace {

using morvent::core::is_numeric_cell_fragment;
using morvent::core::merge_split_numeric_tail_fragments;
using morvent::testing::text_span;
using nimbel::common::Rect;
using nimbel::common::TextObject;

TextObject paragraph(const std::string& text, Rect box) {
  TextObject p;
  nimbel::common::TextLine line;
  line.spans.push_back(text_span(text, box));
  // Span, line and paragraph share one box, so the geometry agrees at each level.
  line.rect = box;
  p.lines.push_back(line);
  p.rect = box;
  return p;
}

TEST(NumericTailTest, WrappedTailJoinsTheNumberAbove) {
  struct Case {
    const char* name;
    const char* head;
    const char* tail;
    Rect tail_box;
    std::size_t paragraphs;
  };
  // Head 10..45 x 0..10; a tail 2 points below, right edges 3 points apart, joins.
  const Case cases[] = {
      {"seven digits and commas", "1,234,5", "67", {33, 12, 42, 22}, 1},
      {"word head", "Totals:", "67", {33, 12, 42, 22}, 2},
      {"five digit head", "12345", "6", {37, 12, 42, 22}, 2},
      {"three digit tail", "1,234,5", "678", {30, 12, 42, 22}, 2},
      {"tail far right", "1,234,5", "67", {50, 12, 62, 22}, 2},
  };
  for (const Case& c : cases) {
    std::vector<TextObject> paragraphs{paragraph(c.head, {10, 0, 45, 10}), paragraph(c.tail, c.tail_box)};
    merge_split_numeric_tail_fragments(&paragraphs);
    EXPECT_EQ(paragraphs.size(), c.paragraphs) << c.name;
  }
  // A null list must be tolerated; nothing is expected here, so only a crash fails.
  merge_split_numeric_tail_fragments(nullptr);
}

TEST(NumericTailTest, NumericFragments) {
  EXPECT_TRUE(is_numeric_cell_fragment(L" (1,234.50) "));
  EXPECT_TRUE(is_numeric_cell_fragment(L"\u20ac12%"));
  // A currency sign without a digit is not numeric, and letters rule a text out even after digits.
  EXPECT_FALSE(is_numeric_cell_fragment(L"$"));
  EXPECT_FALSE(is_numeric_cell_fragment(L"12 kg"));
  EXPECT_FALSE(is_numeric_cell_fragment(L""));
}

}  // namespace
}  // namespace numeric_tail
