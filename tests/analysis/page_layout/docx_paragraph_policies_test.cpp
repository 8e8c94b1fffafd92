/*
 * Checks with tables of cases how a line's height is divided above and below the baseline, and how
 * a paragraph's spacing is made fit to write. The first policy works in integers and refuses bad
 * input through its return value. The second changes the TextObject in place and replaces unusable
 * values instead of refusing. Exact spacing without a value is tried both with and without lines,
 * since lines can supply the height.
 */
#include "analysis/page_layout/docx_paragraph_policies.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "analysis/page_layout/docx_flow_builders.h"

namespace morvent::core {
namespace {

TEST(DocxParagraphPoliciesTest, WordLineBoxExtents) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* name;
    int32_t rule;
    int64_t ascent, descent, line;
    bool ok;
    int64_t above, below;
  };
  // Rule 0 is exact, 1 multiple and 2 at least. In the accepted cases above and below add up to
  // the line. Exact halves the excess: 281 - 260 = 21 gives 190 + 10 and 70 + 11, the odd unit
  // going below. A shorter multiple scales the ascent, 190 x 208 / 260 = 152, and leaves 56 below.
  const Case cases[] = {
      {"exact spreads the excess", 0, 190, 70, 281, true, 200, 81},
      {"exact shorter than the runs", 0, 190, 70, 250, true, 185, 65},
      {"at least of the runs' height", 2, 190, 70, 260, true, 190, 70},
      {"multiple shorter scales the ascent", 1, 190, 70, 208, true, 152, 56},
      {"multiple taller keeps the ascent", 1, 160, 40, 300, true, 160, 140},
      {"part below would be negative", 0, 10, 300, 20, false, 0, 0},
      {"zero runs", 0, 0, 0, 240, false, 0, 0},
      {"no line", 1, 190, 70, 0, false, 0, 0},
      {"negative ascent", 2, -1, 70, 240, false, 0, 0},
      {"overflowing sum", 2, kMax, 1, 240, false, 0, 0},
  };
  for (const auto& c : cases) {
    int64_t above = 0;
    int64_t below = 0;
    EXPECT_EQ(resolve_docx_word_line_box_extents(c.rule, c.ascent, c.descent, c.line, &above, &below), c.ok) << c.name;
    // A refused case pins only the false result; its zeros are not compared with the outputs.
    if (!c.ok) continue;
    EXPECT_EQ(above, c.above) << c.name;
    EXPECT_EQ(below, c.below) << c.name;
  }
}

TEST(DocxParagraphPoliciesTest, ParagraphSpacing) {
  using nimbel::common::TextLineSpacingType;
  struct Case {
    const char* name;
    TextLineSpacingType rule;
    float value;
    TextLineSpacingType rule_out;
    float value_out;
  };
  // A twip is a twentieth of a point, so an exact rule without a value becomes 0.05, one twip. A
  // rule outside the known ones turns into exact and keeps its number, while a multiple of -1
  // becomes 1, single spacing.
  const Case cases[] = {
      {"exact kept", TextLineSpacingType::kExact, 13.2f, TextLineSpacingType::kExact, 13.2f},
      {"exact without value", TextLineSpacingType::kExact, 0, TextLineSpacingType::kExact, 0.05f},
      {"unknown rule", static_cast<TextLineSpacingType>(5), 2, TextLineSpacingType::kExact, 2},
      {"multiple without value", TextLineSpacingType::kMultiple, -1, TextLineSpacingType::kMultiple, 1},
      {"at least kept", TextLineSpacingType::kAtLeast, 1.5f, TextLineSpacingType::kAtLeast, 1.5f},
  };
  for (const auto& c : cases) {
    nimbel::common::TextObject text;
    text.line_spacing_type = c.rule;
    text.line_spacing = c.value;
    text.space_before = 6.026f;  // 120.52 twips: 121
    text.space_after = std::numeric_limits<float>::infinity();
    finalize_docx_paragraph_spacing(text);
    EXPECT_EQ(text.line_spacing_type, c.rule_out) << c.name;
    EXPECT_FLOAT_EQ(text.line_spacing, c.value_out) << c.name;
    EXPECT_FLOAT_EQ(text.space_before, 6.05f) << c.name;
    EXPECT_EQ(text.space_after, 0.0f) << c.name;
  }
}

// An exact paragraph that layout never measured is written with its source's line pitch, and
// a one-line paragraph with the height the flow placed it with (its runs' single-line height,
// else its line's height), never below its font size nor with a hidden 0.05 pt.
TEST(DocxParagraphPoliciesTest, UnmeasuredExactParagraphKeepsItsPitch) {
  using nimbel::common::TextLineSpacingType;
  using testing::docx_flow::line_of;
  using testing::docx_flow::paragraph;
  using testing::docx_flow::run_at;
  struct Case {
    const char* name;
    int lines;
    float run_line_height;
    float expected;
  };
  const Case cases[] = {
      {"three lines 14 pt apart", 3, 9.9f, 14.0f},
      {"one line: runs' line height", 1, 14.4f, 14.4f},
      {"one line: its height", 1, 0.0f, 12.0f},  // glyphs 0.8 above and 0.2 below a 12 pt baseline
      {"one line: never below its font size", 1, 8.2f, 12.0f},
  };
  for (const auto& c : cases) {
    std::vector<nimbel::common::TextLine> lines;
    for (int i = 0; i < c.lines; ++i) {
      auto run = run_at("ab", 10, 100.0f + 14.0f * static_cast<float>(i), 12);
      run.style.line_height = c.run_line_height;
      lines.push_back(line_of({run}));
    }
    // The zero spacing is what sends the policy to the lines. Baselines at 100, 114 and 128 give a
    // pitch of 14, and the runs' 9.9 plays no part there.
    auto text = paragraph(std::move(lines), TextLineSpacingType::kExact, 0);
    finalize_docx_paragraph_spacing(text);
    EXPECT_EQ(text.line_spacing_type, TextLineSpacingType::kExact) << c.name;
    EXPECT_FLOAT_EQ(text.line_spacing, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace morvent::core
