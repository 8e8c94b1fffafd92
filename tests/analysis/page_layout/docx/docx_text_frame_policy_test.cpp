#include "analysis/page_layout/docx/docx_text_frame_policy.h"

#include <gtest/gtest.h>

#include "analysis/page_layout/docx/docx_flow_builders.h"

namespace morvent::core::docx_text_frame_policy_cases {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;
using testing::docx_flow::freeze;
using testing::docx_flow::line_of;
using testing::docx_flow::paragraph;
using testing::docx_flow::run_at;

void expect_rect(const Rect& actual, const Rect& expected, const char* name) {
  EXPECT_NEAR(actual.left, expected.left, 1e-3f) << name;
  EXPECT_NEAR(actual.top, expected.top, 1e-3f) << name;
  EXPECT_NEAR(actual.right, expected.right, 1e-3f) << name;
  EXPECT_NEAR(actual.bottom, expected.bottom, 1e-3f) << name;
}

TEST(DocxTextFramePolicyTest, RequiredWidthSnapsTabLedRunsToTheirStop) {
  const auto fixed = [](float w) { return [w](const TextSpan&) { return w; }; };
  // A run 20 pt wide whose 4 characters the prediction cannot measure: its own box counts.
  auto text = paragraph({line_of({run_at("abcd", 100, 100, 10)})}, TextLineSpacingType::kExact, 12);
  EXPECT_FLOAT_EQ(resolve_docx_text_frame_required_width_after_font_metrics(text, fixed(-1)), 20.0f);

  struct Case {
    const char* name;
    float start;  // of the tab-led run, from the object's left edge
    std::set<float> stops;
    float expected;  // with a predicted width of 30
  };
  const Case cases[] = {
      {"0.4 pt right of a stop starts at it", 72.4f, {72}, 72 + 30 + 0.05f},
      {"0.6 pt away keeps its place", 72.6f, {72}, 72.6f + 30},
      {"two stops equally far: the later", 75.0f, {74.5f, 75.5f}, 75.5f + 30 + 0.05f},
  };
  for (const Case& c : cases) {
    auto led = run_at("x", 10 + c.start, 100, 10);
    led.leading_tab = 1;
    auto object = paragraph({line_of({run_at("a", 10, 100, 10), led})}, TextLineSpacingType::kExact, 12);
    object.rect.left = 10;
    object.tab_stops = c.stops;
    // The summed flow (30 + 30) stays below the snapped far edge.
    EXPECT_NEAR(resolve_docx_text_frame_required_width_after_font_metrics(object, fixed(30)), c.expected, 1e-3f)
        << c.name;
  }
}

TEST(DocxTextFramePolicyTest, HorizontalFrameGrowsToItsFontSizeAndWidth) {
  auto first = run_at("ab", 100, 107, 18);
  auto second = run_at("cd", 100, 112, 18);
  TextObject text = paragraph({line_of({first}), line_of({second})}, TextLineSpacingType::kExact, 12);
  text.rect = {100, 100, 200, 110};
  expect_rect(resolve_docx_horizontal_text_frame_rect_after_font_metrics(text, 100.01f), {100, 96, 200.05f, 114},
              "18 pt high around the centre, a whole twip wider");
  text.rotation = 1.5707964f;
  EXPECT_TRUE(resolve_docx_horizontal_text_frame_rect_after_font_metrics(text, 0).is_zero());
}

TEST(DocxTextFramePolicyTest, BaselineAlignedFrameTakesWordsFirstBaseline) {
  // Three exact lines of 14 pt in a 30 pt frame grow it to 42 pt.
  std::vector<nimbel::common::TextLine> lines;
  for (int i = 0; i < 3; ++i) lines.push_back(line_of({run_at("ab", 10, 110.0f + 14.0f * static_cast<float>(i), 12)}));
  TextObject exact = paragraph(lines, TextLineSpacingType::kExact, 14);
  exact.frame_rect = {10, 100, 60, 130};
  expect_rect(resolve_docx_baseline_aligned_horizontal_text_frame_rect_after_font_metrics(exact), {10, 100, 60, 142},
              "three exact lines");

  // Frozen: ascent 9, descent 3, exact 12 pt: Word's baseline lies 9 pt below the frame top;
  // the source's lies 7 pt below it, so the frame moves 2 pt up.
  auto span = run_at("ab", 10, 107, 12);
  freeze(span);
  TextObject frozen = paragraph({line_of({span})}, TextLineSpacingType::kExact, 12);
  frozen.frame_rect = {10, 100, 60, 112};
  expect_rect(resolve_docx_baseline_aligned_horizontal_text_frame_rect_after_font_metrics(frozen), {10, 98, 60, 110},
              "moved up by 2 pt");
}

}  // namespace
}  // namespace morvent::core::docx_text_frame_policy_cases
