/*
 * Checks what happens to a paragraph after its lines are fitted. Each line first gets a closing
 * turn that limits the edge spaces, fits overlays and cleans up placeholders; then a fixed series
 * of passes over the whole paragraph groups, splits, spaces and merges runs, and finalises their
 * font plans. The fake core records passes and flushed groups, which makes the order visible. The
 * plan tests load a real face into the global font catalogue and check that measurements shared
 * through a memo do not alter the outcome.
 */
#include "docx/line_fitting/docx_post_fit_passes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "docx/line_fitting/docx_run_predicates.h"
#include "font/font_adjuster.h"
#include "font/font_span_builders.h"
#include "font/shaping/face_records.h"
#include "font/font_data_base.h"
#include "font/caches/thread_font_caches.h"
#include "line_fitting_test_support.h"

namespace morvent::common {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::ConvertType;
using nimbel::common::TextInlineOverlay;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using nimbel::font::FontDataBase;
using testing::advance_face;
using testing::line_of;
using testing::placeholder_at;
using testing::run_of;
using testing::seam_space_at;
using testing::TestParagraph;

using Pass = DocxParagraphPass;

TextSpan scaled(TextSpan run, int32_t scale) {
  run.style.horizontal_scale = scale;
  return run;
}

// A placeholder that fitting left with a scale, spacing and shift of its own.
TextSpan fitted_placeholder(float x) {
  TextSpan run = placeholder_at(U' ', x);
  run.style.horizontal_scale = 50;
  run.style.char_spacing = 1.0f;
  run.style.baseline_shift = 3.0f;
  return run;
}

TEST(DocxPostFitPassesTest, BoundaryPlaceholdersTakeTheirNeighboursScale) {
  struct Case {
    const char* name;
    std::vector<TextSpan> runs;
    std::vector<int32_t> scales;  // every run's scale afterwards
  };
  // The run before a placeholder wins over the run after it, as the last case shows with 90 and
  // not 80. At the start of a line the following run is used, and without any real neighbour the
  // scale goes back to 100.
  const std::vector<Case> cases = {
      {"after a run of 87", {scaled(run_of(U"ab", 0, 5), 87), fitted_placeholder(10)}, {87, 87}},
      {"opening the line before a run of 120", {fitted_placeholder(0), scaled(run_of(U"ab", 0, 5), 120)}, {120, 120}},
      {"a line of placeholders only", {fitted_placeholder(0), fitted_placeholder(5)}, {100, 100}},
      {"between 90 and 80", {scaled(run_of(U"ab", 0, 5), 90), fitted_placeholder(10), scaled(run_of(U"cd", 10, 5), 80)},
       {90, 90, 80}},
  };
  for (const Case& c : cases) {
    TestParagraph p;
    p.lines = {line_of(c.runs)};
    DocxParagraphFit fit = p.fit();
    finish_line_fitting_turn(fit, 0, std::nullopt);
    const std::vector<TextSpan>& runs = p.lines[0].spans;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].style.horizontal_scale, c.scales[i]) << c.name << " run " << i;
      // Spacing and shift are checked on placeholders alone, as these are the runs that must lose
      // what fitting left on them.
      if (!is_boundary_placeholder(runs[i])) continue;
      EXPECT_EQ(runs[i].style.char_spacing, 0.0f) << c.name;
      EXPECT_EQ(runs[i].style.baseline_shift, 0.0f) << c.name;
    }
  }
}

// A two-line left-aligned paragraph with word gaps, a seam space and a right indent.
TestParagraph traced_paragraph(ConvertType type) {
  TestParagraph p;
  p.type = type;
  p.core.face = advance_face({{U'a', 36.0f}, {U' ', 18.0f}});
  // Source and target share one face, so the widths differ by position and spacing and not by
  // font.
  p.core.source = p.core.face;
  p.context.alignment = AlignmentType::kLeft;
  p.context.available_width = 400.0f;
  p.left = 10.0f;
  p.right = 20.0f;
  p.lines = {line_of({run_of(U"aa aa", 0, 5), seam_space_at(25)}), line_of({run_of(U"aa", 0, 5), run_of(U"aa", 10, 5)})};
  return p;
}

