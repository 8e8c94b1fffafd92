/*
 * Checks how far the right indent shrinks to give a paragraph's widest line enough room. The cases
 * start from wide_paragraph, change what they are about and go through expanded_right, which runs
 * the expansion and reads the indent back. The expected value is the available width less the
 * widest line and 1 pt of slack. It stays at the original 60 pt where the room already suffices,
 * where a wrap would change, or where the paragraph is of an excluded kind.
 */
#include "docx/line_fitting/docx_right_space_expansion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_fitting_test_support.h"

namespace morvent::common {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::advance_face;
using testing::line_of;
using testing::run_of;
using testing::TestParagraph;

// `count` letters 10 pt wide in Word at 10 pt.
TextSpan letters(std::size_t count, float x = 0.0f) { return run_of(std::u32string(count, U'a'), x, 10); }

// A left-aligned paragraph in 400 pt with a right indent of 60 pt.
TestParagraph wide_paragraph(std::vector<TextLine> lines) {
  TestParagraph p;
  // An advance becomes points as advance * size / 72: at 10 pt, 72 gives 10 pt for 'a' and 'b',
  // and 36 gives 5 pt for 'c' and the space.
  p.core.face = advance_face({{U'a', 72.0f}, {U'b', 72.0f}, {U'c', 36.0f}, {U' ', 36.0f}});
  p.context.alignment = AlignmentType::kLeft;
  p.context.available_width = 400.0f;
  // Leaves 400 - 60 = 340 pt of room, the threshold the line widths below are chosen around.
  p.right = 60.0f;
  p.lines = std::move(lines);
  return p;
}

// The paragraph comes in by value, so a case can be reused after the call. The fit writes through
// to this copy, which is why the result is read from p and not from the fit.
float expanded_right(TestParagraph p) {
  DocxParagraphFit fit = p.fit();
  DocxParagraphRunWidths run_widths(fit.lines.size());
  expand_right_space_for_wide_lines(fit, run_widths);
  return p.right;
}

// The room becomes the widest line and 1 pt of slack, so a word processor's rounding cannot wrap it.
TEST(DocxRightSpaceExpansionTest, WidestLineGetsRoomUnlessAWrapWouldTakeInTheNextWord) {
  // Second lines of 350 pt: a first word of 20 pt ("bb") or 5 pt ("c"), a 5 pt space, letters.
  const TextLine after_wide_word = line_of(
      {run_of(U"bb", 0, 10), run_of(U" ", 20, 5), run_of(std::u32string(32, U'a') + U"c", 25, 10)}, true);
  const TextLine after_narrow_word = line_of({run_of(U"c", 0, 5), run_of(U" ", 5, 5), letters(34, 10)}, true);
  struct Case {
    const char* name;
    std::vector<TextLine> lines;
    float right;
  };
  // With 350 pt as the widest line the indent becomes 400 - 351 = 49. A wrapped 340 pt line
  // followed by a 20 pt word still cannot take that word in at 351 pt. A 5 pt word and its space
  // would end at exactly 350 pt and move up, so the indent stays at 60. A widest line of 340 pt
  // needs 341, hence 59.
  const Case cases[] = {
      {"explicit break, widest line 350 pt", {line_of({letters(35)}, true), line_of({letters(10)}, true)}, 49.0f},
      {"wrapped 340 pt line before a 20 pt word", {line_of({letters(34)}), after_wide_word}, 49.0f},
      {"wrapped 340 pt line before a 5 pt word", {line_of({letters(34)}), after_narrow_word}, 60.0f},
      {"widest line fills the room", {line_of({letters(34)}, true), line_of({letters(10)}, true)}, 59.0f},
      {"widest line leaves room", {line_of({letters(33)}, true), line_of({letters(10)}, true)}, 60.0f},
  };
  for (const Case& c : cases) EXPECT_EQ(expanded_right(wide_paragraph(c.lines)), c.right) << c.name;
}

TEST(DocxRightSpaceExpansionTest, AJustifiedParagraphGetsRoomForItsWidestLine) {
  TestParagraph p = wide_paragraph({line_of({letters(35)}, true), line_of({letters(10)}, true)});
  p.context.alignment = AlignmentType::kJustify;
  EXPECT_EQ(expanded_right(p), 49.0f);
}

TEST(DocxRightSpaceExpansionTest, ParagraphsOutsideTheFlowAreNeverChanged) {
  const std::vector<TextLine> lines = {line_of({letters(35)}, true), line_of({letters(10)}, true)};
  struct Case {
    const char* name;
    TestParagraph paragraph;
  };
  // These lines give 49 in a plain left-aligned paragraph, so a result of 60 shows that the one
  // property changed in the case stopped the expansion.
  std::vector<Case> cases;
  for (AlignmentType alignment : {AlignmentType::kCenter, AlignmentType::kRight}) {
    cases.push_back({"centred or right-aligned", wide_paragraph(lines)});
    cases.back().paragraph.context.alignment = alignment;
  }
  cases.push_back({"one line", wide_paragraph({lines.front()})});
  cases.push_back({"list marker", wide_paragraph(lines)});
  cases.back().paragraph.context.is_list_marker = true;
  cases.push_back({"text frame", wide_paragraph(lines)});
  cases.back().paragraph.context.in_text_frame = true;
  cases.push_back({"header or footer", wide_paragraph(lines)});
  cases.back().paragraph.context.in_header_footer = true;
  cases.push_back({"unmeasurable runs", wide_paragraph(lines)});
  cases.back().paragraph.core.face = {};
  for (Case& c : cases) EXPECT_EQ(expanded_right(c.paragraph), 60.0f) << c.name;
}

TEST(DocxRightSpaceExpansionTest, RunAtATabStartsAtItsSourceBox) {
  TextSpan tabbed = letters(1, 100);
  tabbed.tab_count = 1;
  TestParagraph p = wide_paragraph({line_of({letters(1), tabbed}, true), line_of({letters(1)}, true)});
  p.right = 300.0f;  // room 100 pt; without its tab the line would be 20 pt
  EXPECT_EQ(expanded_right(p), 289.0f) << "the line reaches 110 pt, and 1 pt of slack";
}

TEST(DocxRightSpaceExpansionTest, RightIndentNeverEndsNegative) {
  // 41 letters take 410 pt, and 400 - 411 would be -11. The result is held at zero, even though
  // the indent was already negative before the call.
  TestParagraph p = wide_paragraph({line_of({letters(41)}, true), line_of({letters(1)}, true)});
  p.right = -5.0f;
  EXPECT_EQ(expanded_right(p), 0.0f);
}

}  // namespace
}  // namespace morvent::common
