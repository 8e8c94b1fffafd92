/*
 * Checks when neighbouring runs of a line are joined into one and what the joined run carries.
 * piece() builds runs that agree in everything compared, so a case can change one property and see
 * whether it blocks the merge. Joining goes left to right and binds the result to its face again.
 * Whether that succeeds decides if a third piece can join, so the cases use both a face that
 * cannot be resolved and a real one placed in the shared font database. That database is global
 * and is cleared at the end of the last case.
 */
#include "docx/line_fitting/docx_run_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font/shaping/face_records.h"
#include "font/font_adjuster.h"
#include "font/font_data_base.h"
#include "font/caches/thread_font_caches.h"
#include "line_fitting_test_support.h"

namespace morvent::common {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using nimbel::font::FontDataBase;
using testing::line_of;
using testing::run_of;
using testing::texts;

// Names a face the font database does not hold: two pieces can match by this id, but their merged
// run cannot be bound to it again.
constexpr char kUnknownFace[] = "11:/no/face.ttf|0";

// A word piece bound to `face`, spaced 0.35 pt.
TextSpan piece(const std::u32string& text, float x, const char* face = kUnknownFace) {
  TextSpan run = run_of(text, x, 5);
  run.style.char_spacing = 0.35f;
  run.font_plan.present = true;
  run.font_plan.physical_id = face;
  run.font_plan.measured_family = "Advance Table";
  run.source_index = 3;
  run.source_font_identity = "pdf-font-object:7|name:Body";
  run.extracted_horizontal_scale = 95;
  run.extracted_font_size = 10.0f;
  return run;
}

// Works on its own copy of the runs, as one line, and returns the run texts in order, so both a
// missing and an unwanted merge show up.
std::vector<std::string> merged(std::vector<TextSpan> runs) {
  std::vector<TextLine> lines = {line_of(std::move(runs))};
  merge_identical_neighbouring_runs(lines);
  return texts(lines[0]);
}

TEST(DocxRunMergeTest, OnlyRunsWrittenAlikeMerge) {
  // 0.35 pt is 7 twips and 0.4 pt is 8, so the two runs would be written with different spacing.
  TextSpan wider = piece(U"cd", 10);
  wider.style.char_spacing = 0.4f;
  TextSpan other_face = piece(U"cd", 10, "12:/other/face.ttf|0");
  TextSpan tabbed = piece(U"cd", 10);
  tabbed.tab_count = 1;
  TextSpan framed = piece(U"cd", 10);
  framed.overlays.emplace_back();
  TextSpan empty = piece(U"", 10);
  TextSpan unbound = piece(U"cd", 10, "");
  TextSpan separate = piece(U"cd", 10);
  // Set on the second run only: one side asking to stay separate is enough to prevent the merge.
  separate.style.trailing_flags[0] = true;
  struct Case {
    const char* name;
    std::vector<TextSpan> runs;
    std::vector<std::string> result;
  };
  // In the second case "ab" and "cd" join, the result loses its unresolvable face, and "ef" then
  // finds no bound face to match. The tabbed run joins neither the run before it nor the one after
  // it. An empty run is kept and also stops its neighbours from joining across it.
  const Case cases[] = {
      {"pieces of one word", {piece(U"ab", 0), piece(U"cd", 10)}, {"abcd"}},
      {"after a merge the unresolved face is unbound", {piece(U"ab", 0), piece(U"cd", 10), piece(U"ef", 20)},
       {"abcd", "ef"}},
      {"spacing 0.35 and 0.4", {piece(U"ab", 0), wider}, {"ab", "cd"}},
      {"another face", {piece(U"ab", 0), other_face}, {"ab", "cd"}},
      {"a run at a tab, and the run after it", {piece(U"ab", 0), tabbed, piece(U"ef", 20)}, {"ab", "cd", "ef"}},
      {"a run with an overlay", {piece(U"ab", 0), framed}, {"ab", "cd"}},
      {"an empty run in between", {piece(U"ab", 0), empty, piece(U"ef", 20)}, {"ab", "", "ef"}},
      {"no bound face", {piece(U"ab", 0), unbound}, {"ab", "cd"}},
      {"kept separate", {piece(U"ab", 0), separate}, {"ab", "cd"}},
  };
  for (const Case& c : cases) EXPECT_EQ(merged(c.runs), c.result) << c.name;
}

TEST(DocxRunMergeTest, MergedRunJoinsBoxesAndKeepsOnlySharedSourceIdentity) {
  TextSpan other_source = piece(U"cd", 10);
  other_source.source_index = 4;
  other_source.source_font_identity = "pdf-font-object:8|name:Bold";
  TextSpan resized = piece(U"ef", 10);
  resized.extracted_font_size = 11.0f;
  // The first line differs only in extracted size, the second only in source font. Neither
  // difference blocks the merge; each decides which source details survive it.
  std::vector<TextLine> lines = {line_of({piece(U"ab", 0), resized}), line_of({piece(U"ab", 0), other_source})};
  merge_identical_neighbouring_runs(lines);
  ASSERT_EQ(lines[0].spans.size(), 1u);
  const TextSpan& same_font = lines[0].spans[0];
  EXPECT_EQ(same_font.text, "abef");
  EXPECT_EQ(same_font.char_count, 4);
  // "ab" covers 0 to 10 and "ef" 10 to 20, so the joined box spans 0 to 20.
  EXPECT_EQ(same_font.rect.left, 0.0f);
  EXPECT_EQ(same_font.rect.right, 20.0f);
  EXPECT_EQ(same_font.source_index, 3);
  EXPECT_EQ(same_font.extracted_horizontal_scale, 95);
  EXPECT_EQ(same_font.extracted_font_size, 0.0f) << "two design sizes";
  EXPECT_FALSE(same_font.font_plan.present) << "the kept face no longer resolves";
  ASSERT_EQ(lines[1].spans.size(), 1u);
  const TextSpan& mixed = lines[1].spans[0];
  // Both pieces had scale 95 and size 10, yet these are reset too: they describe one source font
  // and mean nothing once two are mixed.
  EXPECT_EQ(mixed.source_index, -1);
  EXPECT_TRUE(mixed.source_font_identity.empty());
  EXPECT_EQ(mixed.extracted_horizontal_scale, 0);
  EXPECT_EQ(mixed.extracted_font_size, 0.0f);
}

TEST(DocxRunMergeTest, MergedRunIsBoundAgainAndLeftForMeasuring) {
  // The merge looks faces up in this singleton, so it must be filled before any plan is bound.
  // `face` refers to an entry inside it and is valid only until clear().
  FontDataBase::get_instance().set_font_info({font::testing::face_record(font::testing::kLiberationSans)});
  const nimbel::common::FontInfo& face = FontDataBase::get_font_info().front();
  TextSpan first = run_of(U"ab", 0, 5);
  ASSERT_TRUE(font::FontAdjuster::finalize_resolved_font_plan(first, face));
  TextSpan second = run_of(U"cd", 10, 5);
  ASSERT_TRUE(font::FontAdjuster::finalize_resolved_font_plan(second, face));
  TextSpan third = run_of(U"ef", 20, 5);
  ASSERT_TRUE(font::FontAdjuster::finalize_resolved_font_plan(third, face));
  std::vector<TextLine> lines = {line_of({first, second, third})};
  merge_identical_neighbouring_runs(lines);
  ASSERT_EQ(texts(lines[0]), std::vector<std::string>{"abcdef"}) << "the bound plan lets the next piece join";
  const auto& plan = lines[0].spans[0].font_plan;
  EXPECT_TRUE(plan.present);
  EXPECT_EQ(plan.physical_id, first.font_plan.physical_id);
  EXPECT_FALSE(plan.finalised) << "measured again by the plan finalisation";

  // Compares joining a whole line in one pass with joining the same pieces one at a time. The
  // stale names on the first run differ from its neighbours' and must not keep the pieces apart.
  TextSpan stepwise = first;
  stepwise.style.source_font_name = "Stale Second Name";
  stepwise.style.matched_font_name = "stale normalised name";
  // Copies stepwise before the two calls below change it, so both ways start from the same run.
  std::vector<TextLine> stale = {line_of({stepwise, second, third})};
  merge_identical_run(stepwise, second);
  merge_identical_run(stepwise, third);
  merge_identical_neighbouring_runs(stale);
  ASSERT_EQ(stale[0].spans.size(), 1u);
  const TextSpan& chained = stale[0].spans[0];
  EXPECT_EQ(chained.text, stepwise.text);
  EXPECT_TRUE(chained.style == stepwise.style) << "the names bound at the first merge stay the face's";
  EXPECT_EQ(chained.font_plan.present, stepwise.font_plan.present);
  EXPECT_EQ(chained.font_plan.profile_id, stepwise.font_plan.profile_id);
  EXPECT_EQ(chained.font_plan.physical_id, stepwise.font_plan.physical_id);
  EXPECT_EQ(chained.font_plan.measured_family, stepwise.font_plan.measured_family);
  // The database and this thread's font caches outlive the test, so both are emptied to keep this
  // face out of later tests.
  FontDataBase::get_instance().clear();
  font::release_thread_font_caches();
}

}  // namespace
}  // namespace morvent::common
