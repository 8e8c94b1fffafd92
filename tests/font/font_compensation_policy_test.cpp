#include "font/font_compensation_policy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace font {
namespace {

using P = FontCompensationPolicy;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

DocxTrackingSerialization serialize(int32_t scale, int32_t twips, float size, float advance) {
  return P::resolve_docx_tracking_serialization({scale, twips, size, advance});
}

DocxTrackingDistributionResult distribute(int32_t surplus) {
  // Two letters take the surplus; the trailing tracked character is the line's last glyph.
  return P::resolve_docx_tracking_distribution({surplus, {{true, true, 0}, {true, true, 0}, {true, true, 7}}});
}

DocxUniformLineTracking uniform(std::vector<float> sizes) {
  // 2 twips over 10 characters and 6 twips over 30: floor((2 x 10 + 6 x 30) / 40) = 5 twips.
  return P::resolve_docx_uniform_line_tracking({1000, 1030, 10.0f, std::move(sizes), {{0.1f, 10}, {0.3f, 30}}});
}

// Three glyphs of 5 pt advance with the given ink extent inside each advance.
std::vector<DocxOcrGlyphGeometry> glyph_row(double ink_left, double ink_right) {
  return {{5.0, ink_left, ink_right, true, true}, {5.0, ink_left, ink_right, true, true},
          {5.0, ink_left, ink_right, true, true}};
}

// A 4-slot segment 12 pt wider than its 40 pt natural width: 3 pt per slot, 60 twips.
DocxOcrSegmentMetricEvidence wide_segment(std::vector<float> origins) {
  DocxOcrSegmentMetricEvidence e;
  e.source_flow_width = 52.0;
  e.source_ink_width = 52.0;
  e.natural_width = 40.0;
  e.slot_count = 4;
  e.source_origins = std::move(origins);
  // Five glyph boxes 9 pt wide starting 10 pt apart: ink gaps of 1 pt, and a pitch 2 pt above
  // the mean natural advance of 40 / 5 = 8 pt.
  for (float left : {0.0f, 10.0f, 20.0f, 30.0f, 40.0f}) e.ink_extents.push_back({left, left + 9.0f});
  return e;
}

// One computed value and the value worked out by hand.
struct ValueCase {
  template <typename Actual, typename Expected>
  ValueCase(const char* n, Actual a, Expected e)
      : name(n), actual(static_cast<double>(a)), expected(static_cast<double>(e)) {}
  const char* name;
  double actual;
  double expected;
};

// The edge cases of the policy, each computed by hand.
TEST(FontCompensationPolicyTest, EdgeCases) {
  DocxFlowLineMetricEvidence scale_only{60.0f, 50.0f, 0, 0, 54.0f, 50.0f, 10, 0, 100, true};
  DocxFlowLineMetricEvidence no_scale_widths{60.0f, 50.0f, 0, 0, 0.0f, 0.0f, 10, 0, 700, false};
  const DocxTrackingDistributionResult split = distribute(-5);
  const ValueCase cases[] = {
      {"project 0.4 gives the minimum", P::project_serialized_scale(0.4), 1},
      {"project 600.5 gives the maximum", P::project_serialized_scale(600.5), 600},
      {"project NaN gives 100", P::project_serialized_scale(kNaN), 100},
      {"inward 250.0 gives 249", P::project_serialized_scale_inward(250.0), 249},
      {"inward 250.3 gives 250", P::project_serialized_scale_inward(250.3), 250},
      {"median of nothing usable", P::quantized_median_scale({kNaN, -3.0, 0.0}), 100},
      {"median of 90 and 110", P::quantized_median_scale({90.0, 110.0}), 100},
      {"median of 90, 100 and 130", P::quantized_median_scale({90.0, 100.0, 130.0}), 100},
      {"twips of -0.01 pt", (P::quantize_spacing_twips(-0.01)), -1},
      {"twips of 1.49 pt are floored", (P::quantize_spacing_twips(1.49)), 29},
      {"twips of infinity", (P::quantize_spacing_twips(kInfinity)), 0},
      {"twips saturate", (P::quantize_spacing_twips(1e300)),
       std::numeric_limits<int64_t>::max()},
      {"scale only: derived scale", P::resolve_docx_flow_line_metrics(scale_only).horizontal_scale, 108},
      {"scale only: no spacing", P::resolve_docx_flow_line_metrics(scale_only).spacing_points, 0},
      {"no scale widths: clamped fallback", P::resolve_docx_flow_line_metrics(no_scale_widths).horizontal_scale,
       600},
      // 60 - 50 x 6 = -240 over 10 slots.
      {"no scale widths: difference as spacing", P::resolve_docx_flow_line_metrics(no_scale_widths).spacing_points,
       -24},
      {"2 % of 10 pt stays spacing", serialize(100, -4, 10.0f, 5.0f).spacing_twips, -4},
      {"-10 twips at 10 pt: scale 90", serialize(100, -10, 10.0f, 5.0f).horizontal_scale, 90},
      {"-10 twips at 10 pt: no twips left", serialize(100, -10, 10.0f, 5.0f).spacing_twips, 0},
      {"scale 25 is not above 32", serialize(35, -10, 10.0f, 5.0f).horizontal_scale, 35},
      {"distribution: first character", split.spacing_twips[0], -2},
      {"distribution: second character", split.spacing_twips[1], -3},
      {"distribution: last tracked character kept", split.spacing_twips[2], 7},
      {"distribution is exact", split.exact, 1},
      {"uniform: equal sizes do not qualify", uniform({10.0f, 10.0f}).valid, 0},
      {"uniform: sizes 10 and 10.5 qualify", uniform({10.0f, 10.5f}).valid, 1},
      {"uniform: character-weighted mean", uniform({10.0f, 10.5f}).spacing_points, 0.25},
      {"touching inks: floor 0",
       (P::resolve_docx_ocr_nonoverlap_spacing_floor_twips(glyph_row(0.0, 5.0))), 0},
      // Inks 1 pt apart: the spacing may close the 1 pt gap, -20 twips per slot.
      {"inks 1 pt apart: floor -20",
       (P::resolve_docx_ocr_nonoverlap_spacing_floor_twips(glyph_row(0.5, 4.5))), -20},
      // Origins step by 13 pt, above the natural 40 / 4 = 10 pt per slot: the whole difference.
      {"proven tracking: full difference",
       (P::resolve_docx_ocr_segment_metrics(wide_segment({0, 13, 26, 39, 52})).spacing_twips), 60},
      // Origins step by 7 pt: the median ink sample, the 2 pt pitch excess, 40 twips.
      {"unproven tracking: ink spacing",
       (P::resolve_docx_ocr_segment_metrics(wide_segment({0, 7, 14, 21, 28})).spacing_twips), 40},
  };
  for (const ValueCase& c : cases) EXPECT_DOUBLE_EQ(c.actual, c.expected) << c.name;
}

// Whole twips survive the trip through points: the floor does not lose a twip to float noise.
TEST(FontCompensationPolicyTest, TwipsSurviveConversionToPoints) {
  for (int64_t twips = -4000; twips <= 4000; ++twips) {
    ASSERT_EQ(P::quantize_spacing_twips(P::spacing_points(twips)), twips);
  }
}

TEST(FontCompensationPolicyTest, TightSpacingBecomesNarrowerScale) {
  struct Case {
    const char* name;
    DocxTrackingSerializationEvidence evidence;
    int32_t scale;
    int32_t spacing;
  };
  constexpr float kFloatNaN = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      // -2 pt against a 10 pt glyph: ceil(200 / 10) = 20 points of scale; (-2 + 2) x 20 = 0.
      {"whole step", {100, -40, 12.0f, 10.0f}, 80, 0},
      // -2 pt against 15 pt: ceil(13.3) = 14; (-2 + 2.1) x 20 = 2 twips left.
      {"rest kept as spacing", {100, -40, 12.0f, 15.0f}, 86, 2},
      // -0.25 pt is below 2.5 % of 12 pt (0.3 pt).
      {"loose spacing unchanged", {100, -5, 12.0f, 10.0f}, 100, -5},
      {"positive spacing unchanged", {100, 40, 12.0f, 10.0f}, 100, 40},
      // ceil(100 x 2 / 3) = 67: 100 - 67 = 33 is still above 32.
      {"scale just above the floor", {100, -40, 12.0f, 3.0f}, 33, 0},
      // ceil(100 x 2 / 2.9) = 69 would give 31: the scale stops at 33, and the -1.1 twips the
      // floor cannot take are dropped rather than left to overlap the glyphs.
      {"tracking beyond the floor stops at it", {100, -40, 12.0f, 2.9f}, 33, 0},
      {"a scale already at the floor drops the tracking", {33, -40, 12.0f, 10.0f}, 33, 0},
      {"no advance", {100, -40, 12.0f, 0.0f}, 100, -40},
      {"advance not a number", {100, -40, 12.0f, kFloatNaN}, 100, -40},
      {"no size", {100, -40, 0.0f, 10.0f}, 100, -40},
  };
  for (const Case& c : cases) {
    const DocxTrackingSerialization result = P::resolve_docx_tracking_serialization(c.evidence);
    EXPECT_EQ(result.horizontal_scale, c.scale) << c.name;
    EXPECT_EQ(result.spacing_twips, c.spacing) << c.name;
  }
}

