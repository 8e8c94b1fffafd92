/*
 * Checks how a run is prepared for DOCX measuring: which renderer metrics are loaded into the
 * face, whether the run itself or a span rebuilt from its text is measured, and that both give the
 * same widths. Loaded metrics gather on the face across calls, even though it is passed as const.
 */
#include "font/docx_measure_span.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "docx/line_fitting/docx_run_measures.h"
#include "docx/line_fitting/line_fitting_test_support.h"
#include "font/shaping/face_records.h"

namespace morvent::common {
namespace {

using nimbel::common::TextSpan;
using testing::advance_face;
using testing::run_of;
using testing::TestParagraph;

// Both ends of a range count. A character without metrics gives false just like one without a
// matching range, so a false answer does not tell the two apart.
bool has_delta_at(const nimbel::common::FontInfo& face, uint32_t code_point, int32_t ppem) {
  const std::optional<nimbel::common::CharMetrics> metrics = face.char_metrics.find(code_point);
  if (!metrics) return false;
  for (const nimbel::common::CharMetricsDeltaRange& range : metrics->delta_ranges) {
    if (range.first_ppem <= ppem && ppem <= range.last_ppem) return true;
  }
  return false;
}

// Each span loads its own code points, whatever the spans before it held.
TEST(DocxMeasureSpanTest, RendererMetricsAreLoadedForEachSpansCodePoints) {
  const nimbel::common::FontInfo face = font::testing::face_record(font::testing::kCarlito);
  constexpr int32_t kPpem12 = 16, kPpem9 = 12;  // 12 pt and 9 pt at 96 dpi
  // The first two spans share a size but not their letters: a loader that remembered only the size
  // would leave out c and d.
  load_renderer_metrics_for_span(face, run_of(U"aab\t", 0, 5, 12.0f));
  load_renderer_metrics_for_span(face, run_of(U"bcdd\n", 0, 5, 12.0f));
  load_renderer_metrics_for_span(face, run_of(U"e", 0, 5, 9.0f));
  for (char32_t cp : std::u32string_view(U"abcd")) {
    EXPECT_TRUE(has_delta_at(face, cp, kPpem12)) << static_cast<char>(cp);
    EXPECT_FALSE(has_delta_at(face, cp, kPpem9)) << static_cast<char>(cp);
  }
  EXPECT_TRUE(has_delta_at(face, U'e', kPpem9));
  EXPECT_FALSE(has_delta_at(face, U'e', kPpem12));
}

TEST(DocxMeasureSpanTest, ARunIsMeasuredInPlaceOnlyWhenItsCharactersSpellItsText) {
  struct Case {
    const char* name;
    TextSpan run;
    bool in_place;
  };
  TextSpan replaced = run_of(U"ab", 0, 5);
  replaced.text = "ac";
  TextSpan longer = run_of(U"ab", 0, 5);
  longer.text = "abc";
  TextSpan shorter = run_of(U"abc", 0, 5);
  shorter.text = "ab";
  TextSpan grouped = run_of(U"ab", 0, 5);
  // The text still spells "ab", so the group mark alone decides this case.
  grouped.chars[1].char_group = 0;
  TextSpan textless = run_of(U"ab", 0, 5);
  textless.text.clear();
  const Case cases[] = {
      {"spelled", run_of(U"a b\u00e9", 0, 5), true},
      {"textless", textless, true},
      {"other code point", replaced, false},
      {"text runs on", longer, false},
      {"glyphs run on", shorter, false},
      {"glyph group", grouped, false},
  };
  for (const Case& c : cases) {
    std::optional<TextSpan> storage;
    // The reference may point into storage, so storage has to outlive it.
    const TextSpan& measure = docx_flow_metric_measure_of(c.run, storage);
    EXPECT_EQ(&measure == &c.run, c.in_place) << c.name;
    EXPECT_EQ(storage.has_value(), !c.in_place) << c.name;
    if (!c.in_place) {
      // The rebuilt span follows the text, not the old characters: "text runs on" has characters
      // for "ab" but must yield "abc".
      EXPECT_EQ(utils::span_text_of_chars(measure), c.run.text) << c.name;
    }
  }
}

TEST(DocxMeasureSpanTest, ARunMeasuredInPlaceHasItsMeasureSpansWidths) {
  TestParagraph p;
  // Advances are given for a 72 pt size: at 10 pt, a is 36 x 10 / 72 = 5 pt, b 7.5 pt and the
  // space 2.5 pt.
  p.core.face = advance_face({{U'a', 36.0f}, {U'b', 54.0f}, {U' ', 18.0f}});
  // Boxes and origins far from the advances: only the code points may count.
  TextSpan run = run_of(U"ab ba", 0, 40);
  run.style.char_spacing = 0.5f;
  // Built directly, because docx_flow_metric_measure_of would return this run itself and leave
  // nothing to compare.
  const TextSpan measure = make_docx_flow_metric_measure_span_from_text(run);
  const DocxRunMeasures measures(p.core);
  // 10 pt: (5 + 7.5 + 2.5 + 7.5 + 5) pt of advances and 0.5 pt after each of 5 characters.
  EXPECT_FLOAT_EQ(measures.predicted_run_width(run, false), 30.0f);
  EXPECT_FLOAT_EQ(measures.predicted_run_width(measure, false), 30.0f);
  EXPECT_FLOAT_EQ(measures.scaled_word_width(run, font::GlyphWidthCharFilter::kNonSpace),
                  measures.scaled_word_width(measure, font::GlyphWidthCharFilter::kNonSpace));
}

}  // namespace
}  // namespace morvent::common
