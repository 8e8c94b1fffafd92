#include <gtest/gtest.h>

#include <cmath>

#include "font/font_adjuster.h"
#include "font/caches/thread_font_caches.h"
#include "font_span_builders.h"
#include "shaping/face_records.h"

namespace font {
namespace {

using nimbel::common::CharMetrics;
using nimbel::common::FontInfo;
using nimbel::common::TextSpan;
using testing::face_record;
using testing::text_span;

class WordWidthPredictionTest : public ::testing::Test {
 protected:
  void TearDown() override { release_thread_font_caches(); }

  const FontInfo sans_ = face_record(testing::kLiberationSans);
  const FontInfo sans_bold_ = face_record(testing::kLiberationSansBold);
};

TEST(WordWidthSizesTest, SizesAndPixels) {
  EXPECT_FLOAT_EQ(FontAdjuster::quantized_docx_font_size(10.26f), 10.5f);
  EXPECT_FLOAT_EQ(FontAdjuster::quantized_docx_font_size(0.1f), 0.5f);
  EXPECT_FLOAT_EQ(FontAdjuster::quantized_docx_font_size(NAN), 0.5f);
  EXPECT_EQ(FontAdjuster::renderer_ppem_from_font_size(200.0f), 100);
  EXPECT_EQ(FontAdjuster::renderer_ppem_from_font_size(12.0f), 16);
  EXPECT_EQ(FontAdjuster::renderer_ppem_from_font_size(0.0f), 0);
}

TEST(WordWidthSizesTest, RendererProfiles) {
  TextSpan hinted = text_span(U"Latin");
  hinted.style.further_font_names[2] = "eastAsia";
  TextSpan west_hint = text_span(U"\u4E2D");
  west_hint.style.further_font_names[2] = "default";
  struct Case {
    const char* name;
    TextSpan span;
    bool use_context;
    FontRendererProfile profile;
  };
  const Case cases[] = {
      {"eastAsia hint on Latin text", hinted, false, FontRendererProfile::kEastAsian},
      {"default hint on Han text", west_hint, false, FontRendererProfile::kWestern},
      {"Latin with one U+3001", text_span(U"Latin\u3001"), false, FontRendererProfile::kEastAsian},
      {"plain Latin", text_span(U"Latin"), true, FontRendererProfile::kWestern},
      {"context punctuation without context", text_span(U"\u201C,"), false, FontRendererProfile::kWestern},
      {"context punctuation with context", text_span(U"\u201C,"), true, FontRendererProfile::kEastAsian},
      {"context punctuation beside a letter", text_span(U"\u201Ca"), true, FontRendererProfile::kWestern},
      {"Han after a letter, with context", text_span(U"a\u4E2D"), true, FontRendererProfile::kEastAsian},
      {"no characters", TextSpan{}, true, FontRendererProfile::kWestern},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FontAdjuster::renderer_profile_for_docx_span(c.span, c.use_context), c.profile) << c.name;
  }
}

TEST(WordWidthSizesTest, AdvancesAsTheRendererRoundsThem) {
  CharMetrics latin;
  latin.advance_72 = 48.0f;
  CharMetrics hinted;
  hinted.advance_72 = 40.0f;
  hinted.delta_ranges = {{10, 15, 3.0f}, {16, 16, 1.0f}};
  CharMetrics full_em;
  full_em.advance_72 = 71.95f;
  full_em.full_em = true;
  struct Case {
    const char* name;
    uint32_t code_point;
    const CharMetrics& metrics;
    float size;
    FontRendererProfile profile;
    bool cjk_face;
    float advance;
  };
  const Case cases[] = {
      {"A under East Asian in a Latin face", 'A', latin, 12.0f, FontRendererProfile::kEastAsian, false, 36.0f},
      {"A under East Asian in a CJK face", 'A', latin, 12.0f, FontRendererProfile::kEastAsian, true, 48.0f},
      {"A nominal", 'A', latin, 12.0f, FontRendererProfile::kNominal, false, 48.0f},
      // (40 x 16 / 72 - 1) x 72 / 16 at ppem 16.
      {"delta range at 12 pt", 'A', hinted, 12.0f, FontRendererProfile::kWestern, false, 35.5f},
      {"no range at 24 pt", 'A', hinted, 24.0f, FontRendererProfile::kWestern, false, 40.0f},
      {"half-width katakana", 0xFF71, latin, 12.0f, FontRendererProfile::kWestern, false, 36.0f},
      {"ambiguous width under East Asian", 0x00B0, latin, 12.0f, FontRendererProfile::kEastAsian, false, 72.0f},
      {"full-width form takes the full em", 0xFF21, full_em, 12.0f, FontRendererProfile::kWestern, false, 72.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(FontAdjuster::advance_72_for_renderer(c.code_point, c.metrics, c.size, c.profile, c.cjk_face, false),
                    c.advance)
        << c.name;
  }
  EXPECT_FLOAT_EQ(FontAdjuster::fallback_advance_72_for_renderer(0xFF71, 12.0f, FontRendererProfile::kWestern), 36.0f);
  EXPECT_FLOAT_EQ(FontAdjuster::fallback_advance_72_for_renderer('A', 12.0f, FontRendererProfile::kEastAsian), 36.0f);
  EXPECT_FLOAT_EQ(FontAdjuster::fallback_advance_72_for_renderer('A', 12.0f, FontRendererProfile::kWestern), 72.0f);
}

TEST_F(WordWidthPredictionTest, ShapedWidthOfARun) {
  const TextSpan span = text_span(U"Word", 11.0f);
  const DocxTargetRunWidths widths =
      FontAdjuster::predict_docx_target_run_widths(span, sans_, GlyphWidthCharFilter::kAll, FontRendererProfile::kWestern);
  EXPECT_GT(widths.width, 0.0f);
  EXPECT_EQ(widths.width, widths.harfbuzz_width) << "Windows Word speaks through HarfBuzz";
  EXPECT_GT(widths.core_text_width, 0.0f);
  // Trailing blanks do not count when trimmed; inner blanks only under the non-space filter.
  const TextSpan padded = text_span(U"Word  ", 11.0f);
  EXPECT_FLOAT_EQ(FontAdjuster::predict_docx_shaped_glyph_width(padded, sans_, GlyphWidthCharFilter::kTrimTrailingSpace,
                                                                FontRendererProfile::kWestern),
                  widths.width);
  const TextSpan spaced = text_span(U"Wo rd", 11.0f);
  EXPECT_FLOAT_EQ(FontAdjuster::predict_docx_shaped_glyph_width(spaced, sans_, GlyphWidthCharFilter::kNonSpace,
                                                                FontRendererProfile::kWestern),
                  widths.width);
}

TEST_F(WordWidthPredictionTest, SyntheticBoldAndRaisedRuns) {
  const TextSpan regular = text_span(U"Bold", 12.0f);
  TextSpan bold = regular;
  bold.style.bold = true;
  const auto width = [](const TextSpan& span, const FontInfo& face) {
    return FontAdjuster::predict_docx_target_run_widths(span, face, GlyphWidthCharFilter::kAll,
                                                        FontRendererProfile::kWestern)
        .width;
  };
  ASSERT_EQ(sans_.units_per_em, 2048);
  ASSERT_LE(sans_.weight_class, 400);
  // Word widens each of the 4 glyphs of a regular face by 12 / 2048 pt.
  EXPECT_NEAR(width(bold, sans_) - width(regular, sans_), 12.0f * 4 / 2048, 1e-5f);
  EXPECT_FLOAT_EQ(width(bold, sans_bold_), width(regular, sans_bold_)) << "a bold face is not widened";
  TextSpan raised = regular;
  raised.style.superscript = true;
  EXPECT_FLOAT_EQ(width(raised, sans_), width(regular, sans_) * 0.6666667f);
  TextSpan lowered = regular;
  lowered.style.subscript = true;
  EXPECT_FLOAT_EQ(width(lowered, sans_), width(raised, sans_));
}

TEST_F(WordWidthPredictionTest, EastAsianRunsAddGlyphAdvances) {
  // Under the East Asian profile ASCII of a Latin face takes half an em: 4 x 36 at 72 pt.
  const TextSpan span = text_span(U"Word", 12.0f);
  EXPECT_FLOAT_EQ(FontAdjuster::predict_docx_word_compatible_run_width(span, sans_, GlyphWidthCharFilter::kAll,
                                                                       FontRendererProfile::kEastAsian),
                  4 * 36.0f * 12.0f / 72.0f);
  EXPECT_FLOAT_EQ(FontAdjuster::predict_docx_glyph_width(span, sans_, GlyphWidthCharFilter::kAll,
                                                         GlyphAdvanceMode::kRenderer, FontRendererProfile::kEastAsian),
                  24.0f);
  EXPECT_FLOAT_EQ(FontAdjuster::predict_docx_scaled_glyph_width(span, sans_, 700, GlyphWidthCharFilter::kAll,
                                                                GlyphAdvanceMode::kRenderer,
                                                                FontRendererProfile::kEastAsian),
                  144.0f)
      << "a scale above 600 counts as 600";
}

TEST_F(WordWidthPredictionTest, RenderedWidthCountsSpacingSlots) {
  TextSpan span = text_span(U"a b", 12.0f);
  const float natural = FontAdjuster::predict_docx_rendered_width(span, sans_).width;
  ASSERT_GT(natural, 0.0f);
  span.style.char_spacing = 1.0f;
  EXPECT_FLOAT_EQ(FontAdjuster::predict_docx_rendered_width(span, sans_).width, natural + 3.0f);
  span.style.has_char_spacing = true;  // the spacing goes to word gaps only
  const DocxRenderedWidth gaps = FontAdjuster::predict_docx_rendered_width(span, sans_);
  EXPECT_FLOAT_EQ(gaps.width, natural + 1.0f);
  EXPECT_FLOAT_EQ(gaps.spacing_width, 1.0f);
  span.style.char_spacing = NAN;
  EXPECT_FLOAT_EQ(FontAdjuster::predict_docx_rendered_width(span, sans_).width, natural) << "no NaN reaches a run";
  span.style.char_spacing = 0.0f;
  span.style.horizontal_scale = 50;
  EXPECT_FLOAT_EQ(FontAdjuster::predict_docx_rendered_width(span, sans_).width, natural * 0.5f);
  TextSpan empty;
  empty.rect = {10.0f, 0.0f, 40.0f, 10.0f};
  EXPECT_FLOAT_EQ(FontAdjuster::predict_docx_rendered_width(empty, sans_).width, 30.0f) << "the box width";
}

TEST_F(WordWidthPredictionTest, RunGeometryAndScales) {
  TextSpan span = text_span(U"ink", 12.0f);
  span.style.horizontal_scale = 200;
  const DocxTargetRunGeometry geometry =
      FontAdjuster::predict_docx_target_run_geometry(span, sans_, GlyphWidthCharFilter::kAll, FontRendererProfile::kWestern);
  EXPECT_EQ(geometry.code_point_count, 3);
  EXPECT_TRUE(geometry.has_ink);
  EXPECT_LT(geometry.ink_left, geometry.ink_right);
  EXPECT_EQ(geometry.rightmost_ink_index, 2);
  span.style.horizontal_scale = 100;
  EXPECT_FLOAT_EQ(FontAdjuster::predict_docx_target_run_geometry(span, sans_, GlyphWidthCharFilter::kAll,
                                                                 FontRendererProfile::kWestern)
                      .width * 2.0f,
                  geometry.width);
  EXPECT_EQ(FontAdjuster::predict_docx_target_run_geometry(text_span(U"  "), sans_, GlyphWidthCharFilter::kNonSpace,
                                                           FontRendererProfile::kWestern)
                .code_point_count,
            0);

  EXPECT_EQ(FontAdjuster::serialize_docx_horizontal_scale(span, 0.904f, 100), 90);
  EXPECT_EQ(FontAdjuster::serialize_docx_horizontal_scale(span, 9.0f, 100), 600);
  EXPECT_EQ(FontAdjuster::serialize_docx_horizontal_scale(span, NAN, 0), 1);
  EXPECT_FLOAT_EQ(FontAdjuster::effective_docx_horizontal_scale(span, -5), 0.01f);
  EXPECT_FLOAT_EQ(FontAdjuster::effective_docx_horizontal_scale(span, 150), 1.5f);
}

}  // namespace
}  // namespace font
