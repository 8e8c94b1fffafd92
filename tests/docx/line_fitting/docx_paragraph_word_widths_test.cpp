/*
 * Checks the memo that lets a run reuse the word width of an equal run measured before. The memo
 * lives in the fitting core, and DocxRunMeasures reaches it through the core it was built on. Each
 * test counts face lookups to tell a reused width from a fresh one, and compares the result with
 * that of a new core whose memo is empty. Runs take part when their font plan names a physical
 * face.
 */
#include "docx/line_fitting/docx_paragraph_word_widths.h"

#include <gtest/gtest.h>

#include "docx/line_fitting/docx_run_measures.h"
#include "font/font_adjuster.h"
#include "font/word_width_terms.h"
#include "line_fitting_test_support.h"

namespace morvent::common::docx_paragraph_word_widths_cases {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::TextSpan;
using testing::advance_face;
using testing::run_of;

// The table core, counting the face lookups a fresh measurement starts with.
class CountingCore : public testing::FakeLineFittingCore {
 public:
  CountingCore() { face = advance_face({{U'a', 30.0f}, {U'b', 45.0f}, {U'c', 20.0f}, {U'd', 50.0f}}); }
  const FontInfo& span_face_for_sampling(const TextSpan& span) override {
    // The count goes up before delegating, so one lookup stands for one fresh measurement and a
    // reused width leaves it unchanged.
    ++lookups;
    return FakeLineFittingCore::span_face_for_sampling(span);
  }
  int lookups = 0;
};

TextSpan bound_run(const std::u32string& text) {
  TextSpan run = run_of(text, 0, 9);
  // The physical id is what binds the run: without it the width is not kept. The path is never
  // opened here, as the advances come from the table face.
  run.font_plan.physical_id = "/fonts/Advance.ttf:0";
  return run;
}

// What a paragraph that never measured anything gives.
DocxRunWordWidth fresh_width_of(const TextSpan& run) {
  CountingCore core;
  return DocxRunMeasures(core).word_width_of(run);
}

void expect_same(const DocxRunWordWidth& kept, const DocxRunWordWidth& fresh, const char* name) {
  // The comparison is exact, not within a tolerance, because a kept width must be the very value
  // that a fresh measurement gives.
  EXPECT_EQ(kept.width, fresh.width) << name;
  EXPECT_EQ(kept.slots, fresh.slots) << name;
  EXPECT_EQ(kept.spacing, fresh.spacing) << name;
}

TEST(DocxParagraphWordWidthsTest, BoundRunAlikeAMeasuredOneTakesItsMeasurementWithItsOwnSpacing) {
  CountingCore core;
  const DocxRunMeasures measures(core);
  measures.word_width_of(bound_run(U"abc"));
  ASSERT_EQ(core.lookups, 1);
  // Elsewhere on the line and spaced: neither is read by the measurement.
  TextSpan moved = run_of(U"abc", 200, 12);
  moved.font_plan.physical_id = bound_run(U"abc").font_plan.physical_id;
  // Spacing is not part of what is kept. It is added for each run afterwards, so this run can
  // share the width measured for an unspaced one and still get its own total.
  font::FontAdjuster::apply_docx_character_spacing(moved, 0.75f, false);
  const DocxRunWordWidth kept = measures.word_width_of(moved);
  EXPECT_EQ(core.lookups, 1);
  EXPECT_GT(kept.width, 0.0f);
  expect_same(kept, fresh_width_of(moved), "moved and spaced");
  // An unbound run is measured every time.
  const TextSpan unbound = run_of(U"abc", 0, 9);
  measures.word_width_of(unbound);
  measures.word_width_of(unbound);
  // One lookup for the bound run and one for each of the two unbound calls make three.
  EXPECT_EQ(core.lookups, 3);
}

TEST(DocxParagraphWordWidthsTest, RunMeasuredWhileItsFaceHadNoMetricsIsMeasuredAgain) {
  CountingCore core;
  const FontInfo face = core.face;
  // An empty face yields no advances. The zero width it leads to must not be kept, or the run
  // would stay at zero after the face is restored.
  core.face = FontInfo();
  const DocxRunMeasures measures(core);
  EXPECT_EQ(measures.word_width_of(bound_run(U"abc")).width, 0.0f);
  // The measures object refers to the core, so a face changed after its construction is seen by
  // the next call.
  core.face = face;
  expect_same(measures.word_width_of(bound_run(U"abc")), fresh_width_of(bound_run(U"abc")), "face with metrics");
  EXPECT_EQ(core.lookups, 2);
}

// Each input of the measurement changed on its own: the run is measured afresh and gets a
// fresh paragraph's answer.
TEST(DocxParagraphWordWidthsTest, RunDifferingInAnyMeasuredInputIsMeasuredAfresh) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer, so a case cannot depend on
    // local variables.
    void (*change)(TextSpan&);
  };
  const Case cases[] = {
      {"another face", [](TextSpan& r) { r.font_plan.physical_id += "1"; }},
      {"other glyphs", [](TextSpan& r) { r = bound_run(U"abd"); }},
      {"text the glyphs do not spell", [](TextSpan& r) { r.text = "abd"; }},
      {"glyphs of one group", [](TextSpan& r) { r.chars[1].char_group = r.chars[2].char_group = 4; }},
      {"another size", [](TextSpan& r) { r.style.font_size = 11.0f; }},
      {"another scale", [](TextSpan& r) { r.style.horizontal_scale = 80; }},
      {"bold", [](TextSpan& r) { r.style.bold = true; }},
      {"italic", [](TextSpan& r) { r.style.italic = true; }},
      {"superscript", [](TextSpan& r) { r.style.superscript = true; }},
      {"subscript", [](TextSpan& r) { r.style.subscript = true; }},
      {"East-Asian hint", [](TextSpan& r) { r.style.further_font_names[2] = font::kEastAsiaHint; }},
  };
  for (const Case& c : cases) {
    CountingCore core;
    const DocxRunMeasures measures(core);
    measures.word_width_of(bound_run(U"abc"));
    TextSpan changed = bound_run(U"abc");
    c.change(changed);
    expect_same(measures.word_width_of(changed), fresh_width_of(changed), c.name);
    // Equal widths alone would prove little, since a change may leave the width as it was. The
    // second lookup shows that the run was really measured again.
    EXPECT_EQ(core.lookups, 2) << c.name;
  }
}

