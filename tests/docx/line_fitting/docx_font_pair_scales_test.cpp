/*
 * Checks how width samples of a source and target font pair become one horizontal scale, and how
 * gaps and narrow boundary glyphs are measured. A key made from the span, the faces, the script
 * and the scale names the pair; ratios are collected under such a key and then reduced to a whole
 * percentage. The gap and deficit helpers work on glyph boxes in points, while the table faces
 * give their advances at 72 pt.
 */
#include "docx/line_fitting/docx_font_pair_scales.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "docx/line_fitting/docx_font_pair_keys.h"
#include "docx/line_fitting/docx_source_edge_gaps.h"
#include "line_fitting_test_support.h"

namespace morvent::common {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::advance_face;
using testing::glyph;
using testing::line_of;
using testing::run_of;

TEST(FontPairKeyTest, TheKeyNamesFamilyFaceScriptSizeStyleAndScale) {
  TextSpan span = run_of(U"Word", 0.0f, 6.0f, 12.0f);
  span.source_font_identity = "Arial";
  span.style.bold = true;
  FontInfo face;
  face.family = "F";
  // The leading 5 matches the length of "Arial", 24 is 12 pt in half points, the 1 after it is the
  // bold flag, and 100 is the scale passed in.
  EXPECT_EQ(make_docx_font_pair_metric_key(span, FontInfo{}, face, ::utils::Script::kLatin, 100),
            "5:Arial|F|0|24|1|0|0|0|100");
  TextSpan raised = span;
  raised.style.superscript = true;
  EXPECT_NE(make_docx_font_pair_metric_key(raised, FontInfo{}, face, ::utils::Script::kLatin, 100),
            make_docx_font_pair_metric_key(span, FontInfo{}, face, ::utils::Script::kLatin, 100));
}

TEST(FontPairKeyTest, DigitsTakeTheScriptOfTheirLine) {
  const TextSpan digits = run_of(U"2024", 40.0f, 5.0f);
  const TextLine latin = line_of({run_of(U"Year", 0.0f, 5.0f), digits});
  const TextLine han = line_of({run_of(U"\u5E74\u5EA6", 0.0f, 10.0f), digits});
  // The digits do not weigh on the line's script: the Latin line stays Latin and the Han line
  // stays Han. Letters of both scripts in one line give kOther.
  EXPECT_EQ(line_script(latin), ::utils::Script::kLatin);
  EXPECT_EQ(line_script(han), ::utils::Script::kHan);
  EXPECT_EQ(line_script(line_of({run_of(U"Year", 0.0f, 5.0f), run_of(U"\u5E74", 30.0f, 10.0f)})),
            ::utils::Script::kOther);
  FontInfo face;
  face.family = "F";
  // The same digits in the same face get two keys, since span_script falls back on the script of
  // the line around them.
  EXPECT_NE(make_docx_font_pair_metric_key(digits, FontInfo{}, face, span_script(digits, line_script(latin)), 100),
            make_docx_font_pair_metric_key(digits, FontInfo{}, face, span_script(digits, line_script(han)), 100));
}

TEST(FontPairScaleTest, TheScaleIsTheMedianRatioInWholePercentWithinWordsRange) {
  struct Case {
    std::vector<double> ratios;
    int32_t scale;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Sorted, the first case has 1.0 in the middle. An even count takes the mean of the middle two,
  // (0.9 + 1.0) / 2 = 95 %. 750 % is capped at 600, and the NaN is left out, so 0.9 and 1.1 give
  // 100.
  for (const Case& c : {Case{{0.9, 1.1, 1.0}, 100}, Case{{0.9, 1.0}, 95}, Case{{7.5}, 600}, Case{{0.9, 1.1, nan}, 100}}) {
    FontPairSamples samples;
    for (double ratio : c.ratios) add_font_pair_width_sample(samples, {"pair", ratio, {}});
    FontPairScales scales;
    derive_font_pair_scales(samples, scales);
    EXPECT_EQ(scales.at("pair"), c.scale) << c.ratios.size();
  }
  FontPairSamples unusable;
  // A negative ratio is no usable sample, and a pair without usable samples gets no entry at all
  // rather than a default of 100.
  add_font_pair_width_sample(unusable, {"pair", -1.0, {}});
  FontPairScales none;
  derive_font_pair_scales(unusable, none);
  EXPECT_TRUE(none.empty());
}

TEST(BoundaryGlyphDeficitTest, ANarrowFullStopTakesItsLackFromTheGapAfterIt) {
  // "1." at 10 pt: the stop advances 2.5 pt (18 at 72 pt) with 0.5 pt of ink.
  const FontInfo face = advance_face({{U'1', 40.0f}, {U'.', 18.0f}});
  TextSpan span = run_of(U"1", 0.0f, 5.0f);
  // The stop is appended by hand because its ink is narrower than run_of's even step; the span's
  // rect has to be widened to 5.5 along with it.
  span.chars.push_back(glyph(U'.', 5.0f, 0.5f, 10.0f));
  span.rect.right = 5.5f;
  const BoundaryGlyphDeficit deficit = measure_boundary_glyph_deficit(span, face);
  EXPECT_FLOAT_EQ(deficit.trailing, 2.0f);
  float before = 0.0f;
  float after = 1.5f;
  // The lack is 2.5 - 0.5 = 2 pt, but the gap after the stop holds only 1.5 pt. The call returns
  // what it could take and lowers the gaps through its reference arguments, stopping at zero.
  EXPECT_FLOAT_EQ(absorb_boundary_glyph_deficit(deficit, before, after), 1.5f);
  EXPECT_FLOAT_EQ(after, 0.0f);
}

TEST(BoundaryGlyphDeficitTest, LettersOfLongerRunsAndSmallLacksAreNotMeasured) {
  const FontInfo face = advance_face({{U'l', 16.0f}, {U'A', 48.0f}});
  const auto thin = [](char32_t cp) { return glyph(cp, 0.0f, 0.4f, 10.0f); };
  // The letter advances 16 x 10 / 72 = 2.22 pt and lacks 1.82 pt in both calls. The last argument
  // decides: a run of four characters yields nothing, a run of two is measured.
  EXPECT_FLOAT_EQ(compute_boundary_glyph_width_deficit(thin(U'l'), face, 10.0f, 4), 0.0f);
  EXPECT_GT(compute_boundary_glyph_width_deficit(thin(U'l'), face, 10.0f, 2), 0.0f);
  // 0.7 pt of lack at 10 pt is under 8 % of the size.
  EXPECT_FLOAT_EQ(compute_boundary_glyph_width_deficit(glyph(U'l', 0.0f, 1.52f, 10.0f), face, 10.0f, 1), 0.0f);
  TextSpan letter = run_of(U"A", 0.0f, 2.0f);
  const BoundaryGlyphDeficit single = measure_boundary_glyph_deficit(letter, face);
  EXPECT_GT(single.single, 0.0f);
  float before = 10.0f;
  float after = 10.0f;
  // A lone letter lacks 48 x 10 / 72 - 2 = 4.67 pt. Both gaps have room, so each gives 2.33 pt and
  // 7.67 pt remains on either side.
  EXPECT_FLOAT_EQ(absorb_boundary_glyph_deficit(single, before, after), single.single);
  EXPECT_FLOAT_EQ(before, after) << "half from each side";
}

TEST(SourceEdgeGapTest, GapsRunFromTheContainerEdgesAndBetweenValidBoxes) {
  TextLine line = line_of({run_of(U"ab", 20.0f, 5.0f), run_of(U"cd", 40.0f, 5.0f)});
  const std::vector<float> gaps = measure_source_edge_gaps(line, {0.0f, 0.0f, 100.0f, 800.0f});
  // The boxes cover 20 to 30 and 40 to 50 in a container from 0 to 100, which gives 20 before, 10
  // between and 50 after: one more gap than there are spans.
  EXPECT_EQ(gaps, (std::vector<float>{20.0f, 10.0f, 50.0f}));
  // An empty container has no edges to measure from, so the two outer gaps are zero while the
  // inner one is still measured.
  const std::vector<float> loose = measure_source_edge_gaps(line, {});
  EXPECT_EQ(loose, (std::vector<float>{0.0f, 10.0f, 0.0f}));
  TextLine late = line_of({TextSpan{}, TextSpan{}, run_of(U"ab", 20.0f, 5.0f)});
  const std::vector<float> copied = measure_source_edge_gaps(late, {0.0f, 0.0f, 100.0f, 800.0f});
  // The first two spans have no valid box. The 20 pt from the container edge to the first valid
  // box appears right before that box, at index 2, and also at index 0.
  EXPECT_FLOAT_EQ(copied[0], 20.0f);
  EXPECT_FLOAT_EQ(copied[2], 20.0f);
}

}  // namespace
}  // namespace morvent::common