// Repeats the calling order the passes rely on: one closing turn for each line, then the paragraph
// passes once. The same fit object serves throughout, and its changes land in the paragraph it was
// made from.
void run_line_loop_and_passes(TestParagraph& p) {
  DocxParagraphFit fit = p.fit();
  for (std::size_t i = 0; i < p.lines.size(); ++i) finish_line_fitting_turn(fit, i, LineBoundaryGaps{4.0f, 8.0f});
  run_post_fit_spacing_passes(fit);
}

TEST(DocxPostFitPassesTest, PassesRunInTheirOrder) {
  TestParagraph p = traced_paragraph(ConvertType::kDocx);
  run_line_loop_and_passes(p);
  // The first four entries are the closing turns of the two lines, a pair for each. The rest run
  // once for the whole paragraph; plans are finalised after the runs are merged, and the last seam
  // correction follows on the finalised plans.
  const std::vector<Pass> expected = {
      Pass::kEdgeSpaceLimit, Pass::kInlineOverlays, Pass::kEdgeSpaceLimit, Pass::kInlineOverlays,
      Pass::kFlowRunGroups, Pass::kFirstWordGapSplit, Pass::kSecondSplitAndFlowLineSpacing,
      Pass::kSourceWordGapSpacing, Pass::kWrapFitting, Pass::kUniformLineTracking, Pass::kRightSpaceExpansion,
      Pass::kPredictedSeamSpaceCompensation, Pass::kRunMerge, Pass::kInlineOverlaysAgain, Pass::kPlanFinalisation,
      Pass::kSeamSpaceAdvanceCompensation,
  };
  EXPECT_EQ(p.core.passes, expected);
  // The indents start at 10 and 20 and come down to the smaller boundary gaps of 4 and 8.
  EXPECT_EQ(p.left, 4.0f) << "limited by the boundary gaps";
  EXPECT_EQ(p.right, 8.0f);
  EXPECT_EQ(p.core.flushed_groups.size(), 2u) << "one group per line";
  const std::vector<std::string> first = testing::texts(p.lines[0]);
  // "aa aa" is cut into "aa", " " and "aa", and the seam space adds the second blank run.
  EXPECT_EQ(std::count(first.begin(), first.end(), " "), 2) << "the word gap is cut into a run of its own";
}

TEST(DocxPostFitPassesTest, OtherFormatsStopAfterTheLineLoop) {
  for (ConvertType type : {ConvertType::kXlsx, ConvertType::kHtml, ConvertType::kPptx}) {
    TestParagraph p = traced_paragraph(type);
    // The copy has to be taken before the passes, since they would edit the paragraph's lines in
    // place.
    const std::vector<TextLine> before = p.lines;
    run_line_loop_and_passes(p);
    EXPECT_TRUE(p.core.passes.empty());
    EXPECT_TRUE(p.core.flushed_groups.empty());
    EXPECT_EQ(p.left, 10.0f);
    EXPECT_EQ(p.right, 20.0f);
    ASSERT_EQ(p.lines.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(testing::texts(p.lines[i]), testing::texts(before[i])) << "no split or merge";
      for (std::size_t k = 0; k < before[i].spans.size(); ++k) {
        // The style is compared as a whole, so a change to scale, spacing or shift would be caught
        // as well.
        EXPECT_EQ(p.lines[i].spans[k].style, before[i].spans[k].style) << "line " << i << " run " << k;
      }
    }
  }
}

TEST(DocxPostFitPassesTest, FlowRunGroupsCloseWhereTheRunsDiffer) {
  TestParagraph p;
  TextSpan raised = run_of(U"ef", 10, 5);
  raised.style.baseline_shift = 2.0f;
  TextSpan raised_again = run_of(U"gh", 20, 5);
  raised_again.style.baseline_shift = 2.0f;
  p.lines = {line_of({run_of(U"ab", 0, 5), run_of(U"cd", 5, 5), raised, placeholder_at(U' ', 20), raised_again,
                      run_of(U"\tx", 30, 5), run_of(U"ij", 40, 5)})};
  DocxParagraphFit fit = p.fit();
  group_flow_runs(fit);
  // Each pair holds the line index and the run indices of one group. Runs 2 and 4 share a shift of
  // 2 and stay together across the placeholder at 3, which is not listed itself. The tab run at 5
  // belongs to no group, and run 6 starts a new one.
  const std::vector<std::pair<int, std::vector<int>>> expected = {{0, {0, 1}}, {0, {2, 4}}, {0, {6}}};
  EXPECT_EQ(p.core.flushed_groups, expected) << "a shift splits, a placeholder does not, a tab run closes";

  TestParagraph entry = p;
  // The copied core still holds the groups recorded above; without clearing them the check below
  // would fail.
  entry.core.flushed_groups.clear();
  entry.context.in_catalogue = true;
  DocxParagraphFit catalogue = entry.fit();
  run_post_fit_spacing_passes(catalogue);
  EXPECT_TRUE(entry.core.flushed_groups.empty()) << "catalogue entries keep their per-span fitting";
}

