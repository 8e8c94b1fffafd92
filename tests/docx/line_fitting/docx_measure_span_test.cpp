/*
 * Checks that a run is measured directly when its characters already spell its text, and through a
 * rebuilt copy otherwise. The function returns a reference either to the run or to the copy placed
 * in the caller's optional, so both must outlive its use. The second test makes sure that the two
 * ways give equal widths.
 */
#include "docx/line_fitting/docx_measure_span.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "docx/line_fitting/docx_run_measures.h"
#include "line_fitting_test_support.h"

namespace morvent::common {
namespace {

using nimbel::common::TextSpan;
using testing::advance_face;
using testing::run_of;
using testing::TestParagraph;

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
  // The text still matches; the group mark on a single glyph is enough to rule out measuring in
  // place.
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
    const TextSpan& measure = docx_flow_metric_measure_of(c.run, storage);
    // Addresses are compared, not contents: an equal copy would still mean that the run was not
    // used in place.
    EXPECT_EQ(&measure == &c.run, c.in_place) << c.name;
    EXPECT_EQ(storage.has_value(), !c.in_place) << c.name;
    if (!c.in_place) {
      EXPECT_EQ(utils::span_text_of_chars(measure), c.run.text) << c.name;
    }
  }
}

TEST(DocxMeasureSpanTest, ARunMeasuredInPlaceHasItsMeasureSpansWidths) {
  TestParagraph p;
  p.core.face = advance_face({{U'a', 36.0f}, {U'b', 54.0f}, {U' ', 18.0f}});
  // Boxes and origins far from the advances: only the code points may count.
  TextSpan run = run_of(U"ab ba", 0, 40);
  run.style.char_spacing = 0.5f;
  const TextSpan measure = make_docx_flow_metric_measure_span_from_text(run);
  const DocxRunMeasures measures(p.core);
  // 10 pt: (5 + 7.5 + 2.5 + 7.5 + 5) pt of advances and 0.5 pt after each of 5 characters.
  EXPECT_FLOAT_EQ(measures.predicted_run_width(run, false), 30.0f);
  EXPECT_FLOAT_EQ(measures.predicted_run_width(measure, false), 30.0f);
  // With spaces filtered out, the direct and the rebuilt run must still agree, so the filter has
  // to see the same characters in both.
  EXPECT_FLOAT_EQ(measures.scaled_word_width(run, font::GlyphWidthCharFilter::kNonSpace),
                  measures.scaled_word_width(measure, font::GlyphWidthCharFilter::kNonSpace));
}

}  // namespace
}  // namespace morvent::common
