/*
 * A span is finalised against Liberation Sans, and the plan it then carries is read back, changed,
 * copied or dropped to pin when span and plan still agree. Binding records which face a span
 * belongs to, finalising adds the measurements and a hash, and the match check holds the span's
 * present style and characters against what was recorded. When the host cannot measure a run, the
 * caller may install a fallback plan, which has its own grounds for refusal. The tests share the
 * fixture's face records and the thread's font caches, which are released after each test.
 */
#include <gtest/gtest.h>

#include "analysis/page_layout/docx/docx_line_metrics.h"
#include "font/font_adjuster.h"
#include "font/caches/thread_font_caches.h"
#include "font/word_target_profile.h"
#include "font_span_builders.h"
#include "shaping/face_records.h"

namespace font {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::ResolvedFontPlanSnapshot;
using nimbel::common::TextSpan;
using testing::face_record;
using testing::text_span;

// Two faces are enough: spans are finalised with sans_, and carlito_ is the different face that a
// span already bound to sans_ has to refuse.
class ResolvedFontPlansTest : public ::testing::Test {
 protected:
  // The font caches belong to the thread, and gtest runs these tests one after another on the same
  // thread, so without the release a test could be answered from an earlier test's measurements.
  void TearDown() override { release_thread_font_caches(); }

  // A span finalised with Liberation Sans.
  TextSpan finalised(const std::u32string& text, float spacing = 0.0f) {
    TextSpan span = text_span(text);
    span.style.char_spacing = spacing;
    // EXPECT and not ASSERT, because gtest's fatal macros return without a value and cannot be
    // used in a function that returns a span. After a failure the reason is printed and the
    // calling test goes on with an unverified span.
    EXPECT_TRUE(FontAdjuster::finalize_resolved_font_plan(span, sans_)) << span.font_plan.reason;
    return span;
  }

