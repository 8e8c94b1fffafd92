/*
 * Checks how measured paragraph geometry ends up as alignment, indents and line spacing on a
 * TextObject. The helpers build paragraphs from lines with chosen left edges or centres; the
 * PageLayout calls write into the object passed by pointer, and the tests then read its fields.
 * Several rules depend on the output format, so the cases pair a ConvertType with the geometry.
 */
#include <gtest/gtest.h>

#include <vector>

#include "analysis/page_layout/page_layout.h"
#include "analysis/paragraphs/paragraph_builders.h"

namespace morvent::core::paragraph_layout_evidence {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::ConvertType;
using nimbel::common::Rect;
using nimbel::common::TextObject;

const Rect kContainer{50, 0, 550, 800};

// Lines 12 pt apart starting at the given lefts, each 100 pt wide.
TextObject lines_at(const std::vector<float>& lefts) {
  std::vector<nimbel::common::TextLine> lines;
  for (std::size_t i = 0; i < lefts.size(); ++i) {
    lines.push_back(testing::line_of({testing::text_span(U"abcdefghij", lefts[i], 12.0f * i, 10, 10)}));
  }
  return testing::paragraph_of(lines);
}

// The indents default to values other than zero, so a case that expects 0 shows a real reset. A
// short brace list such as {kCenter} overrides the leading fields and keeps the rest.
struct Evidence {
  AlignmentType horizontal = AlignmentType::kLeft;
  float first_indent = 3;
  float second_indent = 4;
  bool ocr = false;
};

// Fixes what the cases do not vary: 7 and 8 are the measured left and right indents, 60 and 140
// the text edges passed in. A line from lines_at({60}) really ends at 160.
void apply(TextObject& text, ConvertType type, const Evidence& e) {
  PageLayout::apply_paragraph_layout_evidence(kContainer, type, e.horizontal, AlignmentType::kTop, 7, 8,
                                              e.first_indent, e.second_indent, 60, 140, false, e.ocr, &text);
}

TEST(ParagraphLayoutEvidenceTest, StoresTheMeasuredLayout) {
  TextObject text = lines_at({60});
  // Set before the call to show that storing the layout does not clear it.
  text.fills_container = true;
  apply(text, ConvertType::kHtml, {});
  EXPECT_EQ(text.horizontal_alignment, AlignmentType::kLeft);
  EXPECT_EQ(text.vertical_alignment, AlignmentType::kTop);
  EXPECT_EQ(text.left_indent, 7);
  EXPECT_EQ(text.right_indent, 8);
  EXPECT_EQ(text.first_line_indent, 3);
  EXPECT_EQ(text.hanging_indent, 4);
  EXPECT_TRUE(text.fills_container);
}

TEST(ParagraphLayoutEvidenceTest, DocxSpacesComeFromTheGlyphExtent) {
  const struct Case {
    const char* name;
    Rect container;
    float left;
    float right;
  } cases[] = {
      {"valid container", kContainer, 10, 550 - 160},  // text right 160 lies beyond the edge 140
      {"invalid container", Rect{}, 7, 8},
  };
  for (const Case& c : cases) {
    TextObject text = lines_at({60});
    PageLayout::apply_paragraph_layout_evidence(c.container, ConvertType::kDocx, AlignmentType::kLeft,
                                                AlignmentType::kTop, 7, 8, 0, 0, 60, 140, false, false, &text);
    EXPECT_EQ(text.left_indent, c.left) << c.name;
    EXPECT_EQ(text.right_indent, c.right) << c.name;
  }
}

TEST(ParagraphLayoutEvidenceTest, AlignmentDecidesTheIndents) {
  const struct Case {
    const char* name;
    std::vector<float> lefts;
    ConvertType type;
    Evidence evidence;
    AlignmentType alignment;
    float first;
    float hanging;
    float left_space;
  } cases[] = {
      {"undetermined, first line indented", {80, 60, 60}, ConvertType::kHtml,
       {AlignmentType::kUndetermined, 0, 0}, AlignmentType::kLeft, 20, 0, 7},
      {"undetermined, hanging", {60, 80, 80}, ConvertType::kHtml,
       {AlignmentType::kUndetermined, 0, 0}, AlignmentType::kLeft, 0, 20, 7},
      {"centred", {60, 60}, ConvertType::kHtml, {AlignmentType::kCenter}, AlignmentType::kCenter, 0, 0, 7},
      {"right", {60, 60}, ConvertType::kHtml, {AlignmentType::kRight}, AlignmentType::kRight, 0, 0, 7},
      {"DOCX centred OCR line", {60}, ConvertType::kDocx, {AlignmentType::kCenter, 3, 4, true},
       AlignmentType::kCenter, 0, 0, 0},
      {"DOCX centred native line", {60}, ConvertType::kDocx, {AlignmentType::kCenter, 3, 4, false},
       AlignmentType::kCenter, 0, 0, 10},
  };
  for (const Case& c : cases) {
    TextObject text = lines_at(c.lefts);
    // For undetermined text the lines decide: lefts 80, 60, 60 give a first-line indent of 20, and
    // 60, 80, 80 a hanging indent of 20. Centred and right-aligned text drops both indents. The
    // left indent stays 7 for HTML; a centred DOCX line gets 60 - 50 = 10, or 0 when it comes from
    // OCR.
    apply(text, c.type, c.evidence);
    EXPECT_EQ(text.horizontal_alignment, c.alignment) << c.name;
    EXPECT_EQ(text.first_line_indent, c.first) << c.name;
    EXPECT_EQ(text.hanging_indent, c.hanging) << c.name;
    EXPECT_EQ(text.left_indent, c.left_space) << c.name;
  }
  // A null text must be accepted without being read or written.
  PageLayout::apply_paragraph_layout_evidence(kContainer, ConvertType::kDocx, AlignmentType::kLeft,
                                              AlignmentType::kTop, 0, 0, 0, 0, 0, 0, false, false, nullptr);
}

// Lines whose centres lie at the given heights, 10 pt high, with the metric line height m.
TextObject spaced_lines(const std::vector<float>& centres, float m) {
  std::vector<nimbel::common::TextLine> lines;
  for (float y : centres) {
    // Half the 10 pt height is taken off, so that the line's centre falls on y.
    auto span = testing::text_span(U"abc", 0, y - 5, 10, 5);
    span.style.line_height = m;
    lines.push_back(testing::line_of({span}));
  }
  return testing::paragraph_of(lines);
}

TEST(ParagraphLineSpacingTest, AdvanceAsAMultipleOfTheSingleLineHeight) {
  using nimbel::common::TextLineSpacingType;
  const struct Case {
    const char* name;
    std::vector<float> centres;
    float m;
    ConvertType type;
    TextLineSpacingType rule;
    float spacing;
  } cases[] = {
      {"14 pt over 12 pt", {100, 114, 128}, 12, ConvertType::kHtml, TextLineSpacingType::kMultiple, 1.17f},
      {"never a plain 1.00", {100, 112, 124}, 12, ConvertType::kText, TextLineSpacingType::kMultiple, 1.02f},
      {"no line height: exact points", {100, 114, 128}, 0, ConvertType::kHtml, TextLineSpacingType::kExact, 14},
      {"DOCX is left alone", {100, 114, 128}, 12, ConvertType::kDocx, TextLineSpacingType::kExact, 0},
      {"one line is left alone", {100}, 12, ConvertType::kHtml, TextLineSpacingType::kExact, 0},
  };
  // The multiple is the advance between centres over the line height, rounded to two decimals: 14
  // / 12 gives 1.17. An advance of 12 over 12 would be 1.00 and is stored as 1.02. With a height
  // of 0 there is nothing to divide by, so the 14 pt are kept as an exact value.
  for (const Case& c : cases) {
    TextObject text = spaced_lines(c.centres, c.m);
    PageLayout::resolve_paragraph_line_spacing(&text, c.type);
    EXPECT_EQ(text.line_spacing_type, c.rule) << c.name;
    EXPECT_FLOAT_EQ(text.line_spacing, c.spacing) << c.name;
  }
}

}  // namespace
}  // namespace morvent::core::paragraph_layout_evidence
