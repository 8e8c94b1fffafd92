/*
 * Pins the numbers the alignment classifier derives from a paragraph: visible glyph rectangles,
 * trimmed statistics, indent and full-line features, and scores for groups of centred lines. The
 * two feature tests build a paragraph from line extents, let testing::features run the set-up and
 * the four steps in order, and read the run context it returns. The other tests pass hand-made
 * values straight to the helpers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/alignment/paragraph_builders.h"
#include "analysis/alignment/vel_align_utils.h"
#include "analysis/alignment/visible_glyph_rect.h"

namespace morvent::utils::run_features {
namespace {

using nimbel::common::Rect;
using testing::Extent;

// One span of the code points, glyphs `width` wide from `left`, 10 pt high.
nimbel::common::TextLine letters(const std::u32string& text, float left, float width) {
  nimbel::common::TextSpan span;
  float x = left;
  for (const char32_t cp : text) {
    span.chars.push_back(testing::glyph(static_cast<uint32_t>(cp), {x, 0, x + width, 10}));
    // The pen moves on for blanks too, so the line's box includes them: "ab  " from 10 at width 5
    // fills 10..30, while its visible glyphs end at 20.
    x += width;
  }
  span.rect = {left, 0, x, 10};
  return testing::line({span}, span.rect);
}

TEST(RunFeaturesTest, VisibleGlyphRectangleOfALine) {
  // The space, the no-break space and the ideographic space count as blank, which leaves no
  // visible glyph to measure.
  nimbel::common::TextLine blanks = letters(U" \u00A0\u3000", 10, 5);
  EXPECT_EQ(get_visible_glyph_rect(blanks), blanks.rect) << "only blanks: the line's box";

  EXPECT_EQ(get_visible_glyph_rect(letters(U"ab  ", 10, 5)), (Rect{10, 0, 20, 10})) << "trailing spaces";

  nimbel::common::TextLine nan_origin = letters(U"ab", 10, 5);
  nan_origin.spans[0].chars[1].origin.x = NAN;
  // The box ended at 20 before; widened to 30, it shows in the result that this glyph was measured
  // by its box.
  nan_origin.spans[0].chars[1].box.right = 30;
  EXPECT_EQ(get_visible_glyph_rect(nan_origin), (Rect{10, 0, 30, 10})) << "a NaN origin keeps its box";

  // The second glyph is overprinted left of the first: the first ends at its own right edge.
  nimbel::common::TextLine overprinted = letters(U"ab", 10, 5);
  overprinted.spans[0].chars[1].origin.x = 4;
  overprinted.spans[0].chars[1].box = {4, 0, 8, 10};
  EXPECT_EQ(get_visible_glyph_rect(overprinted), (Rect{4, 0, 15, 10}));

  nimbel::common::TextObject empty;
  empty.rect = {1, 2, 3, 4};
  EXPECT_EQ(get_visible_glyph_rect(empty), empty.rect) << "no lines: the paragraph's rectangle";
}

TEST(RunFeaturesTest, TrimmedSamplesKeepUpToNineValues) {
  EXPECT_EQ(trimmed_sample({9, 1, 8, 2, 7, 3, 6, 4, 5}, 0.1f), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}))
      << "nine values: sorted, nothing cut";
  EXPECT_EQ(trimmed_sample({4, 1, 3, 2}, 0.1f), (std::vector<float>{4, 1, 3, 2})) << "four values: unchanged";
  // A tenth of ten values is one, so 1 and 10 go. For nine values it is 0.9, which cuts nothing.
  EXPECT_EQ(trimmed_sample({10, 1, 9, 2, 8, 3, 7, 4, 6, 5}, 0.1f), (std::vector<float>{2, 3, 4, 5, 6, 7, 8, 9}));
  // Sorted 1, 2, 3, 10: an even count averages the two middle values, (2 + 3) / 2.
  EXPECT_EQ(VelAlignUtils::median_local({3, 1, 2, 10}), 2.5f);
  EXPECT_FALSE(VelAlignUtils::median_local({}).has_value());
  // Distances from the centre 3 are 2, 1, 0, 1 and 97. Their median is 1, so the far value 100
  // does not move it.
  EXPECT_EQ(VelAlignUtils::mad_local({1, 2, 3, 4, 100}, 3), 1.0f);
}

TEST(RunFeaturesTest, FirstLineIndent) {
  struct Case {
    const char* name;
    Rect container;
    std::vector<Extent> lines;
    bool indent;
    float range_left;
    bool left_stable;
  };
  // range_left is the spread of the line starts: 30 for starts 30, 0, 0, and 0 once the first line
  // is left out. The last case expects 0 although its lines start at 10 and 20, because what
  // sticks out of the container does not count.
  const Case cases[] = {
      // 10 pt of 200 (5 %): the left statistics still include the first line (MAD 5 > 3).
      {"two lines, 5 % indent", {0, 0, 200, 500}, {{10, 200}, {0, 150}}, true, 10, false},
      {"two lines, 0.5 % indent", {0, 0, 200, 500}, {{1, 200}, {0, 150}}, false, 1, true},
      // 30 pt of 200 (15 %), body flush left, first line flush right: recomputed as unindented.
      {"deep indent reaching the right edge", {0, 0, 200, 500}, {{30, 200}, {0, 180}, {0, 120}}, true, 0, true},
      {"deep indent ending 10 pt short", {0, 0, 200, 500}, {{30, 190}, {0, 180}, {0, 120}}, false, 30, false},
      {"line wider than the container", {20, 0, 200, 500}, {{10, 220}, {20, 200}, {20, 200}}, false, 0, true},
  };
  for (const Case& c : cases) {
    const nimbel::common::TextObject text = testing::paragraph(c.lines);
    const VelAlignUtils::RunContext ctx = testing::features(c.container, text);
    EXPECT_EQ(ctx.first_line_indent, c.indent) << c.name;
    EXPECT_EQ(ctx.range_left, c.range_left) << c.name;
    EXPECT_EQ(ctx.left_stable, c.left_stable) << c.name;
  }
}

TEST(RunFeaturesTest, FullLinesAndWordSpacing) {
  // The share leaves out the last line: 500 and 460 are full among the first three. With the 100
  // pt line it would be 2 of 4, below 60 %.
  const nimbel::common::TextObject text = testing::paragraph({{0, 500}, {0, 460}, {0, 440}, {0, 100}});
  const VelAlignUtils::RunContext ctx = testing::features({0, 0, 500, 1000}, text);
  EXPECT_EQ(ctx.max_width, 500);
  EXPECT_EQ(ctx.full_line_count, 2) << "440 < 0.9 x 500";
  EXPECT_TRUE(ctx.full_share_ok) << "2 of 3 >= 60 %";
  EXPECT_FALSE(ctx.all_gap_wide);
}

TEST(RunFeaturesTest, CentreWindows) {
  const AlignSettings settings;
  const Rect container{0, 0, 1000, 1000};
  // Four centres on the container's centre, one far off.
  const std::vector<float> centers{500, 500, 500, 500, 900};
  const std::vector<float> lefts{300, 300, 300, 300, 850};
  const std::vector<float> rights{700, 700, 700, 700, 950};
  // The three vectors run parallel, one entry per line, and order holds indices into them.
  const VelAlignUtils::CenterSubsetContext ctx{centers, lefts, rights, container, 1000, 5, settings};
  const std::vector<int> order{0, 1, 2, 3, 4};

  // The window is half-open: 0 to 4 takes the first four entries of order. Offsets are shares of
  // the container's width, such as (900 - 500) / 1000 = 0.4 for the last line.
  const VelAlignUtils::CenterSubsetCluster centred =
      VelAlignUtils::evaluate_center_window_local(0, 4, order, {0, 0, 0, 0, 0.4f}, ctx);
  // Balanced, no spread, four of five lines: 0.15 + 0.45 + 0.8 x 0.35.
  EXPECT_FLOAT_EQ(centred.score, 0.88f);
  EXPECT_EQ(VelAlignUtils::evaluate_center_window_local(0, 4, order, {0.03f, 0.03f, 0.03f, 0.03f, 0.4f}, ctx).score, -1)
      << "median offset 0.03 of W";
  EXPECT_EQ(VelAlignUtils::evaluate_center_window_local(0, 2, order, {0, 0, 0, 0, 0.4f}, ctx).score, -1) << "two lines";

  const std::vector<VelAlignUtils::CenterSubsetCluster> two{{0, 2, 0.8f, 0.4f, 0, 0}, {2, 4, 0.8f, 0.4f, 0, 0}};
  std::string reason;
  EXPECT_TRUE(VelAlignUtils::aggregate_multi_center_clusters_local(two, ctx, 0.5f, 0.5f, reason));
  EXPECT_EQ(reason, "multi:center_multi_subset");
  EXPECT_FALSE(VelAlignUtils::aggregate_multi_center_clusters_local(two, ctx, 0.75f, 0.5f, reason))
      << "0.8 < 0.75 + 0.1";
}

}  // namespace
}  // namespace morvent::utils::run_features