TEST(DocxPostFitPassesTest, SeamSpaceWithoutFaceMetricTakesTheEmFallback) {
  std::vector<TextLine> lines = {line_of({run_of(U"ab", 0, 5), seam_space_at(10)})};
  TextSpan& seam = lines[0].spans[1];
  seam.font_plan.present = true;
  // No such face can be loaded, so the advance of the space falls back to a full em.
  seam.font_plan.physical_id = "11:/no/face.ttf|0";
  compensate_seam_spaces_from_advances(lines);
  EXPECT_FLOAT_EQ(seam.style.char_spacing, -10.0f) << "72 at 72 pt, 10 pt";
  // A twip is a twentieth of a point, so -10 pt is written as -200; style and plan must carry the
  // same spacing.
  EXPECT_EQ(seam.font_plan.spacing_twips, -200);
  EXPECT_EQ(lines[0].spans[0].style.char_spacing, 0.0f);
}

TEST(DocxPostFitPassesTest, SeamSpaceTakesNoWordWidth) {
  TestParagraph p;
  p.core.face = advance_face({{U' ', 36.0f}});
  TextSpan wide = seam_space_at(20);
  // The box is now 2 pt wide, so this seam space stands for a real gap and must not be cancelled.
  wide.chars.front().box.right += 2.0f;
  p.lines = {line_of({seam_space_at(10), wide})};
  DocxParagraphFit fit = p.fit();
  compensate_seam_spaces_from_predicted_widths(fit);
  // The space advances 36 x 10 / 72 = 5 pt, and an equal negative spacing brings its width to
  // zero.
  EXPECT_FLOAT_EQ(p.lines[0].spans[0].style.char_spacing, -5.0f) << "36 at 72 pt, 10 pt";
  compensate_seam_spaces_from_advances(p.lines);
  EXPECT_EQ(p.lines[0].spans[1].style.char_spacing, 0.0f) << "a seam space with width is left alone";
  EXPECT_EQ(p.lines[0].spans[1].font_plan.spacing_twips, 0);
}

// Puts a single real face into the process-wide font catalogue for each test and takes it out
// again. The thread's font caches are released after the catalogue is cleared, so nothing built
// from this face reaches the next test. Runs are bound to the first catalogue entry, which
// requires SetUp to have run.
class DocxPlanFinalisationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FontDataBase::get_instance().set_font_info({font::testing::face_record(font::testing::kLiberationSans)});
  }
  void TearDown() override {
    FontDataBase::get_instance().clear();
    font::release_thread_font_caches();
  }

  static TextSpan bound(TextSpan run) {
    EXPECT_TRUE(font::FontAdjuster::bind_resolved_font_plan_identity(run, FontDataBase::get_font_info().front()));
    return run;
  }
};

TEST_F(DocxPlanFinalisationTest, BoundRunsAreMeasuredAndFractionsTakeTheirMetrics) {
  TextInlineOverlay fraction;
  fraction.kind = nimbel::common::kFractionOverlay;
  fraction.horizontal_scale = 77;
  fraction.spacing_twips = 9;
  TextSpan host = bound(run_of(U"ab", 0, 5));
  host.style.horizontal_scale = 90;
  // The fraction starts with a scale of 77 and 9 twips, values the host does not have, so taking
  // over the host's 90 and 0 can be told from keeping the old ones.
  host.overlays = {fraction};
  TextSpan unbound = run_of(U"cd", 10, 5);
  unbound.overlays = {fraction};
  std::vector<TextLine> lines = {line_of({host, unbound})};
  DocxPlanMeasures plans;
  finalize_paragraph_font_plans(lines, plans);
  const TextSpan& measured = lines[0].spans[0];
  EXPECT_TRUE(measured.font_plan.finalised) << measured.font_plan.reason;
  EXPECT_TRUE(font::FontAdjuster::resolved_font_plan_matches_span(measured));
  EXPECT_EQ(measured.overlays[0].horizontal_scale, 90);
  EXPECT_EQ(measured.overlays[0].spacing_twips, 0);
  // A run not bound to a face cannot be measured: its plan stays open, and its fraction is left as
  // it was.
  EXPECT_FALSE(lines[0].spans[1].font_plan.finalised);
  EXPECT_EQ(lines[0].spans[1].overlays[0].horizontal_scale, 77) << "keeps its previous metrics";
  EXPECT_EQ(lines[0].spans[1].overlays[0].spacing_twips, 9);
}

