#include "analysis/page_layout/docx/docx_line_box_metrics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "analysis/page_layout/docx/docx_flow_builders.h"

namespace morvent::core::docx_line_box_metrics {
namespace {

using nimbel::common::TextLineSpacingType;
using testing::docx_flow::freeze;
using testing::docx_flow::line_of;
using testing::docx_flow::paragraph;
using testing::docx_flow::PlanMetrics;
using testing::docx_flow::run_at;

TEST(DocxLineBoxMetricsTest, FrozenBoxOnlyForAPlanMeasuredForTheSpansStyle) {
  auto span = run_at("Ab", 10, 100, 12);
  span.style.font_family = "Liberation Serif";
  freeze(span, PlanMetrics{8, 2, 2, 7, -2});
  FrozenWordLineBox box;
  ASSERT_TRUE(resolve_frozen_word_line_box(span, box));
  EXPECT_FLOAT_EQ(box.ascent, 9.0f);  // half the gap on each side
  EXPECT_FLOAT_EQ(box.descent, 3.0f);

  struct Case {
    const char* name;
    void (*change)(nimbel::common::TextSpan&);
  };
  const Case cases[] = {
      {"another family", [](auto& s) { s.style.font_family = "Carlito"; }},
      {"another size", [](auto& s) { s.style.font_size = 13; }},
      {"another scale", [](auto& s) { s.style.horizontal_scale = 90; }},
      {"another spacing", [](auto& s) { s.style.char_spacing = 0.5f; }},
      {"no face id", [](auto& s) { s.font_plan.physical_id.clear(); }},
      {"metrics not current", [](auto& s) { s.font_plan.finalised = false; }},
      {"no ascent", [](auto& s) { s.font_plan.word_ascent = 0; }},
  };
  for (const Case& c : cases) {
    auto changed = span;
    c.change(changed);
    EXPECT_FALSE(resolve_frozen_word_line_box(changed, box)) << c.name;
  }
  // One contentful span without a box leaves the text without one, whatever the others have.
  auto other = run_at("cd", 30, 100, 12);
  other.style.font_family = "Carlito";
  freeze(other);
  other.style.font_family = "Liberation Serif";
  auto text = paragraph({line_of({span, other})}, TextLineSpacingType::kExact, 14);
  FrozenWordLineBox text_box;
  EXPECT_FALSE(resolve_frozen_word_line_box(text, text_box));
}

TEST(DocxLineBoxMetricsTest, AutoLineHeightIsTheMostFrequentWordLineHeight) {
  auto eight_two_two = run_at("Ab", 10, 100, 12);
  freeze(eight_two_two, PlanMetrics{8, 2, 2, 7, -2});
  EXPECT_FLOAT_EQ(resolve_docx_auto_line_height(paragraph({line_of({eight_two_two})}, TextLineSpacingType::kExact, 0)),
                  12.0f);

  // 30 characters of 12, 30 of 14 and 5 of 10: the tie goes to the taller.
  auto run_of = [](float ascent, int characters, float x) {
    auto span = run_at(std::string(static_cast<std::size_t>(characters), 'x'), x, 100, 12);
    freeze(span, PlanMetrics{ascent, 2, 0, 7, -2});
    return span;
  };
  const auto text = paragraph({line_of({run_of(10, 30, 10), run_of(12, 30, 200), run_of(8, 5, 400)})},
                              TextLineSpacingType::kExact, 0);
  EXPECT_FLOAT_EQ(resolve_docx_auto_line_height(text), 14.0f);
}

TEST(DocxLineBoxMetricsTest, WordLineBoxExtents) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* name;
    TextLineSpacingType type;
    int64_t ascent, descent, line;
    bool resolved;
    int64_t above, below;
  };
  const Case cases[] = {
      {"exact spreads the excess", TextLineSpacingType::kExact, 200, 60, 300, true, 220, 80},
      {"multiple shorter scales the ascent", TextLineSpacingType::kMultiple, 200, 60, 200, true, 154, 46},
      {"multiple taller keeps the ascent", TextLineSpacingType::kMultiple, 200, 60, 400, true, 200, 200},
      {"single shorter: the odd twip goes below", TextLineSpacingType::kSingle, 200, 60, 259, true, 199, 60},
      {"zero runs", TextLineSpacingType::kExact, 0, 0, 240, false, 0, 0},
      {"no line", TextLineSpacingType::kMultiple, 190, 70, 0, false, 0, 0},
      {"negative ascent", TextLineSpacingType::kSingle, -1, 70, 240, false, 0, 0},
      {"overflowing sum", TextLineSpacingType::kSingle, kMax, 1, 240, false, 0, 0},
  };
  for (const Case& c : cases) {
    const DocxWordLineBoxExtents extents = resolve_docx_word_line_box_extents(c.type, c.ascent, c.descent, c.line);
    EXPECT_EQ(extents.resolved, c.resolved) << c.name;
    EXPECT_EQ(extents.above, c.above) << c.name;
    EXPECT_EQ(extents.below, c.below) << c.name;
  }
}

