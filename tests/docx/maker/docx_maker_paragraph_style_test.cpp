/*
 * Checks how the layout of a text object becomes Word paragraph properties: spacing, indents,
 * alignment, direction, tab stops and the style of the paragraph mark. Most tests change a
 * TextObject and pass it to styled, which runs DocxMaker::set_paragraph_style on a new paragraph
 * and returns the resulting style. Points become twips at 20 to the point, and a multiple line
 * spacing is counted in 240ths of a line. Properties that should not be written are expected to be
 * unset, which is different from zero.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "docx/maker/docx_maker.h"
#include "docx_text_test_support.h"

namespace morvent::conversion::docx::docx_maker_paragraph_style_cases {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using razizov::model::ParagraphStyle;
using testing::line;
using testing::span;
using testing::text_of;

// Uses a new paragraph for each call, so nothing carries over between calls even when a test keeps
// changing the same text object. The style id set beforehand shows whether old properties are
// cleared.
ParagraphStyle styled(const TextObject& text) {
  razizov::model::Paragraph paragraph;
  paragraph.style.styleId = "Heading1";  // replaced, as every earlier property
  DocxMaker::set_paragraph_style(paragraph, text);
  return paragraph.style;
}

// Returns the positions in their written order and checks on the way that each stop is left
// aligned without a leader. These checks do not end the loop, so the positions are still compared
// after a mismatch.
std::vector<int32_t> tab_positions(const ParagraphStyle& style) {
  std::vector<int32_t> positions;
  for (const auto& tab : style.tabStops) {
    EXPECT_EQ(tab.alignment, "left");
    EXPECT_EQ(tab.leader, nimbel::common::CatalogueTabType::kNone);
    positions.push_back(tab.position);
  }
  return positions;
}

// Works on one text object in stages, so each stage keeps the settings of those before it;
// changing an early value affects the later expectations.
TEST(DocxMakerParagraphStyleTest, SpacingIndentsAndAlignment) {
  TextObject text = text_of({line({span("x")})});
  text.space_before = 6;
  text.space_after = 3.5f;
  text.left_indent = 10;
  text.line_spacing = 14;
  text.horizontal_alignment = AlignmentType::kRight;
  ParagraphStyle style = styled(text);
  EXPECT_FALSE(style.styleId);
  EXPECT_EQ(style.spacingBefore, 120);
  EXPECT_EQ(style.spacingAfter, 70);
  // 14 pt * 20 = 280 twips, written as an exact height.
  EXPECT_EQ(style.line, 280);
  EXPECT_EQ(style.lineRule, "exact");
  EXPECT_EQ(style.indentLeft, 200);
  EXPECT_EQ(style.indentRight, 0) << "always written";
  EXPECT_FALSE(style.indentFirstLine);
  EXPECT_FALSE(style.indentHanging);
  EXPECT_EQ(style.autoSpaceDE, false);
  EXPECT_EQ(style.autoSpaceDN, false);
  EXPECT_EQ(style.jc, 2);

  text.line_spacing_type = TextLineSpacingType::kMultiple;
  text.line_spacing = 1.5f;
  text.has_first_line_indent = true;
  text.hanging_indent = 5;
  text.horizontal_alignment = AlignmentType::kUndetermined;
  text.auto_space_de = true;
  style = styled(text);
  // A multiple counts in 240ths of a line under the "auto" rule: 1.5 * 240 = 360. Treated as
  // points, it would be 30.
  EXPECT_EQ(style.line, 360);
  EXPECT_EQ(style.lineRule, "auto");
  EXPECT_EQ(style.indentFirstLine, 0) << "explicit flag writes a zero indent";
  EXPECT_EQ(style.indentHanging, 100);
  EXPECT_EQ(style.jc, 0);
  EXPECT_EQ(style.autoSpaceDE, true);

  text.line_spacing_type = TextLineSpacingType::kExact;
  text.line_spacing = 0;
  style = styled(text);
  EXPECT_FALSE(style.line) << "an unmeasured exact height is left to Word";
  EXPECT_FALSE(style.lineRule);

  // The spacing is still 0 from the stage above. With the exact type that left the line unset, so
  // the value of 1 comes from the unknown type.
  text.line_spacing_type = static_cast<TextLineSpacingType>(7);
  EXPECT_EQ(styled(text).line, 1) << "an unknown rule keeps the one-twip line";

  text.suppress_spacing = true;
  text.suppress_indents = true;
  style = styled(text);
  EXPECT_FALSE(style.line);
  EXPECT_FALSE(style.lineRule);
  EXPECT_FALSE(style.indentLeft);
  EXPECT_FALSE(style.indentRight);
  EXPECT_FALSE(style.indentFirstLine);
  EXPECT_FALSE(style.indentHanging);
  EXPECT_EQ(style.spacingBefore, 120) << "paragraph spacing stays";
}

// The measured sides are physical, while a bidi paragraph counts from its start on the right. Left
// and right alignment therefore trade their values, and centred and justified keep theirs.
TEST(DocxMakerParagraphStyleTest, RightToLeftTextSwapsItsSidesIntoStartAndEnd) {
  struct Case {
    const char* name;
    AlignmentType alignment;
    int32_t jc;
  };
  // Word reads jc 0 ("start") of a bidi paragraph as the right side, 2 ("end") as the left.
  const Case cases[] = {
      {"right aligned", AlignmentType::kRight, 0},
      {"left aligned", AlignmentType::kLeft, 2},
      {"centred", AlignmentType::kCenter, 1},
      {"justified", AlignmentType::kJustify, 3},
  };
  for (const Case& c : cases) {
    TextObject text = text_of({line({span("\u0646\u0642\u0627\u0637 Un")})});
    text.left_indent = 10;
    text.right_indent = 5;
    text.has_first_line_indent = true;
    text.horizontal_alignment = c.alignment;
    const ParagraphStyle style = styled(text);
    EXPECT_TRUE(style.bidi) << c.name;
    EXPECT_EQ(style.jc, c.jc) << c.name;
    // The right indent of 5 pt becomes the start indent, 5 * 20 = 100, and the left indent of 10
    // pt becomes the end indent, 200.
    EXPECT_EQ(style.indentLeft, 100) << c.name << ": start, the right side";
    EXPECT_EQ(style.indentRight, 200) << c.name;
    EXPECT_FALSE(style.indentFirstLine) << c.name << ": measured at the left, the end side";
  }
  // One Arabic letter after Latin text does not make the paragraph bidi, so right alignment keeps
  // its usual value of 2.
  TextObject latin = text_of({line({span("Un \u0646")})});
  latin.horizontal_alignment = AlignmentType::kRight;
  EXPECT_FALSE(styled(latin).bidi);
  EXPECT_EQ(styled(latin).jc, 2);
  TextObject tabbed = text_of({line({span("\u0646\u0642"), span("\u0627\u0637")})});
  tabbed.lines[0].spans[1].tab_count = 1;
  EXPECT_FALSE(styled(tabbed).bidi) << "tabbed lines keep the page's left-to-right layout";
}

TEST(DocxMakerParagraphStyleTest, TabStopsStayLeftOfTheClosingText) {
  // A 400 pt paragraph whose last line ends with a tab and two digits in 10 pt type with
  // 5 pt glyph boxes: each counts 10 pt, so stops are capped at 400 - 20 - 1 = 379 pt.
  nimbel::common::TextSpan digits = span("12");
  digits.tab_count = 1;
  digits.style.font_size = 10;
  // The digits need one box each, because the width kept free for the closing text is summed per
  // character.
  digits.chars.resize(2);
  digits.chars[0].box = {300, 0, 305, 10};
  digits.chars[1].box = {305, 0, 310, 10};
  TextObject text = text_of({line({span("Chapter"), digits})}, {0, 0, 400, 20});
  text.tab_stops = {100, 500};
  text.right_indent = 30;
  // The stop at 500 pt is pulled back to the cap, 379 * 20 = 7580, while the one at 100 pt lies
  // below it and stays. The cap applies only with a right indent; the next check removes the
  // indent and gets the full 10000.
  EXPECT_EQ(tab_positions(styled(text)), (std::vector<int32_t>{2000, 7580}));
  text.right_indent = 0;
  EXPECT_EQ(tab_positions(styled(text)), (std::vector<int32_t>{2000, 10000})) << "no right indent";
  // 100.02 * 20 is 2000.4, which falls on the same twip as 100 pt, so the two stops merge into
  // one.
  text.tab_stops = {100, 100.02f, 500};
  EXPECT_EQ(tab_positions(styled(text)), (std::vector<int32_t>{2000, 10000})) << "one stop per twip";
  text.suppress_tabs = true;
  EXPECT_TRUE(styled(text).tabStops.empty());
}

// The mark gets its font and size from the spans, with a chain of fallbacks for missing values.
// The cases go through this chain down to a text without spans, which ends at Times New Roman in
// 10 pt.
TEST(DocxMakerParagraphStyleTest, ParagraphMarkFollowsTheFirstSpan) {
  struct Case {
    const char* name;
    TextObject text;
    std::string font;
    double size;
  };
  nimbel::common::TextSpan unnamed = span("x");
  unnamed.style.font_family.clear();
  // The subset prefix up to the plus sign and the style suffix after the hyphen must both be
  // dropped, which leaves "SourceSans".
  unnamed.style.source_font_name = "ABCDEF+SourceSans-Semibold";
  nimbel::common::TextSpan nameless = unnamed;
  nameless.style.source_font_name.clear();
  nimbel::common::TextSpan sizeless = span("x");
  sizeless.style.font_size = 0;
  nimbel::common::TextSpan large = span("y");
  // Below the minimum on purpose: 0.5 is the largest size in its case and has to be raised to 1.
  large.style.font_size = 0.5f;
  const Case cases[] = {
      {"family and size of the first span", text_of({line({}), line({span("x")})}), "Arial", 12},
      {"family of the source name when the family is empty", text_of({line({unnamed})}), "SourceSans", 12},
      {"Times New Roman without names", text_of({line({nameless})}), "Times New Roman", 12},
      {"largest size, at least 1", text_of({line({sizeless, large})}), "Arial", 1},
      {"10 pt without sizes", text_of({line({sizeless})}), "Arial", 10},
      {"no spans", text_of({line({})}), "Times New Roman", 10},
  };
  for (const Case& c : cases) {
    const auto mark = styled(c.text).markRunStyle;
    ASSERT_TRUE(mark) << c.name;
    EXPECT_EQ(mark->ascii, c.font) << c.name;
    // The same family goes into all four font slots, so the mark does not change its font with the
    // script.
    EXPECT_EQ(mark->eastAsia, c.font) << c.name;
    EXPECT_EQ(mark->hAnsi, c.font) << c.name;
    EXPECT_EQ(mark->cs, c.font) << c.name;
    EXPECT_EQ(mark->sizePt, c.size) << c.name;
  }
}

// Fills the paragraph with a full style first, so the unset mark style and alignment at the end
// show that the reset removes properties. What remains is an exact line of 1 twip without spacing,
// which takes up almost no height.
TEST(DocxMakerParagraphStyleTest, ResetLeavesOnlyTheSpacerProperties) {
  razizov::model::Paragraph paragraph;
  DocxMaker::set_paragraph_style(paragraph, text_of({line({span("x")})}));
  DocxMaker::reset_paragraph_format(paragraph);
  EXPECT_EQ(paragraph.style.spacingBefore, 0);
  EXPECT_EQ(paragraph.style.spacingAfter, 0);
  EXPECT_EQ(paragraph.style.line, 1);
  EXPECT_EQ(paragraph.style.lineRule, "exact");
  EXPECT_FALSE(paragraph.style.markRunStyle);
  EXPECT_FALSE(paragraph.style.jc);
}

}  // namespace
}  // namespace morvent::conversion::docx::docx_maker_paragraph_style_cases
