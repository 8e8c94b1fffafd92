/*
 * Checks how the right space of a recognised paragraph shrinks so that its lines keep the width
 * they need. Both tests take the same two lines and column, derive the wrap with
 * ocr_paragraph_wrap and pass it on with a right space of 50, which the tested function rewrites
 * through its pointer or leaves alone.
 */
#include "docx/line_fitting/ocr_paragraph_right_space.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvent::common {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Rect;
using nimbel::common::TextLine;

// Two recognised lines in the column 72..300: the first wraps softly at 272, the last ends at 200.
std::vector<TextLine> wrapped_lines() {
  std::vector<TextLine> lines(2);
  lines[0].rect = {72, 100, 272, 110};
  lines[1].rect = {72, 112, 200, 122};
  return lines;
}

constexpr Rect kColumn{72, 90, 300, 130};

// The soft wrap reaches 272 in a column ending at 300, so the right space drops from 50 to 300 -
// 272 = 28.
TEST(OcrParagraphRightSpaceTest, FlowRightSpaceReachesTheWrapEdge) {
  const std::vector<TextLine> lines = wrapped_lines();
  const OcrParagraphWrap wrap = ocr_paragraph_wrap(lines, kColumn);
  EXPECT_TRUE(wrap.wrapped);
  EXPECT_FLOAT_EQ(wrap.edge, 272);
  float right = 50;
  apply_ocr_flow_right_space(lines, kColumn, nullptr, &right, wrap);
  EXPECT_FLOAT_EQ(right, 28);
  std::vector<TextLine> broken = lines;
  // A flagged line end is a real break, so the paragraph has no soft wrap and nothing to widen
  // for.
  broken[0].line_end_flag = 1;
  right = 50;
  apply_ocr_flow_right_space(broken, kColumn, nullptr, &right, ocr_paragraph_wrap(broken, kColumn));
  EXPECT_FLOAT_EQ(right, 50) << "no soft wrap";
}

TEST(OcrParagraphRightSpaceTest, TheWidestLineSetsTheRightSpace) {
  struct Case {
    const char* name;
    AlignmentType alignment;
    bool in_text_frame;
    float right;
  };
  const Case cases[] = {
      {"left: the last line's Word width and allowance, 215 + 10", AlignmentType::kLeft, false, 3},
      {"centred: the line boxes", AlignmentType::kCenter, false, 28},
      {"in a text frame: unchanged", AlignmentType::kLeft, true, 50},
  };
  const std::vector<TextLine> lines = wrapped_lines();
  const OcrParagraphWrap wrap = ocr_paragraph_wrap(lines, kColumn);
  for (const Case& c : cases) {
    font::ParagraphContext context;
    // The column's width, 300 - 72: left-aligned text leaves 228 - 225 = 3, centred text 228 - 200
    // = 28.
    context.available_width = 228;
    context.alignment = c.alignment;
    context.in_text_frame = c.in_text_frame;
    float right = 50;
    expand_ocr_paragraph_right_space(lines, context, nullptr, &right, wrap, 50, {{210, 215}, {10, 10}});
    EXPECT_FLOAT_EQ(right, c.right) << c.name;
  }
}

}  // namespace
}  // namespace morvent::common