TEST(DocxLineBoxMetricsTest, VisibleBaselineIsTheUpperMedianOfNativeGlyphs) {
  auto span = run_at("abcd", 10, 100, 10);
  span.chars[2].origin.y = 101;
  span.chars[3].origin.y = 101;
  float baseline = 0.0f;
  ASSERT_TRUE(resolve_visible_line_baseline(line_of({span}), baseline));
  EXPECT_FLOAT_EQ(baseline, 101.0f);

  auto ocr = run_at("abcd", 10, 100, 10);
  ocr.is_ocr = true;
  EXPECT_FALSE(resolve_visible_line_baseline(line_of({ocr}), baseline));

  // A zero-width no-break space alone: no baseline, but it is ink for the frozen ascent.
  auto bom = run_at("a", 10, 100, 10);
  bom.chars.front().code_point = 0xFEFF;
  freeze(bom, PlanMetrics{9, 3, 0, 7.5f, -2});
  EXPECT_FALSE(resolve_visible_line_baseline(line_of({bom}), baseline));
  float ink = 0.0f;
  ASSERT_TRUE(resolve_frozen_word_ink_ascent(line_of({bom}), ink));
  EXPECT_FLOAT_EQ(ink, 7.5f);
}

TEST(DocxLineBoxMetricsTest, SourceLineAdvanceFitsTheBaselines) {
  std::vector<nimbel::common::TextLine> lines;
  for (int i = 0; i < 3; ++i) lines.push_back(line_of({run_at("ab", 10, 100.0f + 14.0f * static_cast<float>(i), 12)}));
  EXPECT_FLOAT_EQ(resolve_docx_source_line_advance(paragraph(lines, TextLineSpacingType::kExact, 0)), 14.0f);
  lines[1].spans.front().chars.clear();  // the middle baseline cannot be found
  EXPECT_FLOAT_EQ(resolve_docx_source_line_advance(paragraph(lines, TextLineSpacingType::kExact, 0)), 14.0f);
  // One line: its height, at least 1.
  EXPECT_FLOAT_EQ(resolve_docx_source_line_advance(paragraph({lines[0]}, TextLineSpacingType::kExact, 0)), 12.0f);
}

TEST(DocxLineBoxMetricsTest, FlowInkTopShiftComparesWordsBaselineWithTheSources) {
  // Ascent 9 and descent 3 on an exact 14 pt line: Word's baseline lies 10 pt below the line
  // box top (9 + the half of the 2 pt extra); the source's lies 9.6 pt below its line top.
  auto span = run_at("Ab", 10, 100, 12);
  freeze(span);
  auto text = paragraph({line_of({span})}, TextLineSpacingType::kExact, 14);
  EXPECT_NEAR(resolve_docx_flow_ink_top_shift(text), 10.0f - 9.6f, 1e-4f);
  text.lines.front().rect = {};
  EXPECT_EQ(resolve_docx_flow_ink_top_shift(text), 0.0f);
}

}  // namespace
}  // namespace morvent::core::docx_line_box_metrics
