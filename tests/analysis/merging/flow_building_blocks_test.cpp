/*
 * Checks the small measuring and yes-or-no functions that text merging builds on, using
 * hand-placed lines whose results can be worked out on paper. The tests share no state, and
 * several run a table of cases in a loop, streaming the case name or value into the failure
 * message. Lines from text_line use glyphs 5 wide here and y grows downwards, so a line's right
 * edge is its left plus five per character.
 */
#include <gtest/gtest.h>

#include <vector>

#include "analysis/merging/flow_candidates.h"
#include "analysis/merging/line_advance.h"
#include "analysis/merging/line_continuation.h"
#include "analysis/merging/line_scales.h"
#include "analysis/merging/merge_builders.h"
#include "analysis/merging/row_boundary.h"
#include "pdf/paths/path_builders.h"

namespace morvent::utils::flow_building_blocks {
namespace {

using nimbel::common::TextLine;
using testing::text_line;

// Every line holds the same four glyphs from x = 0, so only the tops differ. They are stored in
// the order given, unsorted, which lets a case pass lines out of order.
nimbel::common::TextObject lines_at(const std::vector<float>& tops, float size = 10) {
  nimbel::common::TextObject text;
  for (float top : tops) text.lines.push_back(text_line(U"text", 0, top, size, 5));
  return text;
}

TEST(FlowBuildingBlocks, MedianLineAdvanceIsTheUpperMedianStep) {
  struct Case {
    const char* name;
    std::vector<float> tops;
    float expected;
  };
  const Case cases[] = {
      {"even steps", {0, 14, 28}, 14},
      // Steps 14 and 26: the upper median of two is the second.
      {"uneven steps", {0, 14, 40}, 26},
      {"lines out of order", {28, 0, 14}, 14},
      {"one line", {0}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(median_line_advance(lines_at(c.tops)), c.expected) << c.name;
  }
  EXPECT_FLOAT_EQ(text_line_advance(text_line(U"a", 0, 0, 10, 5), text_line(U"b", 0, 14, 12, 5)),
                  16.0f);  // baselines at 10 and 26
}

TEST(FlowBuildingBlocks, RepresentativeFontSizeIsTheUpperMedian) {
  nimbel::common::TextObject text = lines_at({0, 14, 28, 42});
  const float sizes[] = {16, 10, 14, 12};
  // Sorted, the sizes are 10, 12, 14, 16, and index 4 / 2 = 2 gives 14. Only the style changes;
  // the glyph boxes stay 10 high.
  for (std::size_t i = 0; i < 4; ++i) text.lines[i].spans[0].style.font_size = sizes[i];
  EXPECT_FLOAT_EQ(representative_text_font_size(text), 14.0f);
  EXPECT_FLOAT_EQ(representative_text_font_size(nimbel::common::TextObject{}), 0.0f);
}

TEST(FlowBuildingBlocks, RulesOnBothSidesOfTwoLinesMakeARuledBand) {
  TextLine above = text_line(U"cell text", 10, 100, 10, 5);
  TextLine below = text_line(U"more", 10, 114, 10, 5);
  testing::set_source(above, 1, 1);
  testing::set_source(below, 1, 2);
  struct Case {
    const char* name;
    std::vector<nimbel::common::PathObject> paths;
    bool expected;
  };
  // The upper text spans x 10 to 55, and the rows cover y 100 to 110 and 114 to 124. Rules at x =
  // 5 and 80 from 90 to 130 flank both rows; one ending at 112 misses the lower row.
  const Case cases[] = {
      {"rules left and right", {test::rule(5, 90, 5, 130), test::rule(80, 90, 80, 130)}, true},
      {"left rule only", {test::rule(5, 90, 5, 130)}, false},
      {"right rule stops above the lower line",
       {test::rule(5, 90, 5, 130), test::rule(80, 90, 80, 112)},
       false},
      {"rule through the text", {test::rule(5, 90, 5, 130), test::rule(30, 90, 30, 130)}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vertically_ruled_text_band_encloses(above, below, &c.paths), c.expected) << c.name;
  }
  EXPECT_FALSE(vertically_ruled_text_band_encloses(above, below, nullptr));
  // Without positioned text on the lower line there is no band for the rules to enclose.
  TextLine blank = text_line(U"   ", 10, 114, 10, 5);
  EXPECT_FALSE(vertically_ruled_text_band_encloses(above, blank, &cases[0].paths));
}

TEST(FlowBuildingBlocks, WideGapInsideOneSourceFragment) {
  struct Case {
    const char* name;
    float second_left;
    uint32_t second_source;
    bool expected;
  };
  // The first span ends at 20 at 10 pt.
  const Case cases[] = {
      {"15 apart in one fragment", 35, 1, true},
      {"15 apart in two fragments", 35, 2, false},
      {"8 apart in one fragment", 28, 1, false},
  };
  for (const Case& c : cases) {
    TextLine first = text_line(U"abcd", 0, 0, 10, 5);
    TextLine second = text_line(U"efgh", c.second_left, 0, 10, 5);
    // Both parts get source order 3, so the id alone separates the one-fragment and two-fragment
    // cases. It must be set before the spans are copied into the combined line.
    testing::set_source(first, 1, 3);
    testing::set_source(second, c.second_source, 3);
    TextLine line =
        testing::line({first.spans[0], second.spans[0]}, {0, 0, c.second_left + 20, 10});
    EXPECT_EQ(line_has_wide_source_fragment_gap(line), c.expected) << c.name;
  }
}

TEST(FlowBuildingBlocks, LineBoxScales) {
  struct Case {
    float other_height;
    bool expected;
  };
  // Heights within 3:4 of 10: 4 x 10 >= 3 x 13 but not 3 x 14.
  const Case cases[] = {{13, true}, {14, false}, {7.5f, true}, {7, false}};
  for (const Case& c : cases) {
    const TextLine other = text_line(U"b", 0, 20, c.other_height, 5);
    EXPECT_EQ(source_line_box_scales_are_compatible(text_line(U"a", 0, 0, 10, 5), other),
              c.expected)
        << c.other_height;
  }
}

TEST(FlowBuildingBlocks, BoxlessSpaceSpansTakeTheLineHeight) {
  nimbel::common::TextObject text;
  TextLine line = text_line(U"ab", 0, 100, 10, 5);
  nimbel::common::TextSpan spaces = testing::text_span(U"  ", 10, 104, 2, 4);
  // Only the span's box is cleared. Its glyphs keep x 10 to 14 and 14 to 18, which give the
  // expected 10 and 18, while the expected 100 and 110 are the line's own top and bottom.
  spaces.rect = {};
  line.spans.push_back(spaces);
  text.lines.push_back(line);
  stabilize_inline_layout_whitespace_spans(text);
  const nimbel::common::TextSpan& kept = text.lines[0].spans[1];
  EXPECT_EQ(kept.rect, (nimbel::common::Rect{10, 100, 18, 110}));
  EXPECT_FLOAT_EQ(kept.chars[1].box.top, 100.0f);
  EXPECT_FLOAT_EQ(kept.chars[1].box.bottom, 110.0f);
}

}  // namespace
}  // namespace morvent::utils::flow_building_blocks