// A run of glyphs is written between 80 and 125 % of its source's own scale, with at most 8 % of
// its size as spacing either way (floor(0.08 x 12 x 20) = 19 twips at 12 pt).
TEST(FontCompensationPolicyTest, RunsOfGlyphsStayReadable) {
  struct Case {
    const char* name;
    DocxTrackingSerialization run;
    float size;
    int32_t source_scale;
    int32_t scale;
    int32_t spacing;
  };
  constexpr float kFloatNaN = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"modest fit kept", {90, -12}, 12.0f, 100, 90, -12},
      {"squeezed face stops at the floor", {33, 0}, 12.0f, 100, 80, 0},
      {"stretched face stops at the ceiling", {160, 0}, 12.0f, 100, 125, 0},
      {"letter-spaced word capped", {100, 60}, 12.0f, 100, 100, 19},
      {"tight spacing capped", {80, -60}, 12.0f, 100, 80, -19},
      // A source drawn at 50 % keeps it: ceil(50 x 0.8) = 40 up to 50 x 1.25 = 62.
      {"condensed source keeps its own scale", {50, 0}, 12.0f, 50, 50, 0},
      {"condensed source squeezed further", {30, 0}, 12.0f, 50, 40, 0},
      {"unknown source scale counts as 100", {60, 0}, 12.0f, 0, 80, 0},
      {"no size keeps the spacing", {100, 60}, 0.0f, 100, 100, 60},
      {"size not a number keeps the spacing", {100, 60}, kFloatNaN, 100, 100, 60},
  };
  for (const Case& c : cases) {
    const DocxTrackingSerialization result = P::limit_docx_run_distortion(c.run, c.size, c.source_scale);
    EXPECT_EQ(result.horizontal_scale, c.scale) << c.name;
    EXPECT_EQ(result.spacing_twips, c.spacing) << c.name;
  }
}

