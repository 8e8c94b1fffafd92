#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "analysis/alignment/paragraph_builders.h"
#include "analysis/alignment/vel_align_utils.h"

namespace morvent::utils {
namespace {

using nimbel::common::AlignmentType;
using testing::Extent;

constexpr int kMean = 1;
constexpr int kTrimmedMean = 2;
constexpr int kHistogramMode = 3;
constexpr int kMinimum = 4;

TEST(ParagraphIndentsTest, FirstLineAndHangingIndents) {
  struct Case {
    const char* name;
    std::vector<Extent> lines;
    std::pair<float, float> expected;
  };
  const Case cases[] = {
      {"first line 20 pt in", {{92, 400}, {72, 400}}, {20, 0}},
      {"first line 3 pt in", {{75, 400}, {72, 400}}, {0, 0}},
      {"first line 12 pt out", {{60, 400}, {72, 400}, {72, 400}}, {0, 12}},
      {"one line", {{92, 400}}, {0, 0}},
      // Lines 2 to 4 are 300 pt wide and the last one 100 pt: the body is 72, 73, 74 (within
      // 2 pt: their mean, 73). With the last line's 40 it would be the histogram bin 72..74 (72.5).
      {"short last line left out", {{100, 372}, {72, 372}, {73, 373}, {74, 374}, {40, 140}}, {27, 0}},
  };
  for (const Case& c : cases) {
    const nimbel::common::TextObject text = testing::paragraph(c.lines);
    EXPECT_EQ(VelAlignUtils::compute_indents(text, AlignmentType::kLeft, AlignSettings{}), c.expected) << c.name;
  }
}

// Native text starts where the first visible glyph's pen stands; recognised text where its
// visible glyphs start.
TEST(ParagraphIndentsTest, OcrParagraphsMeasureVisibleGlyphs) {
  nimbel::common::TextObject text = testing::paragraph({{20, 400}, {0, 400}});
  nimbel::common::Char& first = text.lines[0].spans[0].chars[0];
  first.origin.x = NAN;  // its box (20..58) counts, its pen does not
  EXPECT_EQ(VelAlignUtils::compute_indents(text, AlignmentType::kLeft, AlignSettings{}), (std::pair{58.0f, 0.0f}));
  for (nimbel::common::TextLine& line : text.lines) line.spans[0].is_ocr = true;
  EXPECT_EQ(VelAlignUtils::compute_indents(text, AlignmentType::kLeft, AlignSettings{}), (std::pair{20.0f, 0.0f}));
}

TEST(ParagraphIndentsTest, BaselineMethodFollowsTheBody) {
  struct Case {
    const char* name;
    std::vector<float> starts;
    int method;
    float baseline;
  };
  const Case cases[] = {
      {"two values", {50, 52}, kMean, 51},
      {"within 2 pt", {50, 51, 52}, kMean, 51},
      // Spread 20 > 2; MAD 0, so no outliers; the leading run is 5 of 6 and only one value
      // lies beyond it.
      {"one list-like outlier", {50, 50, 50, 50, 50, 70}, kMinimum, 50},
      // Two bins of three values each: the earlier bin wins the tie.
      {"two peaks", {40, 40, 40, 60, 60, 60}, kHistogramMode, 40},
  };
  const AlignSettings settings;
  for (const Case& c : cases) {
    const int method = VelAlignUtils::select_indent_baseline_method_local(c.starts, settings);
    EXPECT_EQ(method, c.method) << c.name;
    AlignSettings chosen = settings;
    chosen.indent_baseline_method = method;
    EXPECT_EQ(VelAlignUtils::compute_indent_baseline_local(c.starts, chosen), c.baseline) << c.name;
  }
}

TEST(ParagraphIndentsTest, TrimmedMeanOfTenValuesDropsOneAtEachEnd) {
  AlignSettings settings;
  settings.indent_baseline_method = kTrimmedMean;
  // Sorted 0, 1, ..., 8, 100: the mean of 1..8 is 4.5.
  EXPECT_EQ(VelAlignUtils::compute_indent_baseline_local({100, 3, 1, 8, 2, 0, 7, 4, 6, 5}, settings), 4.5f);
  settings.indent_baseline_method = 9;
  EXPECT_EQ(VelAlignUtils::compute_indent_baseline_local({7, 3}, settings), 7) << "unknown method: first value";
}

}  // namespace
}  // namespace morvent::utils
