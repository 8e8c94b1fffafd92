#include "analysis/page_layout/docx/docx_line_spacing_policy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis/page_layout/docx/docx_flow_builders.h"

namespace morvent::core::docx_line_spacing_policy {
namespace {

using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::PathComponents;
using nimbel::common::PathObject;
using nimbel::common::TextLine;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using testing::docx_flow::freeze;
using testing::docx_flow::line_of;
using testing::docx_flow::ocr_run_at;
using testing::docx_flow::paragraph;
using testing::docx_flow::PlanMetrics;
using testing::docx_flow::run_at;

TextObject one_line(float baseline, float size = 12) {
  return paragraph({line_of({run_at("ab", 10, baseline, size)})}, TextLineSpacingType::kExact, 0);
}

TEST(DocxLineSpacingPolicyTest, ParagraphDecisions) {
  EXPECT_FALSE(resolve_docx_line_spacing_after_font_metrics(TextObject{}, true).resolved);

  TextObject tiny;
  TextLine flat;
  flat.rect = {10, 100, 50, 100.5f};
  flat.spans.emplace_back();
  tiny.lines = {flat};
  tiny.rect = flat.rect;
  auto decision = resolve_docx_line_spacing_after_font_metrics(tiny, false);
  EXPECT_EQ(decision.type, TextLineSpacingType::kExact);
  EXPECT_FLOAT_EQ(decision.value, 1.0f);  // never below 1 pt

  TextObject inked = one_line(100);
  freeze(inked.lines.front().spans.front(), PlanMetrics{9, 3, 0, 16, -2});
  decision = resolve_docx_line_spacing_after_font_metrics(inked, true);
  EXPECT_FLOAT_EQ(decision.value, 20.0f);  // an ink ascent of 16 needs 16 / 0.8
  EXPECT_FLOAT_EQ(resolve_docx_line_spacing_after_font_metrics(inked, false).value, 12.0f);

  TextObject overlaid = one_line(100);
  overlaid.lines.front().spans.front().overlays.emplace_back();
  decision = resolve_docx_line_spacing_after_font_metrics(overlaid, true);
  EXPECT_EQ(decision.type, TextLineSpacingType::kSingle);
  EXPECT_FLOAT_EQ(decision.value, 1.0f);

  // Two rotated lines whose boxes lie 14 pt apart: the box line advance.
  TextObject rotated = paragraph({line_of({run_at("ab", 10, 100, 12)}), line_of({run_at("cd", 10, 114, 12)})},
                                 TextLineSpacingType::kExact, 0);
  for (TextLine& line : rotated.lines) line.rotation = 1.5707964f;
  decision = resolve_docx_line_spacing_after_font_metrics(rotated, true);
  EXPECT_EQ(decision.type, TextLineSpacingType::kExact);
  EXPECT_FLOAT_EQ(decision.value, 14.0f);
}

// Three one-line single-spaced items whose baselines lie 14 pt apart, each with one body run
// frozen at the given ascent and descent.
ListObject three_items(float ascent, float descent, float third_baseline = 128) {
  ListObject list;
  const float baselines[] = {100, 114, third_baseline};
  for (const float baseline : baselines) {
    auto span = run_at("item", 30, baseline, 12);
    freeze(span, PlanMetrics{ascent, descent, 0, 8, -2});
    list.item_objects.push_back(paragraph({line_of({span})}, TextLineSpacingType::kSingle, 1));
    list.items.emplace_back();
  }
  return list;
}

TEST(DocxLineSpacingPolicyTest, EvenlyPitchedListItemsTakeTheMultipleOfTheirWordLine) {
  for (const auto& decision : resolve_docx_list_body_line_spacing_after_font_metrics(three_items(10.5f, 3.5f))) {
    EXPECT_TRUE(decision.resolved);
    EXPECT_EQ(decision.type, TextLineSpacingType::kSingle);  // natural 14 pt on a 14 pt pitch
    EXPECT_FLOAT_EQ(decision.value, 1.0f);
  }
  const ListObject twelve = three_items(9, 3);
  for (const auto& decision : resolve_docx_list_body_line_spacing_after_font_metrics(twelve)) {
    ASSERT_TRUE(decision.resolved);
    EXPECT_EQ(decision.type, TextLineSpacingType::kMultiple);
    EXPECT_EQ(std::lround(decision.value * 240), 280);  // 14 / 12, written w:line 280
  }
  EXPECT_FLOAT_EQ(resolve_docx_list_item_line_height_after_font_metrics(twelve, 0), 12.0f);
  EXPECT_EQ(resolve_docx_list_item_line_height_after_font_metrics(twelve, 3), 0.0f);

  const auto none = [](const ListObject& list) {
    const auto decisions = resolve_docx_list_body_line_spacing_after_font_metrics(list);
    return std::none_of(decisions.begin(), decisions.end(), [](const auto& d) { return d.resolved; });
  };
  EXPECT_TRUE(none(three_items(9, 3, 140)));  // a gap 12 pt wider than the median one
  ListObject two_levels = three_items(9, 3);
  two_levels.items[1].level = 1;
  EXPECT_TRUE(none(two_levels));
}

TEST(DocxLineSpacingPolicyTest, TextFrameDecisions) {
  // A one-line title whose baseline lies 9 pt below its 12 pt frame's top, ascent 10 and
  // descent 3: (60 + 360 - 200) / 20 = 11 pt; an ink ascent of 10 needs 12.5 pt.
  struct Case {
    float ink_top;
    float expected;
  };
  for (const Case& c : {Case{8, 11}, Case{10, 12.5f}}) {
    TextObject title = one_line(109);
    title.type = ObjectType::kTitle;
    title.frame_rect = {10, 100, 60, 112};
    freeze(title.lines.front().spans.front(), PlanMetrics{10, 3, 0, c.ink_top, -2});
    const auto decision = resolve_docx_text_frame_line_spacing_after_font_metrics(title);
    EXPECT_EQ(decision.type, TextLineSpacingType::kExact);
    EXPECT_FLOAT_EQ(decision.value, c.expected) << c.ink_top;
  }
  // OCR text: the frame's 30 pt shared by 4 lines, or the box line advance when smaller.
  for (const float pitch : {14.0f, 5.0f}) {
    std::vector<TextLine> lines;
    for (int i = 0; i < 4; ++i) lines.push_back(line_of({ocr_run_at("ab", 10, 100 + pitch * static_cast<float>(i), 4, 1)}));
    TextObject ocr = paragraph(lines, TextLineSpacingType::kExact, 0);
    ocr.rect = {10, 96, 60, 126};
    EXPECT_FLOAT_EQ(resolve_docx_text_frame_line_spacing_after_font_metrics(ocr).value, std::min(7.5f, pitch)) << pitch;
  }
}

TEST(DocxLineSpacingPolicyTest, OneLineOnARuleKeepsItsLineHeight) {
  struct Case {
    const char* name;
    nimbel::common::Rect rule;
    bool constrained;
  };
  // The line's box runs from 90.4 to 102.4 (12 pt) and 10 to 22.
  const Case cases[] = {
      {"a 0.5 pt rule just below the baseline", {10, 100.5f, 22, 101}, true},
      {"a rule two line heights below", {10, 126.4f, 22, 126.9f}, false},
  };
  for (const Case& c : cases) {
    TextObject text = one_line(100);
    PathComponents paths;
    PathObject rule;
    rule.bbox = c.rule;
    paths.line_segments.push_back(rule);
    EXPECT_EQ(constrain_docx_line_spacing_to_source_paths(text, paths), c.constrained) << c.name;
    if (c.constrained) {
      EXPECT_FLOAT_EQ(text.line_spacing, 12.0f) << c.name;
    }
  }
}

TEST(DocxLineSpacingPolicyTest, FinalisationRoundsSpacesAndSettlesTheRule) {
  struct Case {
    const char* name;
    float before;
    TextLineSpacingType type;
    float value;
    float before_out;
    TextLineSpacingType type_out;
    float value_out;
  };
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"a negative space", -0.3f, TextLineSpacingType::kExact, 12, 0, TextLineSpacingType::kExact, 12},
      {"3.02 rounds down", 3.02f, TextLineSpacingType::kMultiple, 1.2f, 3.0f, TextLineSpacingType::kMultiple, 1.2f},
      {"3.03 rounds up", 3.03f, TextLineSpacingType::kSingle, 1, 3.05f, TextLineSpacingType::kSingle, 1},
      {"rule 3 is exact", 0, static_cast<TextLineSpacingType>(3), 14, 0, TextLineSpacingType::kExact, 14},
      {"exact 0 is one twip", 0, TextLineSpacingType::kExact, 0, 0, TextLineSpacingType::kExact, 0.05f},
      {"a multiple of NaN is 1", kNaN, TextLineSpacingType::kMultiple, kNaN, 0, TextLineSpacingType::kMultiple, 1},
  };
  for (const Case& c : cases) {
    TextObject text;
    text.space_before = c.before;
    text.line_spacing_type = c.type;
    text.line_spacing = c.value;
    finalize_docx_paragraph_spacing(text);
    EXPECT_FLOAT_EQ(text.space_before, c.before_out) << c.name;
    EXPECT_EQ(text.line_spacing_type, c.type_out) << c.name;
    EXPECT_FLOAT_EQ(text.line_spacing, c.value_out) << c.name;
  }
}

}  // namespace
}  // namespace morvent::core::docx_line_spacing_policy
