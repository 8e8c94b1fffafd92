#include "docx/line_fitting/docx_wrap_fitting.h"

#include <gtest/gtest.h>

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
using testing::spacing_twips;
using testing::TestParagraph;

// At 72 pt every advance is its width in points: two letters of 150.125 pt make a line of
// 300.25 pt; the next line's first word is 9 pt.
TestParagraph soft_wrap_paragraph(float source_pitch, bool line_break_after) {
  TestParagraph p;
  p.rect = {0.0f, 0.0f, 310.0f, 800.0f};
  p.core.face = advance_face({{U'a', 150.125f}, {U'b', 9.0f}});
  p.core.source = advance_face({{U'a', source_pitch}, {U'b', 9.0f}});
  p.lines = {line_of({run_of(U"aa", 0, source_pitch, 72.0f)}, line_break_after), line_of({run_of(U"b", 0, 9, 72.0f)})};
  return p;
}

TEST(DocxWrapFittingTest, SoftWrapTakesTheLeastTrackingThatPushesTheNextWordOut) {
  TestParagraph p = soft_wrap_paragraph(150.125f, false);
  DocxParagraphFit fit = p.fit();
  DocxWrapFitting(fit).preserve_soft_wrap(0);
  // Room 310 - 300.25 = 0.75 pt = 15 twips would still take the 9 pt word: 16 twips do not.
  EXPECT_EQ(p.core.distributed_twips, std::vector<int>{16});
  EXPECT_EQ(spacing_twips(p.lines[0].spans[0]), 16) << "on the first letter; the last carries none";
}

TEST(DocxWrapFittingTest, AllSweepsKeepTheWrapOfAWiderSourceLine) {
  TestParagraph p = soft_wrap_paragraph(152.5f, false);
  DocxParagraphFit fit = p.fit();
  DocxWrapFitting(fit).fit_wraps();
  EXPECT_EQ(p.core.distributed_twips, std::vector<int>{16}) << "the source is 305 pt wide: no compression";
}

TEST(DocxWrapFittingTest, LinesThatNeedNoSoftWrapTrackingKeepTheirSpacing) {
  struct Case {
    const char* name;
    TestParagraph paragraph;
    std::size_t line;
  };
  TestParagraph no_room = soft_wrap_paragraph(150.125f, false);
  no_room.rect.right = 309.0f;  // the 9 pt word no longer fits anyway
  Case cases[] = {
      {"explicit break", soft_wrap_paragraph(150.125f, true), 0},
      {"last line", soft_wrap_paragraph(150.125f, false), 1},
      {"next word already pushed out", no_room, 0},
  };
  for (Case& c : cases) {
    DocxParagraphFit fit = c.paragraph.fit();
    DocxWrapFitting(fit).preserve_soft_wrap(c.line);
    EXPECT_TRUE(c.paragraph.core.distributed_twips.empty()) << c.name;
  }
}

TEST(DocxWrapFittingTest, SubTwipSpacingBecomesWholeTwips) {
  TestParagraph p;
  TextSpan ten = run_of(U"aaaaaaaaaa", 0, 5);
  ten.style.char_spacing = 0.3f / 20.0f;
  TextSpan twenty = run_of(U"aaaaaaaaaaaaaaaaaaaa", 50, 5);
  twenty.style.char_spacing = 0.2f / 20.0f;
  TextSpan whole = run_of(U"aaaa", 0, 5);
  whole.style.char_spacing = 1.2f / 20.0f;
  p.lines = {line_of({ten, twenty}), line_of({whole, run_of(U"aa", 20, 5)})};
  DocxParagraphFit fit = p.fit();
  DocxWrapFitting fitting(fit);
  fitting.consolidate_sub_twip_spacing(0);
  fitting.consolidate_sub_twip_spacing(1);
  EXPECT_EQ(p.core.distributed_twips, std::vector<int>{7}) << "lround(3 + 4); the 1.2-twip line is left alone";
  EXPECT_EQ(spacing_twips(p.lines[0].spans[0]), 1) << "its own spacing cleared, then one twip each";
  EXPECT_EQ(p.lines[1].spans[0].style.char_spacing, 1.2f / 20.0f);
}