TEST(FontCompensationPolicyTest, RunsOfOneWordShareTheirScaleStep) {
  struct Case {
    const char* name;
    std::vector<DocxWordTrackingRunEvidence> runs;
    std::vector<std::pair<int32_t, int32_t>> expected;  // scale, spacing
  };
  const Case cases[] = {
      // Alone, -8 twips at a 6 pt advance is a 7 % step and -5 twips stays spacing. Together:
      // -6.5 twips over a 5.5 pt mean advance is ceil(5.9) = 6 %; rests (-0.4 + 0.36) and
      // (-0.25 + 0.3) points give -1 and 1 twips, so each run keeps its width.
      {"pieces on both sides of the threshold",
       {{{100, -8, 12.0f, 6.0f}, 2}, {{100, -5, 12.0f, 5.0f}, 2}},
       {{94, -1}, {94, 1}}},
      {"a word tracked loosely on the whole keeps its spacing",
       {{{100, -8, 12.0f, 6.0f}, 1}, {{100, 0, 12.0f, 5.0f}, 3}},
       {{100, -8}, {100, 0}}},
      // -80 twips is a third of the size: resolved alone (ceil(66.7) = 67 %, rest 0.4 twips).
      {"an overlapping piece is resolved alone",
       {{{100, -80, 12.0f, 6.0f}, 1}, {{100, -2, 12.0f, 6.0f}, 3}},
       {{33, 0}, {100, -2}}},
      {"one run as on its own", {{{100, -40, 12.0f, 10.0f}, 3}}, {{80, 0}}},
      {"unmeasured pieces stay as they are",
       {{{100, -8, 12.0f, 0.0f}, 2}, {{100, -8, 12.0f, 6.0f}, 0}},
       {{100, -8}, {100, -8}}},
  };
  for (const Case& c : cases) {
    const std::vector<DocxTrackingSerialization> result = P::resolve_docx_word_tracking_serialization(c.runs);
    ASSERT_EQ(result.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < result.size(); ++i) {
      EXPECT_EQ(result[i].horizontal_scale, c.expected[i].first) << c.name << " run " << i;
      EXPECT_EQ(result[i].spacing_twips, c.expected[i].second) << c.name << " run " << i;
    }
  }
}

