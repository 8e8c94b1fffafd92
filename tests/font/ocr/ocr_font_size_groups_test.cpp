/*
 * Checks how OCR size evidence, one record per text line, is partitioned into font-size groups,
 * with records filled in by hand so that no page or face is needed. The helpers set only the
 * fields a rule looks at: a fit range, a line-box extent, or a source size with its container.
 * Group members are positions in the evidence vector, so the order of records in a case is part of
 * its expectation. The fit-range and line-box tests compare sizes in half points, while the
 * source-style test compares memberships alone.
 */
#include "font/ocr/ocr_font_size_groups.h"

#include <gtest/gtest.h>

namespace morvent::utils::ocr_font_size_groups_cases {
namespace {

using Indices = std::vector<uint64_t>;

// The target need not lie inside the range: one case below passes 11.96..11.99 with target 12.
OcrFontSizeEvidence fitting(float low, float high, float target, int32_t weight = 1) {
  OcrFontSizeEvidence record;
  record.fit_size_range = OcrSizeInterval{low, high};
  record.target_size = target;
  record.weight = weight;
  return record;
}

// Leaves the fit range unset, so such a record can vote through its line box but cannot found a
// fit-range group.
OcrFontSizeEvidence voter(float box_low, float box_high, float target, int32_t weight = 1) {
  OcrFontSizeEvidence record;
  record.line_box_usable = true;
  record.line_box_extent_range = OcrSizeInterval{box_low, box_high};
  record.target_size = target;
  record.weight = weight;
  return record;
}

// Container 0 stands for no container, and the grouped flag follows from it. The two are set
// together so a case cannot contradict itself.
OcrFontSizeEvidence styled(float source_size, uint64_t container = 0, std::optional<OcrSizeInterval> ink = {}) {
  OcrFontSizeEvidence record;
  record.source_size = source_size;
  record.weight = 1;
  record.container_id = container;
  record.container_grouped = container != 0;
  record.ink_extent_range = ink;
  return record;
}

TEST(OcrFontSizeGroupsTest, SizeClusters) {
  struct Case {
    const char* name;
    std::vector<OcrFontSizeEvidence> evidence;
    std::vector<std::pair<float, Indices>> groups;
  };
  // Candidates are the half points inside a range: 11.96..12.51 holds 12 and 12.5 and the target
  // picks between them, while 11.96..11.99 holds none. Target 10.25 is 0.25 from both 10 and 10.5,
  // so the tie goes to 10. In the weight case, size 10 is admitted by both records (1 + 3 = 4) and
  // 11 only by the second (3), so 10 wins although the heavier record aims at 11.
  const Case cases[] = {
      {"no evidence", {}, {}},
      {"no fit range", {voter(10, 11, 10)}, {}},
      {"11.96..12.51 offers 12.5", {fitting(11.96f, 12.51f, 12.5f, 5)}, {{12.5f, {0}}}},
      {"11.96..12.51 offers 12", {fitting(11.96f, 12.51f, 12.0f, 5)}, {{12.0f, {0}}}},
      {"no half point in the range", {fitting(11.96f, 11.99f, 12.0f)}, {}},
      {"equal cost: the smaller size", {fitting(10, 10.5f, 10.25f)}, {{10.0f, {0}}}},
      {"weight decides over cost", {fitting(10, 10, 10, 1), fitting(10, 11, 11, 3)}, {{10.0f, {0, 1}}}},
      {"weight 0 never seeds", {fitting(10, 10, 10, 0)}, {}},
      {"apart: two groups", {fitting(10, 10, 10, 2), fitting(14, 14, 14, 1)}, {{10.0f, {0}}, {14.0f, {1}}}},
  };
  for (const Case& c : cases) {
    const auto groups = resolve_docx_ocr_font_size_groups_impl(c.evidence, true, true);
    ASSERT_EQ(groups.size(), c.groups.size()) << c.name;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      EXPECT_FLOAT_EQ(groups[g].size, c.groups[g].first) << c.name;
      EXPECT_EQ(groups[g].members, c.groups[g].second) << c.name;
      EXPECT_FALSE(groups[g].from_line_box) << c.name;
    }
  }
}

// The record without a line box comes first and weighs 9 against 1, yet the boxed record at index
// 1 must lead the result. Neither weight nor input order may override a usable line box.
TEST(OcrFontSizeGroupsTest, UsableLineBoxesSeedFirst) {
  OcrFontSizeEvidence boxed = fitting(10, 10, 10);
  boxed.line_box_usable = true;
  const auto groups = resolve_docx_ocr_font_size_groups_impl({fitting(12, 12, 12, 9), boxed}, true, true);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].members, Indices{1});
  EXPECT_EQ(groups[1].members, Indices{0});
}