  const FontInfo sans_ = face_record(testing::kLiberationSans);
  const FontInfo carlito_ = face_record(testing::kCarlito);
};

TEST_F(ResolvedFontPlansTest, LiberationSansSpanIsVerified) {
  const TextSpan span = finalised(U"Verified text");
  const auto& plan = span.font_plan;
  EXPECT_TRUE(plan.present);
  EXPECT_TRUE(plan.finalised);
  EXPECT_TRUE(plan.measured_face_verified) << "not a legacy plan";
  EXPECT_FALSE(plan.hash.empty());
  EXPECT_TRUE(plan.reason.empty());
  EXPECT_FALSE(FontAdjuster::is_legacy_metric_fallback(span));
  // The expected ids are asked from the registry and from the face record instead of being spelled
  // out, so they follow whatever profile and font file are in use.
  EXPECT_EQ(plan.profile_id, WordTargetProfileRegistry::current().id());
  EXPECT_EQ(plan.physical_id, make_resolved_face_id(sans_).physical_id());
  // A Liberation Sans face is written as the Word family it is metric-compatible with.
  EXPECT_EQ(plan.measured_family, "Arial");
  EXPECT_EQ(span.style.font_family, "Arial");
  EXPECT_EQ(span.style.matched_font_name, "arial");
  // Sizes are held in half points, so 24 stands for 12 pt.
  EXPECT_EQ(plan.half_points, 24);
  EXPECT_GT(plan.harfbuzz_advance, 0.0f);
  EXPECT_GT(plan.core_text_advance, 0.0f);
  EXPECT_GT(plan.mean_natural_advance, 0.0f);
  EXPECT_GT(plan.ascent, 0.0f);
  EXPECT_EQ(plan.word_ascent, plan.ascent);
  // Ink extents grow upwards, unlike page boxes, whose top is the smaller number.
  EXPECT_GT(plan.ink_top, plan.ink_bottom);
  EXPECT_TRUE(FontAdjuster::resolved_font_plan_matches_span(span));
  // A copy is finalised because plan refers into span: the first hash has to stay as it was to be
  // compared with the second.
  TextSpan again = span;
  EXPECT_TRUE(FontAdjuster::finalize_resolved_font_plan(again, sans_)) << "a final plan is only verified";
  EXPECT_EQ(again.font_plan.hash, plan.hash);
}

TEST_F(ResolvedFontPlansTest, ChangesAfterFinalisationBreakTheMatch) {
  const TextSpan span = finalised(U"Tracked", 0.5f);  // 10 twips
  struct Case {
    const char* name;
    void (*change)(TextSpan&);
    bool matches;
  };
  // Spacing is compared in floored twips of 1/20 pt. 0.55 pt is 11 twips and differs from the
  // recorded 10; 0.51 pt is 10.2 and floors to 10, so it still matches; 0.49 pt is 9.8 and floors
  // to 9, so a smaller change breaks the match. The last case shows that the check reads the
  // characters and not the text string: clearing the text alone changes nothing.
  const Case cases[] = {
      {"one twip more spacing", [](TextSpan& s) { s.style.char_spacing += 0.05f; }, false},
      {"0.01 pt within the twip", [](TextSpan& s) { s.style.char_spacing += 0.01f; }, true},
      {"0.01 pt below the twip", [](TextSpan& s) { s.style.char_spacing -= 0.01f; }, false},
      {"half a point larger", [](TextSpan& s) { s.style.font_size += 0.5f; }, false},
      {"a narrower scale", [](TextSpan& s) { s.style.horizontal_scale = 90; }, false},
      {"another family", [](TextSpan& s) { s.style.font_family = "Liberation Sans"; }, false},
      {"an alternate family", [](TextSpan& s) { s.style.further_font_names[0] = "SimSun"; }, false},
      {"another character", [](TextSpan& s) { s.chars.back().code_point = 'x'; }, false},
      {"a line height", [](TextSpan& s) { s.style.line_height = 14.0f; }, false},
      {"no text", [](TextSpan& s) { s.text.clear(); }, true},
  };
  for (const Case& c : cases) {
    // Each change starts from a fresh copy, so that one broken match cannot hide the effect of the
    // next change.
    TextSpan changed = span;
    c.change(changed);
    EXPECT_EQ(FontAdjuster::resolved_font_plan_matches_span(changed), c.matches) << c.name;
  }
}

// The plan stores and checks floored twips: 0.38 pt is 7 twips on both sides, so the run keeps
// the frozen line box its plan describes.
TEST_F(ResolvedFontPlansTest, FractionalSpacingKeepsTheFrozenLineBox) {
  const TextSpan span = finalised(U"Spaced", 0.38f);
  // 0.38 x 20 = 7.6, which floors to 7 where rounding would give 8. If the plan were stored one
  // way and checked the other, the run would stop matching its own plan.
  EXPECT_EQ(span.font_plan.spacing_twips, 7);
  nimbel::common::TextLine line;
  line.spans = {span};
  line.rect = span.rect;
  morvent::core::DocxFrozenLineMetrics metrics;
  EXPECT_TRUE(morvent::core::resolve_docx_frozen_line_metrics(line, &metrics));
}

// A bound run alike a measured one but for its scale, spacing and line height takes the
// measurement: it ends with the plan it is finalised to on its own, field by field.
TEST_F(ResolvedFontPlansTest, AlikeRunTakesTheMeasurementWithItsOwnSpacing) {
  const TextSpan measured = finalised(U"Tracked", 0.5f);
  struct Case {
    const char* name;
    float spacing;
    int32_t scale;
    float line_height;
  };
  const Case cases[] = {
      {"the same run", 0.5f, 100, measured.style.line_height},
      {"another spacing", -1.2f, 100, measured.style.line_height},
      {"another scale", 0.5f, 85, measured.style.line_height},
      {"another line height", 0.5f, 100, 17.25f},
      {"all three", 2.0f, 120, 9.5f},
  };
  for (const Case& c : cases) {
    TextSpan alone = text_span(U"Tracked");
    alone.style.char_spacing = c.spacing;
    alone.style.horizontal_scale = c.scale;
    alone.style.line_height = c.line_height;
    // Copied before alone is finalised, so that this run starts with the same style but without
    // any plan.
    TextSpan like = alone;
    const bool alone_final = FontAdjuster::finalize_resolved_font_plan(alone, sans_);
    // Fatal, because the comparison below has no meaning for a run that is not bound to the face.
    ASSERT_TRUE(FontAdjuster::bind_resolved_font_plan_identity(like, sans_)) << c.name;
    // The result is compared with the run's own finalisation and not with true: the shortcut has
    // to fail wherever the full measurement fails.
    EXPECT_EQ(FontAdjuster::finalize_resolved_font_plan_like(like, measured, sans_), alone_final) << c.name;
    EXPECT_TRUE(testing::plan_fields(like.font_plan) == testing::plan_fields(alone.font_plan)) << c.name;
  }
}

TEST_F(ResolvedFontPlansTest, IdentityAndInvalidation) {
  TextSpan span = finalised(U"Bound");
  // The plan already holds the physical id of sans_. Binding again succeeds for that same face and
  // is refused for another one.
  EXPECT_FALSE(FontAdjuster::bind_resolved_font_plan_identity(span, carlito_)) << "bound to another face";
  EXPECT_TRUE(FontAdjuster::bind_resolved_font_plan_identity(span, sans_));
  // The expected remainder is a default snapshot with four identity fields set, so a measurement,
  // flag or hash that survived invalidation would show up as a difference.
  ResolvedFontPlanSnapshot identity;
  identity.present = true;
  identity.profile_id = span.font_plan.profile_id;
  identity.physical_id = span.font_plan.physical_id;
  identity.measured_family = "Arial";
  FontAdjuster::invalidate_resolved_font_plan_metrics(span);
  const auto& plan = span.font_plan;
  EXPECT_TRUE(testing::plan_fields(plan) == testing::plan_fields(identity)) << "only the identity is left";
  EXPECT_FALSE(FontAdjuster::bind_resolved_font_plan_identity(span, carlito_)) << "invalidation does not unbind";
  // An identity alone does not describe the run. It matches again only after it has been measured,
  // which the retained binding still allows.
  EXPECT_FALSE(FontAdjuster::resolved_font_plan_matches_span(span));
  EXPECT_TRUE(FontAdjuster::finalize_resolved_font_plan(span, sans_)) << "measured again";

  FontInfo no_file = sans_;
  // Without a file path a face cannot be bound, and the refusal leaves the span without a plan.
  no_file.path.clear();
  TextSpan unbound = text_span(U"x");
  EXPECT_FALSE(FontAdjuster::bind_resolved_font_plan_identity(unbound, no_file));
  EXPECT_FALSE(unbound.font_plan.present);
}

TEST_F(ResolvedFontPlansTest, RunsWithoutGlyphs) {
  // Only TAB and LF: nothing to measure, the plan verifies by its face.
  TextSpan controls = text_span(U"\t\n");
  EXPECT_TRUE(FontAdjuster::finalize_resolved_font_plan(controls, sans_));
  EXPECT_TRUE(controls.font_plan.measured_face_verified);
  // A zero-width space needs no glyph of its own: never measured, its advances stay 0.
  TextSpan invisible = text_span(U"\u200B");
  EXPECT_TRUE(FontAdjuster::finalize_resolved_font_plan(invisible, sans_));
  EXPECT_EQ(invisible.font_plan.harfbuzz_advance, 0.0f);
  EXPECT_EQ(invisible.font_plan.core_text_advance, 0.0f);
}

TEST_F(ResolvedFontPlansTest, UnmeasurableRunIsNotVerified) {
  // Liberation Sans has no Han glyph: the host measurement fails, the plan stays unfinalised.
  TextSpan han = text_span(U"\u4E2D\u6587");
  EXPECT_FALSE(FontAdjuster::finalize_resolved_font_plan(han, sans_));
  EXPECT_FALSE(han.font_plan.finalised);
  EXPECT_FALSE(han.font_plan.measured_face_verified);
  EXPECT_FALSE(han.font_plan.reason.empty());
  EXPECT_TRUE(han.font_plan.hash.empty());
  EXPECT_FALSE(FontAdjuster::resolved_font_plan_matches_span(han));
  // The caller may then install a legacy plan.
  EXPECT_TRUE(FontAdjuster::use_legacy_metric_fallback(han, &sans_, "host_measurement_failed"));
  EXPECT_TRUE(FontAdjuster::is_legacy_metric_fallback(han));
  EXPECT_EQ(han.font_plan.reason, "legacy_metric_fallback:host_measurement_failed");
  // With position 0, rfind can match only at the start of the string, so this is a prefix test.
  EXPECT_EQ(han.font_plan.hash.rfind("legacy-metric|", 0), 0u);
  // A fallback plan matches its span even though no face was verified, so callers that need real
  // measurements have to ask is_legacy_metric_fallback as well.
  EXPECT_TRUE(FontAdjuster::resolved_font_plan_matches_span(han));
}

TEST_F(ResolvedFontPlansTest, LegacyPlans) {
  TextSpan refused = text_span(U"legacy");
  refused.style.font_family = "Arial";
  refused.style.horizontal_scale = 0;
  // A scale of 0 is refused before anything is written to the span.
  EXPECT_FALSE(FontAdjuster::use_legacy_metric_fallback(refused, nullptr, "no_face"));
  EXPECT_FALSE(refused.font_plan.present) << "the snapshot is left untouched";

  TextSpan wide = text_span(U"legacy");
  wide.style.font_family = "Arial";
  wide.style.horizontal_scale = 700;
  // Here false comes back although a finalised plan was installed, so the return value alone does
  // not tell whether the span was changed.
  EXPECT_FALSE(FontAdjuster::use_legacy_metric_fallback(wide, nullptr, "no_face"));
  EXPECT_TRUE(wide.font_plan.finalised) << "installed, but 700 % cannot be written";

  TextSpan named = text_span(U"legacy");
  // The style is given no family here, so it is taken from the part after "name:", which yields
  // "Garamond".
  named.source_font_identity = "pdf-font-object:12|name:Garamond";
  named.style.font_size = NAN;
  EXPECT_TRUE(FontAdjuster::use_legacy_metric_fallback(named, nullptr, "no_face"));
  EXPECT_EQ(named.style.font_family, "Garamond");
  // A size that is not a number becomes 1 pt, hence 2 half points. The physical id stays empty
  // because no face was passed.
  EXPECT_EQ(named.style.font_size, 1.0f);
  EXPECT_EQ(named.font_plan.half_points, 2);
  EXPECT_TRUE(named.font_plan.physical_id.empty());

  TextSpan nameless = text_span(U"legacy");
  // Neither a style family nor a source identity is set here, so there is no name to write and the
  // fallback is refused.
  EXPECT_FALSE(FontAdjuster::use_legacy_metric_fallback(nameless, nullptr, "no_face"));
}

// A Wingdings run is checked like any other: without a plan that describes it, it does not match.
TEST_F(ResolvedFontPlansTest, WingdingsRunIsChecked) {
  TextSpan symbols = text_span(U"\uF0A7");
  symbols.style.font_family = "Wingdings";
  EXPECT_FALSE(FontAdjuster::resolved_font_plan_matches_span(symbols));
  EXPECT_TRUE(FontAdjuster::use_legacy_metric_fallback(symbols, nullptr, "symbol_font"));
  EXPECT_TRUE(FontAdjuster::resolved_font_plan_matches_span(symbols));
  // The installed plan recorded the earlier size, so changing the size afterwards breaks the match
  // for a symbol font too.
  symbols.style.font_size = 20.0f;
  EXPECT_FALSE(FontAdjuster::resolved_font_plan_matches_span(symbols));
}

}  // namespace
}  // namespace font