TEST(FontCompensationPolicyTest, ScaleAndSpacingRules) {
  EXPECT_TRUE(P::same_source_horizontal_scale(0, 100));
  EXPECT_FALSE(P::same_source_horizontal_scale(90, 100));
  EXPECT_EQ(P::resolve_numbering_scale(601), 100);
  EXPECT_EQ(P::resolve_numbering_scale(600), 600);
  EXPECT_EQ(P::exact_spacing(std::numeric_limits<float>::infinity()), 0.0f);
  EXPECT_EQ(P::floor_spacing_twips(1e308), 0) << "the product overflows";
  // 105 / 100 gives scale 105 and (105 - 105) / 5 slots of spacing.
  const LegacyMetricSolution legacy = P::solve_legacy_metrics(105.0f, 100.0f, 100, 5, 0.0f);
  EXPECT_EQ(legacy.horizontal_scale, 105);
  EXPECT_TRUE(legacy.has_spacing);
  EXPECT_EQ(P::solve_legacy_metrics(0.0f, 100.0f, 700, 5, 0.0f).horizontal_scale, 600);
}

TEST(FontCompensationPolicyTest, FlowLineSpacingWordGapsAndCursors) {
  const DocxFlowLineSpacing line = P::resolve_docx_flow_line_spacing({60.0f, 50.0f, 0.5f, 4});
  EXPECT_TRUE(line.valid);
  EXPECT_FLOAT_EQ(line.spacing_points, 2.5f);
  EXPECT_FLOAT_EQ(line.width_ratio, 1.2f);
  const DocxFlowLineSpacing invalid = P::resolve_docx_flow_line_spacing({60.0f, 0.0f, 0.5f, 4});
  EXPECT_FALSE(invalid.valid);
  EXPECT_EQ(invalid.spacing_points, 0.5f);
  // A 6 pt gap less its 1 pt inset against a 3 pt space.
  EXPECT_FLOAT_EQ(P::resolve_docx_word_gap_spacing({6.0f, 3.0f, 1.0f}).spacing_points, 2.0f);
  EXPECT_FLOAT_EQ(P::resolve_docx_word_gap_spacing({6.0f, 3.0f, 7.0f}).spacing_points, 3.0f) << "inset too large";
  EXPECT_FALSE(P::resolve_docx_word_gap_spacing({0.0f, 3.0f}).valid);

  constexpr float kAbsent = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    SourceCursorExtentEvidence evidence;
    int32_t source;
    float extent;
  };
  const Case cases[] = {
      {"explicit end", {10.0f, 30.0f, 20.0f, 5.0f, 40.0f}, 1, 20.0f},
      {"explicit end before the cursor", {10.0f, 18.0f, 20.0f, 5.0f, 40.0f}, 2, 15.0f},
      {"fallback end", {10.0f, kAbsent, kAbsent, kAbsent, 40.0f}, 3, 30.0f},
      {"nothing after the start", {10.0f, 5.0f, kAbsent, kAbsent, 8.0f}, 0, 0.0f},
      {"no start", {kAbsent, 30.0f, kAbsent, kAbsent, 40.0f}, 0, 0.0f},
  };
  for (const Case& c : cases) {
    const SourceCursorExtent extent = P::resolve_source_cursor_extent(c.evidence);
    EXPECT_EQ(extent.source, c.source) << c.name;
    EXPECT_EQ(extent.valid, c.source != 0) << c.name;
    EXPECT_FLOAT_EQ(extent.extent, c.extent) << c.name;
  }
}

