#include "docx/line_fitting/docx_span_slices.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "line_fitting_test_support.h"

namespace morvent::common::docx_span_slices_cases {
namespace {

using nimbel::common::TextInlineOverlay;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::line_of;
using testing::run_of;
using testing::spacing_twips;
using testing::texts;

std::vector<int32_t> twips_of(const TextLine& line) {
  std::vector<int32_t> result;
  for (const TextSpan& run : line.spans) result.push_back(spacing_twips(run));
  return result;
}

TEST(DocxSpanSliceTest, SlicesClipTheirRangeAndOnlyTheFirstKeepsTheTab) {
  TextSpan run = run_of(U"abcde", 10.0f, 5.0f);
  run.tab_count = 1;
  const TextSpan whole = make_span_slice(run, 0, 9);
  EXPECT_EQ(whole.text, "abcde");
  EXPECT_EQ(whole.tab_count, 1);
  EXPECT_FLOAT_EQ(whole.rect.left, 10.0f);
  EXPECT_FLOAT_EQ(whole.rect.right, 35.0f);
  const TextSpan tail = make_span_slice(run, 2, 5);
  EXPECT_EQ(tail.text, "cde");
  EXPECT_EQ(tail.tab_count, 0);
  EXPECT_FLOAT_EQ(tail.rect.left, 20.0f);
  const TextSpan none = make_span_slice(run, 2, 1);
  EXPECT_TRUE(none.chars.empty());
  EXPECT_TRUE(none.text.empty());
  EXPECT_TRUE(none.rect.is_zero());
}

TEST(DocxSpanSliceTest, AnOverlayGoesWithTheCharacterItCoversMost) {
  TextSpan run = run_of(U"abcde", 0.0f, 5.0f);
  TextInlineOverlay over_d;
  over_d.rect = {14.0f, 90.0f, 19.0f, 100.0f};  // 1 pt over c, 4 pt over d
  TextInlineOverlay unplaced;                    // no valid box: character 0
  run.overlays = {over_d, unplaced};
  EXPECT_EQ(make_span_slice(run, 0, 3).overlays.size(), 1u);
  const TextSpan tail = make_span_slice(run, 3, 5);
  ASSERT_EQ(tail.overlays.size(), 1u);
  EXPECT_FLOAT_EQ(tail.overlays.front().rect.left, 14.0f);
}

// Everything a slice sets or keeps of the span.
void expect_same_slice(const TextSpan& appended, const TextSpan& made) {
  EXPECT_EQ(appended.text, made.text);
  ASSERT_EQ(appended.chars.size(), made.chars.size());
  for (std::size_t k = 0; k < made.chars.size(); ++k) {
    EXPECT_EQ(appended.chars[k].code_point, made.chars[k].code_point);
    EXPECT_EQ(appended.chars[k].box, made.chars[k].box);
  }
  ASSERT_EQ(appended.overlays.size(), made.overlays.size());
  for (std::size_t k = 0; k < made.overlays.size(); ++k) EXPECT_EQ(appended.overlays[k].rect, made.overlays[k].rect);
  EXPECT_EQ(appended.rect, made.rect);
  EXPECT_EQ(appended.char_count, made.char_count);
  EXPECT_EQ(appended.tab_count, made.tab_count);
  EXPECT_EQ(appended.leading_tab, made.leading_tab);
  EXPECT_EQ(appended.leading_tab_count, made.leading_tab_count);
  EXPECT_EQ(appended.is_split_piece, made.is_split_piece);
  EXPECT_EQ(appended.source_index, made.source_index);
  EXPECT_EQ(appended.font_plan.physical_id, made.font_plan.physical_id);
  EXPECT_TRUE(appended.style == made.style);
}

TEST(DocxSpanSliceTest, AppendedSlicesAreTheSlicesMade) {
  TextSpan run = run_of(std::u32string(U"ab\0de", 5), 10.0f, 5.0f);  // a NUL stays out of the text
  run.tab_count = 1;
  run.leading_tab = 1;
  run.leading_tab_count = 2;
  run.is_split_piece = true;
  run.source_index = 4;
  run.font_plan.physical_id = "face";
  run.style.char_spacing = 0.75f;
  run.rect = {0.0f, 0.0f, 100.0f, 100.0f};
  TextInlineOverlay over_b;
  over_b.rect = {15.0f, 90.0f, 19.0f, 100.0f};
  TextInlineOverlay over_e;
  over_e.rect = {31.0f, 90.0f, 34.0f, 100.0f};
  TextInlineOverlay unplaced;
  run.overlays = {over_b, over_e, unplaced};
  const struct {
    int begin;
    int end;
  } ranges[] = {{0, 5}, {0, 9}, {-2, 2}, {1, 2}, {2, 3}, {3, 5}, {4, 9}, {2, 1}, {5, 7}};
  for (const auto& range : ranges) {
    SCOPED_TRACE(::testing::Message() << range.begin << ".." << range.end);
    const TextSpan made = make_span_slice(run, range.begin, range.end);
    std::vector<TextSpan> out(1);
    append_span_slice(run, range.begin, range.end, out);
    TextSpan consumed = run;
    append_taken_span_slice(std::move(consumed), range.begin, range.end, out);
    ASSERT_EQ(out.size(), 3u);
    expect_same_slice(out[1], made);
    expect_same_slice(out[2], made);
  }
}

TEST(DocxNonSpaceTwipsTest, TwipsGoToNonSpaceCharactersButTheLast) {
  TextLine line = line_of({run_of(U"ab cd", 0.0f, 5.0f)});
  ASSERT_TRUE(distribute_docx_non_space_twips(line, 10));
  EXPECT_EQ(texts(line), (std::vector<std::string>{"a", "b", " ", "c", "d"}));
  EXPECT_EQ(twips_of(line), (std::vector<int32_t>{4, 3, 0, 3, 0}));

  TextLine three = line_of({run_of(U"abcd", 0.0f, 5.0f)});
  ASSERT_TRUE(distribute_docx_non_space_twips(three, -7));
  EXPECT_EQ(texts(three), (std::vector<std::string>{"ab", "c", "d"})) << "equal spacing stays one run";
  EXPECT_EQ(twips_of(three), (std::vector<int32_t>{-2, -3, 0}));
}

TEST(DocxNonSpaceTwipsTest, NothingToTrackLeavesTheLineAndRotatedRunsStayWhole) {
  TextLine lone = line_of({run_of(U"a", 0.0f, 5.0f)});
  const TextLine before = lone;
  EXPECT_FALSE(distribute_docx_non_space_twips(lone, 10));
  EXPECT_EQ(texts(lone), texts(before));

  TextSpan turned = run_of(U"xyz", 0.0f, 5.0f);
  turned.rotation = 0.5f;
  TextLine mixed = line_of({turned, run_of(U"abc", 20.0f, 5.0f)});
  ASSERT_TRUE(distribute_docx_non_space_twips(mixed, 4));
  EXPECT_EQ(mixed.spans.front().text, "xyz");
  EXPECT_EQ(spacing_twips(mixed.spans.front()), 0);
  EXPECT_EQ(texts(mixed), (std::vector<std::string>{"xyz", "ab", "c"}));
  EXPECT_EQ(twips_of(mixed), (std::vector<int32_t>{0, 2, 0}));
}

TEST(DocxNonSpaceTwipsTest, ATrackedRunIsRemadeAsItsSlicesWhetherOrNotTheLineGrows) {
  TextSpan stale = run_of(U"abc", 0.0f, 5.0f);
  stale.rect = {0.0f, 0.0f, 100.0f, 100.0f};
  stale.char_count = 9;
  stale.text = "stale";
  const struct {
    int twips;
    std::vector<std::pair<int, int>> slices;
  } cases[] = {{6, {{0, 3}}}, {7, {{0, 1}, {1, 3}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.twips);
    TextLine line = line_of({stale, run_of(U"d", 20.0f, 5.0f)});
    ASSERT_TRUE(distribute_docx_non_space_twips(line, c.twips));
    ASSERT_EQ(line.spans.size(), c.slices.size() + 1);
    for (std::size_t k = 0; k < c.slices.size(); ++k) {
      const TextSpan made = make_span_slice(stale, c.slices[k].first, c.slices[k].second);
      EXPECT_EQ(line.spans[k].text, made.text);
      EXPECT_EQ(line.spans[k].rect, made.rect);
      EXPECT_EQ(line.spans[k].char_count, made.char_count);
    }
    EXPECT_EQ(line.spans.back().text, "d");
  }
}

TEST(DocxNonSpaceTwipsTest, OriginsTellWhichRunsWereMovedOverWhole) {
  constexpr std::size_t cut = kCutDocxRun;
  TextLine gap = line_of({run_of(U"ab", 0.0f, 5.0f), run_of(U" ", 10.0f, 5.0f), run_of(U"cd", 15.0f, 5.0f)});
  DocxRunOrigins origins = {7};
  ASSERT_TRUE(distribute_docx_non_space_twips(gap, 10, &origins));
  EXPECT_EQ(texts(gap), (std::vector<std::string>{"a", "b", " ", "c", "d"}));
  EXPECT_EQ(origins, (DocxRunOrigins{cut, cut, 1, cut, cut})) << "the space run keeps its index before the cut";

  TextSpan turned = run_of(U"xyz", 0.0f, 5.0f);
  turned.rotation = 0.5f;
  TextLine mixed = line_of({turned, run_of(U"abc", 20.0f, 5.0f), run_of(U"d", 40.0f, 5.0f)});
  ASSERT_TRUE(distribute_docx_non_space_twips(mixed, 6, &origins));
  EXPECT_EQ(texts(mixed), (std::vector<std::string>{"xyz", "abc", "d"}));
  EXPECT_EQ(origins, (DocxRunOrigins{0, cut, 2})) << "a tracked run is a new slice even when not split";

  TextLine lone = line_of({run_of(U"a", 0.0f, 5.0f)});
  EXPECT_FALSE(distribute_docx_non_space_twips(lone, 10, &origins));
  EXPECT_EQ(origins, (DocxRunOrigins{0, cut, 2})) << "an unchanged line leaves them alone";
}

}  // namespace
}  // namespace morvent::common::docx_span_slices_cases