// The memo starts again once full: a run measured before is measured again.
TEST(DocxParagraphWordWidthsTest, StartsAgainWhenFull) {
  CountingCore core;
  const DocxRunMeasures measures(core);
  const auto sized = [](float size) {
    TextSpan run = bound_run(U"abc");
    run.style.font_size = size;
    return run;
  };
  // Steps of 0.01 in font size give each run a key of its own, and k = 0 gives exactly 1.0, the
  // size looked up again below.
  for (std::size_t k = 0; k < DocxParagraphWordWidths::kMaxWidths; ++k) {
    measures.word_width_of(sized(1.0f + 0.01f * static_cast<float>(k)));
  }
  ASSERT_EQ(core.word_widths().size(), DocxParagraphWordWidths::kMaxWidths);
  // A full memo still answers for what it holds; it is emptied when a new entry no longer fits.
  measures.word_width_of(sized(1.0f));
  EXPECT_EQ(core.lookups, static_cast<int>(DocxParagraphWordWidths::kMaxWidths)) << "still kept";
  // This run is new, so the memo is cleared first and then holds this single entry.
  measures.word_width_of(bound_run(U"abd"));
  EXPECT_EQ(core.word_widths().size(), 1u);
  measures.word_width_of(sized(1.0f));
  // The two lookups beyond the limit are the "abd" run and this one, whose earlier width went with
  // the clearing.
  EXPECT_EQ(core.lookups, static_cast<int>(DocxParagraphWordWidths::kMaxWidths) + 2) << "measured again";
  EXPECT_EQ(core.word_widths().size(), 2u);
}

}  // namespace
}  // namespace morvent::common::docx_paragraph_word_widths_cases