TEST(DocxWrapFittingTest, LineWiderThanItsSourceIsCompressed) {
  TestParagraph p;
  p.core.face = advance_face({{U'a', 5.0f}});
  p.core.source = advance_face({{U'a', 4.5f}});
  // At 72 pt ten letters 5 pt wide in Word, 4.5 pt apart in the source: 50 pt against 45 pt.
  p.lines = {line_of({run_of(U"aaaaaaaaaa", 0, 4.5f, 72.0f)}, true)};
  DocxParagraphFit fit = p.fit();
  DocxWrapFitting(fit).fit_to_target(0);
  ASSERT_FALSE(p.core.distributed_twips.empty());
  EXPECT_EQ(p.core.distributed_twips.front(), -100) << "900 - 1000 twips";
}

TEST(DocxWrapFittingTest, FitToTargetAfterTheSoftWrapSweepCountsTheExactSpacing) {
  // The soft-wrap sweep measures the line with whole twips of spacing (1 of its 1.75 per letter)
  // and leaves it alone: the next word is pushed out already. Fit to target then compresses the
  // 300.425 pt line to its 280 pt source as it does on its own.
  auto paragraph = [] {
    TestParagraph p = soft_wrap_paragraph(140.0f, false);
    p.rect.right = 309.0f;
    p.lines[0].spans[0].style.char_spacing = 1.75f / 20.0f;
    return p;
  };
  TestParagraph swept = paragraph();
  DocxParagraphFit swept_fit = swept.fit();
  DocxWrapFitting(swept_fit).fit_wraps();
  TestParagraph alone = paragraph();
  DocxParagraphFit alone_fit = alone.fit();
  DocxWrapFitting(alone_fit).fit_to_target(0);
  ASSERT_FALSE(swept.core.distributed_twips.empty());
  EXPECT_EQ(swept.core.distributed_twips.front(), -409) << "5600 - 6009 twips";
  EXPECT_EQ(alone.core.distributed_twips, std::vector<int>{-409});
}

TEST(DocxWrapFittingTest, RightIndentCountsForOneLineOnlyWhenRightAligned) {
  struct Case {
    const char* name;
    std::size_t lines;
    AlignmentType alignment;
    float right;
    int32_t twips;
  };
  const Case cases[] = {
      {"one left-aligned line", 1, AlignmentType::kLeft, 12.0f, 0},
      {"one right-aligned line", 1, AlignmentType::kRight, 12.0f, 240},
      {"one line, negative indent", 1, AlignmentType::kLeft, -3.0f, -60},
      {"two lines", 2, AlignmentType::kLeft, 12.0f, 240},
  };
  for (const Case& c : cases) {
    TestParagraph p;
    p.lines.assign(c.lines, line_of({run_of(U"a", 0, 5)}));
    p.context.alignment = c.alignment;
    p.right = c.right;
    const DocxWrapWidths widths = DocxWrapWidths::of(p.fit());
    EXPECT_EQ(widths.right, c.twips) << c.name;
    EXPECT_EQ(widths.available_twips(0), 8000 - c.twips) << c.name;
  }
}

TEST(DocxWrapFittingTest, HangingPunctuationWidensTheTarget) {
  TestParagraph p;
  p.core.face = advance_face({{U'a', 36.0f}, {U'\u3002', 72.0f}});
  p.core.hanging_decision = 1;
  p.lines = {line_of({run_of(U"aa\u3002", 0, 5)})};
  DocxRunMeasures measures(p.core);
  EXPECT_EQ(measures.hanging_punctuation_twips(p.lines[0]), 200) << "a 10 pt ideographic full stop";
  p.core.hanging_decision = 0;
  EXPECT_EQ(measures.hanging_punctuation_twips(p.lines[0]), 0);
}

}  // namespace
}  // namespace morvent::common