// A run after one it measures alike, in its paragraph or an earlier one, takes that run's
// measurement: each pair's second run must end with the plan it gets when finalised on its own,
// whatever it shares with the first.
TEST_F(DocxPlanFinalisationTest, RunsAfterAnEarlierRunKeepTheirOwnPlans) {
  const auto with = [](TextSpan run, int32_t scale, float spacing, float size, float line_height = 0.0f) {
    run.style.horizontal_scale = scale;
    run.style.char_spacing = spacing;
    run.style.font_size = size;
    // A line height of 0 leaves the one run_of has set, so cases that do not name it differ in the
    // other values alone.
    if (line_height > 0.0f) run.style.line_height = line_height;
    return run;
  };
  const TextSpan word = run_of(U"ab", 0, 5);
  struct Case {
    const char* name;
    TextSpan second;
  };
  const std::vector<Case> cases = {
      {"the same run", word},
      {"another scale", with(word, 90, 0.0f, 10.0f)},
      {"another spacing", with(word, 100, 0.5f, 10.0f)},
      {"another line height", with(word, 100, 0.0f, 10.0f, 14.5f)},
      {"another scale, spacing and line height", with(word, 80, -0.7f, 10.0f, 9.0f)},
      {"another size", with(word, 100, 0.0f, 12.0f)},
      {"other glyphs under the same text", [&] {
         // Only the character changes, while the text still reads "ab"; a lookup by text alone
         // would return the wrong measurement here.
         TextSpan run = word;
         run.chars.back().code_point = U'c';
         return run;
       }()},
      {"another text", run_of(U"ba", 10, 5)},
  };
  for (const Case& c : cases) {
    // The run finalised on its own with an empty memo is the reference for both shared cases
    // below.
    std::vector<TextLine> alone = {line_of({bound(c.second)})};
    DocxPlanMeasures own;
    finalize_paragraph_font_plans(alone, own);
    const nimbel::common::ResolvedFontPlanSnapshot& expected = alone[0].spans[0].font_plan;
    ASSERT_TRUE(expected.finalised) << c.name << ": " << expected.reason;
    std::vector<TextLine> after = {line_of({bound(word)}), line_of({bound(c.second)})};
    DocxPlanMeasures shared;
    finalize_paragraph_font_plans(after, shared);
    // The same pair in two paragraphs: the first one's run has since changed its spacing.
    std::vector<TextLine> earlier = {line_of({bound(word)})};
    std::vector<TextLine> later = {line_of({bound(c.second)})};
    DocxPlanMeasures document;
    finalize_paragraph_font_plans(earlier, document);
    // Changing the first run after its measurement was kept must not reach the second run, so the
    // memo may not depend on that run's current spacing.
    font::FontAdjuster::apply_docx_character_spacing(earlier[0].spans[0], 1.5f, false);
    finalize_paragraph_font_plans(later, document);
    // The first run has its memo partner in the same paragraph, the second in an earlier one; both
    // must match the reference.
    for (const TextSpan* run : {&after[1].spans[0], &later[0].spans[0]}) {
      EXPECT_TRUE(font::testing::plan_fields(run->font_plan) == font::testing::plan_fields(expected)) << c.name;
      EXPECT_TRUE(font::FontAdjuster::resolved_font_plan_matches_span(*run)) << c.name;
    }
  }
}