TEST(FontCompensationPolicyTest, WordGapTrackingAndOcrRuns) {
  // 0.5 pt everywhere, the gap's own 1 pt; gaps only zeroes the letters.
  const DocxWordGapTrackingResult gaps =
      P::resolve_docx_word_gap_tracking({0.5f, true, false, {{false, false, 0}, {true, true, 1.0f}}});
  EXPECT_TRUE(gaps.apply);
  EXPECT_EQ(gaps.spacing_twips, (std::vector<int32_t>{0, 20}));
  const DocxWordGapTrackingResult no_gap = P::resolve_docx_word_gap_tracking({0.5f, true, false, {{false, false, 0}}});
  EXPECT_FALSE(no_gap.apply);
  EXPECT_EQ(no_gap.spacing_twips, (std::vector<int32_t>{10}));

  EXPECT_EQ(P::natural_docx_ocr_metrics().horizontal_scale, 100);
  EXPECT_EQ(P::resolve_ocr_source_line_spacing_twips(52.0, 40.0, 4), 60);
  EXPECT_EQ(P::resolve_ocr_source_line_spacing_twips(52.0, 40.0, 0), 0);
  EXPECT_EQ(P::resolve_docx_ocr_run_spacing_twips(-30, -20, true), -20);
  EXPECT_EQ(P::resolve_docx_ocr_run_spacing_twips(-30, -20, false), -30);
  EXPECT_TRUE(P::has_stable_ocr_inline_advance_series({0.0f, NAN, 5.0f, 9.0f}));
  EXPECT_FALSE(P::has_stable_ocr_inline_advance_series({0.0f, 5.0f, 4.0f}));

  DocxOcrSegmentMetricEvidence condensed = wide_segment({0, 7, 14, 21, 28});
  condensed.condense_only_unless_proven = true;
  EXPECT_EQ(P::resolve_docx_ocr_segment_metrics(condensed).spacing_twips, 0) << "unproven widening dropped";
  DocxOcrSegmentMetricEvidence in_cell = wide_segment({0, 13, 26, 39, 52});
  in_cell.available_width = 44.0;  // (44 - 40) x 20 / 4 = 20 twips at most
  EXPECT_EQ(P::resolve_docx_ocr_segment_metrics(in_cell).spacing_twips, 20);
}

}  // namespace
}  // namespace font
