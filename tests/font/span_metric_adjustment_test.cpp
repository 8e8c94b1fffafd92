/*
 * Fits spans to a target width the way Word can express it, with a horizontal scale in percent and
 * a character spacing in points, and checks which of the two takes the difference. Most targets
 * are derived from the span's own natural width, so the expected values don't depend on the face's
 * exact glyph widths. Further tests cover the helpers that write scale and spacing directly, the
 * font plan that has to be finalised again after such a change, and the markers that become
 * superscripts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "font/font_adjuster.h"
#include "font/caches/thread_font_caches.h"
#include "font_span_builders.h"
#include "shaping/face_records.h"

namespace font {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::face_record;
using testing::text_span;

constexpr FontRendererProfile kWestern = FontRendererProfile::kWestern;

// Gives the tests an adjuster and a real face, and releases the thread's font caches that
// measuring has filled.
class SpanMetricAdjustmentTest : public ::testing::Test {
 protected:
  void TearDown() override { release_thread_font_caches(); }

  // The span's natural Word width without trailing blanks.
  float natural(const TextSpan& span) const {
    return FontAdjuster::predict_docx_target_run_widths(span, sans_, GlyphWidthCharFilter::kTrimTrailingSpace, kWestern)
        .width;
  }

  // Fits with the arguments that don't matter here left at zero or false; only the target and the
  // profile vary.
  void fit(TextSpan& span, float target, FontRendererProfile profile = kWestern) {
    adjuster_.adjust_span_metrics(span, sans_, target, 0.0f, 0, 0.0f, false, profile);
  }

  FontAdjuster adjuster_;
  const FontInfo sans_ = face_record(testing::kLiberationSans);
};

TEST_F(SpanMetricAdjustmentTest, NarrowerSourceBecomesScale) {
  TextSpan span = text_span(U"Narrower");
  const float word = natural(span);
  ASSERT_GT(word, 0.0f);
  // A target of 90 % of the natural width can be met by the scale alone, so no spacing is left
  // over.
  fit(span, word * 90 / 100.0f);
  EXPECT_EQ(span.style.horizontal_scale, 90);
  EXPECT_EQ(span.style.char_spacing, 0.0f);
  EXPECT_GT(span.style.line_height, 0.0f) << "the face's line height at the span's size";
}

TEST_F(SpanMetricAdjustmentTest, OcrSpanKeepsItsWidthAndTakesSpacing) {
  TextSpan span = text_span(U"Scanned");
  span.is_ocr = true;
  const float word = natural(span);
  // The target is 7 pt too narrow. An OCR span keeps 100 %, so the whole difference goes into the
  // spacing, which turns negative.
  fit(span, word - 7.0f);
  EXPECT_EQ(span.style.horizontal_scale, 100);
  EXPECT_NEAR(span.style.char_spacing, -1.0f, 1e-4f) << "7 pt over 7 slots";
}

TEST_F(SpanMetricAdjustmentTest, TrailingSpacesDoNotCount) {
  TextSpan trailing = text_span(U"Word  ");
  trailing.is_ocr = true;
  const float word = natural(text_span(U"Word"));
  // The natural width is that of the four letters. Shared over all six characters, the 2 pt would
  // give 0.33 and not 0.5.
  fit(trailing, word + 2.0f);
  EXPECT_NEAR(trailing.style.char_spacing, 0.5f, 1e-4f) << "2 pt over the 4 leading slots";
}

TEST_F(SpanMetricAdjustmentTest, RotatedSpanTakesItsSourceScale) {
  TextSpan span = text_span(U"Turned");
  span.rotation = 1.5708f;
  span.extracted_horizontal_scale = 80;
  span.style.char_spacing = 2.0f;
  // The target of 10 pt has no say for a turned span: the scale extracted from the source is used,
  // and the spacing set before is cleared.
  fit(span, 10.0f);
  EXPECT_EQ(span.style.horizontal_scale, 80);
  EXPECT_EQ(span.style.char_spacing, 0.0f);
}

TEST_F(SpanMetricAdjustmentTest, ScaleStaysWithinWhatWordTakes) {
  TextSpan wide = text_span(U"ab");
  // Ten times the natural width would need 1000 %; the scale stops at 600 and the spacing must
  // still be a finite number.
  fit(wide, natural(wide) * 10.0f);
  EXPECT_EQ(wide.style.horizontal_scale, 600);
  EXPECT_TRUE(std::isfinite(wide.style.char_spacing));
  // Without a renderer profile the adjuster's own rule gives 1000 %, written as 600 %.
  TextSpan nominal = text_span(U"ab");
  fit(nominal, natural(nominal) * 10.0f, FontRendererProfile::kNominal);
  EXPECT_EQ(nominal.style.horizontal_scale, 600);
  TextSpan endless = text_span(U"ab");
  fit(endless, INFINITY);
  EXPECT_EQ(endless.style.horizontal_scale, 100) << "an infinite target keeps the style's scale";
  EXPECT_EQ(endless.style.char_spacing, 0.0f);
}

// A derived adjuster replaces the scale and spacing rules of the nominal fit.
TEST_F(SpanMetricAdjustmentTest, NominalFitAsksTheAdjuster) {
  // Fixed answers that don't depend on the widths, so finding 75 and 0.25 in the style proves that
  // the nominal fit went through the virtual methods.
  struct Fixed : FontAdjuster {
    int32_t compute_font_scale(float, float, int32_t) override { return 75; }
    float compute_char_space(float, float, int32_t, int32_t, float, nimbel::common::FontLanguage) override {
      return 0.25f;
    }
  } fixed;
  TextSpan span = text_span(U"ab");
  fixed.adjust_span_metrics(span, sans_, 20.0f, 0.0f, 0, 0.0f, false, FontRendererProfile::kNominal);
  EXPECT_EQ(span.style.horizontal_scale, 75);
  EXPECT_EQ(span.style.char_spacing, 0.25f);
}

TEST_F(SpanMetricAdjustmentTest, FittingDropsMeasuredPlanMetrics) {
  TextSpan span = text_span(U"Planned");
  ASSERT_TRUE(FontAdjuster::finalize_resolved_font_plan(span, sans_));
  // The plan was finalised with the old scale. Fitting changes the scale, so the plan stays
  // present but loses its finalised mark, and finalising it again picks up the 90 %.
  fit(span, natural(span) * 0.9f);
  EXPECT_TRUE(span.font_plan.present);
  EXPECT_FALSE(span.font_plan.finalised);
  EXPECT_TRUE(FontAdjuster::finalize_resolved_font_plan(span, sans_));
  EXPECT_EQ(span.font_plan.horizontal_scale, 90);
}

TEST(SpanMetricsTest, ApplyAndClear) {
  struct Case {
    const char* name;
    void (*apply)(TextSpan&);
    int32_t scale;
    float spacing;
    bool word_gaps;
  };
  // Each case starts from 120 % and 1 pt with a finalised plan. 92.6 rounds to 93, a NaN falls
  // back to 100 % and no spacing, and the two spacing calls leave the 120 alone. The flag passed
  // last ends up in has_char_spacing.
  const Case cases[] = {
      {"metrics", [](TextSpan& s) { FontAdjuster::apply_docx_horizontal_metrics(s, 92.6, 0.5f, true); }, 93, 0.5f, true},
      {"metrics of a NaN", [](TextSpan& s) { FontAdjuster::apply_docx_horizontal_metrics(s, NAN, NAN, false); }, 100,
       0.0f, false},
      {"spacing keeps the scale", [](TextSpan& s) { FontAdjuster::apply_docx_character_spacing(s, -0.2f, false); }, 120,
       -0.2f, false},
      {"clear", [](TextSpan& s) { FontAdjuster::clear_docx_character_spacing(s, false); }, 120, 0.0f, false},
  };
  for (const Case& c : cases) {
    TextSpan span = text_span(U"run");
    span.style.horizontal_scale = 120;
    span.style.char_spacing = 1.0f;
    span.font_plan.present = span.font_plan.finalised = true;
    span.font_plan.physical_id = "face";
    c.apply(span);
    EXPECT_EQ(span.style.horizontal_scale, c.scale) << c.name;
    EXPECT_EQ(span.style.char_spacing, c.spacing) << c.name;
    EXPECT_EQ(span.style.has_char_spacing, c.word_gaps) << c.name;
    // Each change of scale or spacing makes the measured plan stale, but the face it chose stays.
    EXPECT_FALSE(span.font_plan.finalised) << c.name;
    EXPECT_EQ(span.font_plan.physical_id, "face") << c.name;
  }
  TextSpan unset = text_span(U"run");
  // A scale of 0 counts as not set and becomes 100, even in a call that only clears the spacing.
  unset.style.horizontal_scale = 0;
  FontAdjuster::clear_docx_character_spacing(unset, false);
  EXPECT_EQ(unset.style.horizontal_scale, 100);
  nimbel::common::Style style;
  // The cap of 600 also holds when a scale is written straight into a style.
  FontAdjuster::apply_docx_horizontal_scale(style, 700);
  EXPECT_EQ(style.horizontal_scale, 600);

  TextSpan ocr = text_span(U"ocr");
  // The source line id is what sets this span apart from the one below: with it the 80 % goes back
  // to 100, without it the scale from the PDF stays.
  ocr.source_line_id = 7;
  ocr.style.horizontal_scale = 80;
  FontAdjuster::normalize_ocr_span_horizontal_scale(ocr);
  EXPECT_EQ(ocr.style.horizontal_scale, 100);
  TextSpan pdf = text_span(U"pdf");
  pdf.style.horizontal_scale = 80;
  FontAdjuster::normalize_ocr_span_horizontal_scale(pdf);
  EXPECT_EQ(pdf.style.horizontal_scale, 80);
}

TEST(SpanMetricsTest, RaisedShortSpansBecomeSuperscripts) {
  // A line from y 100 to 112: a span whose middle lies above 106 - 2.4 = 103.6 is raised.
  const auto line_of = [](TextSpan marker, float marker_top) {
    TextSpan body = text_span(U"Body", 10.0f);
    body.rect = {0.0f, 100.0f, 40.0f, 112.0f};
    // The marker is 6 high, so a top of 99 puts its middle at 102, above the limit of 103.6, and a
    // top of 104 puts it at 107, below it.
    marker.rect = {40.0f, marker_top, 46.0f, marker_top + 6.0f};
    // The character boxes follow the span's box, so both tell the same position.
    for (auto& c : marker.chars) c.box = marker.rect;
    TextLine line;
    line.rect = {0.0f, 100.0f, 46.0f, 112.0f};
    line.spans = {body, marker};
    return line;
  };
  struct Case {
    const char* name;
    TextSpan marker;
    float top;
    bool raised;
  };
  // A circled number needs only to be raised, even at 11 pt beside a 10 pt body. A plain digit
  // must be smaller than the body as well: 6 pt passes, 10 pt does not. A quote sits high by
  // nature and is left alone.
  const Case cases[] = {
      {"circled number raised", text_span(U"\u2460", 9.0f), 99.0f, true},
      {"circled number on the line", text_span(U"\u2460", 9.0f), 104.0f, false},
      {"circled number with a comma", text_span(U"\u2460,", 11.0f), 99.0f, true},
      {"smaller digit raised", text_span(U"2", 6.0f), 99.0f, true},
      {"quote never", text_span(U"\u2019", 6.0f), 99.0f, false},
      {"same size", text_span(U"2", 10.0f), 99.0f, false},
  };
  for (const Case& c : cases) {
    TextLine line = line_of(c.marker, c.top);
    FontAdjuster::normalize_superscript_font_metrics(line);
    EXPECT_EQ(line.spans[1].style.superscript, c.raised) << c.name;
    // A raised marker takes the body's size, so 9, 11 and 6 all become 10; the others keep their
    // own.
    EXPECT_EQ(line.spans[1].style.font_size, c.raised ? 10.0f : c.marker.style.font_size) << c.name;
  }
  // The same marker that is raised in the first case stays as it is in a vertical line, where
  // height says nothing about being raised.
  TextLine vertical = line_of(text_span(U"\u2460", 9.0f), 99.0f);
  vertical.horizontal = false;
  vertical.spans[0].orientation = nimbel::common::Orientation::kVertical;
  FontAdjuster::normalize_superscript_font_metrics(vertical);
  EXPECT_FALSE(vertical.spans[1].style.superscript);
}

}  // namespace
}  // namespace font