TEST(OcrFontSizeGroupsTest, DominantLineBoxVote) {
  struct Case {
    const char* name;
    std::vector<OcrFontSizeEvidence> evidence;
    std::optional<float> size;
  };
  // In the second case 10.24 is 20.48 half points and gives 10, whereas 10.26, or the mean 10.25,
  // would give 10.5. The result therefore rests on the lower of the two agreeing targets, and the
  // outlying 14 has no say in it.
  const Case cases[] = {
      {"two voters apart", {voter(10, 11, 10), voter(20, 21, 20)}, std::nullopt},
      {"two of three agree", {voter(10, 11, 10.24f), voter(10, 11, 10.26f), voter(20, 21, 14)}, 10.0f},
      {"halves round up", {voter(10, 11, 10.25f), voter(10, 11, 10.25f)}, 10.5f},
      {"a single voter", {voter(10, 11, 10)}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto group = resolve_docx_ocr_dominant_line_box_group(c.evidence);
    ASSERT_EQ(group.has_value(), c.size.has_value()) << c.name;
    // Both optionals are empty here, so neither may be dereferenced.
    if (!group) continue;
    EXPECT_FLOAT_EQ(group->size, *c.size) << c.name;
    EXPECT_TRUE(group->from_line_box) << c.name;
    // The dissenting voter is a member too: agreement decides the size, not who belongs to the
    // group.
    EXPECT_EQ(group->members.size(), c.evidence.size()) << c.name;
  }
}

TEST(OcrFontSizeGroupsTest, ContainerWithLineBoxMajority) {
  // A block of five lines: three share a line-box extent, two only fit 9.5.
  std::vector<OcrFontSizeEvidence> block = {voter(12, 13, 10.2f), fitting(9.2f, 9.6f, 9.5f),
                                            voter(12, 13, 10.4f), fitting(9.3f, 9.7f, 9.5f), voter(12, 13, 10.1f)};
  for (OcrFontSizeEvidence& record : block) {
    record.container_id = 7;
    record.container_grouped = true;
  }
  // Three of five lines vote, and their middle target 10.2 is 20.4 half points, hence 10. The
  // ranges 9.2..9.6 and 9.3..9.7 do not reach 10 but share the half point 9.5, so those two lines
  // form a second group.
  const auto groups = resolve_docx_ocr_font_size_groups_impl(block, true, true);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_TRUE(groups[0].from_line_box);
  EXPECT_FLOAT_EQ(groups[0].size, 10.0f);
  EXPECT_EQ(groups[0].members, (Indices{0, 2, 4}));
  EXPECT_FALSE(groups[1].from_line_box);
  EXPECT_FLOAT_EQ(groups[1].size, 9.5f);
  EXPECT_EQ(groups[1].members, (Indices{1, 3}));
}

TEST(OcrFontSizeGroupsTest, SourceStyleWindows) {
  const OcrSizeInterval ink{6.0f, 7.0f};
  const OcrSizeInterval ink_near{6.1f, 7.1f};
  const OcrSizeInterval ink_far{6.5f, 7.5f};
  struct Case {
    const char* name;
    std::vector<OcrFontSizeEvidence> evidence;
    std::vector<Indices> groups;
  };
  const Case cases[] = {
      {"the smaller of two equal windows", {styled(10), styled(10.5f), styled(11), styled(11.5f)}, {{0, 1, 2}, {3}}},
      {"no source size: one group", {styled(0), styled(NAN)}, {{0, 1}}},
      {"sizeless lines stay last", {styled(0), styled(12)}, {{1}, {0}}},
      {"1.5 apart, ink midpoints 0.1 apart: merged", {styled(10, 3, ink), styled(11.5f, 3, ink_near)}, {{0, 1}}},
      {"1.5 apart, ink midpoints 0.5 apart: kept", {styled(10, 3, ink), styled(11.5f, 3, ink_far)}, {{0}, {1}}},
      {"1.5 apart in two containers: kept", {styled(10, 3, ink), styled(11.5f, 4, ink_near)}, {{0}, {1}}},
      {"2.5 apart never merge", {styled(10, 3, ink), styled(12.5f, 3, ink)}, {{0}, {1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(resolve_docx_ocr_source_style_groups(c.evidence), c.groups) << c.name;
}

}  // namespace
}  // namespace morvent::utils::ocr_font_size_groups_cases
