/*
 * Checks that a text frame takes its height from its paragraphs when their line pitch is fixed,
 * and is left alone when some content has no known height.
 */
#include <gtest/gtest.h>

#include "docx/maker/text_frame_fit.h"

namespace morvent::conversion::docx {
namespace {

using razizov::model::TextFrame;

TEST(TextFrameFitTest, FixedPitchParagraphsSetTheHeight) {
  TextFrame frame;
  frame.frame = {0, 1000, 5000, 2000};
  razizov::model::Paragraph& title = frame.appendParagraph();
  title.setLineSpacingExactly(400);
  title.style.spacingBefore = 40;
  razizov::model::Paragraph& credit = frame.appendParagraph();
  credit.setLineSpacingExactly(200);
  credit.style.spacingAfter = 10;
  credit.appendLineBreak();
  // The line break gives the second paragraph two lines, so the sum is 40 + 400 + 400 + 10 = 850
  // twips.
  EXPECT_EQ(fixed_pitch_content_height_twips(frame), 40 + 400 + 2 * 200 + 10);
  fit_text_frame_height(frame);
  // The top edge stays at 1000 and the bottom moves, with 635 EMU to a twip.
  EXPECT_EQ(frame.frame.bottom, 1000 + 850 * 635);
  fit_text_frame_height(frame);
  EXPECT_EQ(frame.frame.bottom, 1000 + 850 * 635) << "a frame that fits keeps its height";
}

TEST(TextFrameFitTest, UnknownHeightsLeaveTheFrame) {
  TextFrame auto_pitch;
  auto_pitch.frame = {0, 0, 100, 100};
  // A multiple of the line height depends on the font, so it gives no fixed pitch.
  auto_pitch.appendParagraph().setLineSpacingLines(1.0);
  TextFrame with_table;
  with_table.frame = {0, 0, 100, 100};
  with_table.appendParagraph().setLineSpacingExactly(400);
  // The paragraph is measurable here, but the table is not, and that makes the whole height
  // unknown.
  with_table.appendTable(1, 1);
  for (TextFrame* frame : {&auto_pitch, &with_table}) {
    EXPECT_FALSE(fixed_pitch_content_height_twips(*frame));
    fit_text_frame_height(*frame);
    EXPECT_EQ(frame->frame.bottom, 100);
  }
}

}  // namespace
}  // namespace morvent::conversion::docx