// A new catalogue empties both document memos: their faces and Word target were the old one's.
TEST_F(DocxPlanFinalisationTest, DocumentMemosForgetAReplacedCatalogue) {
  const TextSpan word = bound(run_of(U"ab", 0, 5));
  DocxPlanMeasures plans;
  std::vector<TextLine> lines = {line_of({word})};
  finalize_paragraph_font_plans(lines, plans);
  ASSERT_NE(plans.find(word).run, nullptr);
  DocxParagraphWordWidths widths;
  int measured = 0;
  const auto measure = [&measured](const TextSpan&) {
    ++measured;
    return std::optional<DocxMeasuredWordWidth>(DocxMeasuredWordWidth{10.0f, 2});
  };
  widths.of(word, measure);
  // The second call is answered from the memo, so the counter stays at one.
  widths.of(word, measure);
  ASSERT_EQ(measured, 1);

  // The new catalogue has the same face as the old one. Replacing it is enough to drop the
  // entries, whatever the contents.
  FontDataBase::get_instance().set_font_info({font::testing::face_record(font::testing::kLiberationSans)});
  EXPECT_EQ(plans.find(word).run, nullptr);
  widths.of(word, measure);
  EXPECT_EQ(measured, 2);
  // The old entry is gone and not merely passed over: the memo holds the new measurement alone.
  EXPECT_EQ(widths.size(), 1u);
}

// The memo starts again once full: a run measured before that holds no kept measurement.
TEST_F(DocxPlanFinalisationTest, PlanMemoStartsAgainWhenFull) {
  // Three of 16 letters: as many texts as the memo holds.
  const auto text_of = [](std::size_t k) {
    std::u32string text;
    // Writes k in base 16 with the lowest digit first, as letters from a to p: 0 becomes "aaa" and
    // 17 becomes "bba". Each k below 4096 gives a different text.
    for (int digit = 0; digit < 3; ++digit, k /= 16) text += static_cast<char32_t>(U'a' + k % 16);
    return text;
  };
  // If the limit changes, the three letters no longer fill the memo exactly, and the build stops
  // here.
  static_assert(DocxPlanMeasures::kMaxPlans == 16 * 16 * 16);
  DocxPlanMeasures plans;
  std::vector<TextLine> lines;
  for (std::size_t k = 0; k < DocxPlanMeasures::kMaxPlans; ++k) lines.push_back(line_of({bound(run_of(text_of(k), 0, 5))}));
  finalize_paragraph_font_plans(lines, plans);
  ASSERT_EQ(plans.size(), DocxPlanMeasures::kMaxPlans);
  // The lookup uses a newly built run, so it goes by what the run contains and not by its address.
  const TextSpan first = bound(run_of(text_of(0), 0, 5));
  EXPECT_NE(plans.find(first).run, nullptr);
  // None of x, y and z lies between a and p, so this text cannot be in the memo yet and forces it
  // to start again.
  std::vector<TextLine> next = {line_of({bound(run_of(U"xyz", 0, 5))})};
  finalize_paragraph_font_plans(next, plans);
  EXPECT_EQ(plans.size(), 1u);
  EXPECT_EQ(plans.find(first).run, nullptr);
  EXPECT_NE(plans.find(bound(run_of(U"xyz", 0, 5))).run, nullptr);
}

TEST_F(DocxPlanFinalisationTest, CompensatedSeamSpacePassesThePlanCheck) {
  std::vector<TextLine> lines = {line_of({bound(run_of(U"ab", 0, 5)), bound(seam_space_at(10))})};
  DocxPlanMeasures plans;
  finalize_paragraph_font_plans(lines, plans);
  // The correction comes after finalisation, as in the pass order, so it has to update the plan
  // and the style together or the two would no longer match.
  compensate_seam_spaces_from_advances(lines);
  const TextSpan& seam = lines[0].spans[1];
  // Liberation Sans: a space of 569 / 2048 em, 3.61 px at 10 pt (13 px per em), hinted to 4 px:
  // 4 x 72 / 13 = 22.15 at 72 pt, 3.077 pt at 10 pt, -61.5 twips.
  EXPECT_EQ(seam.font_plan.spacing_twips, -62);
  // The spacing is taken back from the rounded twips, -62 / 20 = -3.1 pt, and not from the exact
  // -3.077 pt.
  EXPECT_FLOAT_EQ(seam.style.char_spacing, -3.1f) << "the whole twips written";
  EXPECT_TRUE(seam.font_plan.finalised) << seam.font_plan.reason;
  EXPECT_TRUE(font::FontAdjuster::resolved_font_plan_matches_span(seam)) << "the writer's plan check accepts it";
}

}  // namespace
}  // namespace morvent::common
