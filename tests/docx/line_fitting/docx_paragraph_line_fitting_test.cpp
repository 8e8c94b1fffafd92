/*
 * Checks the paragraph-level steps around line fitting: indents for the layout context, marks at
 * line ends, and the test for fully recognised text. The seam step looks at the text on both sides
 * of each wrap and changes the earlier line in place, either by adding a mark run or by cutting
 * off its own trailing space. Such characters keep their place in the text but take no width in
 * the line.
 */
#include "docx/line_fitting/docx_paragraph_line_fitting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/line_fitting/page_line_fitting.h"
#include "line_fitting_test_support.h"

namespace morvent::common {
namespace {

using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;
using testing::line_of;
using testing::run_of;
using testing::texts;

TEST(ParagraphContextTest, IndentsComeFromTheLeftIndentAndTheTwoOffsets) {
  struct Case {
    float first, hanging, left, first_indent, continuation;
  };
  // With a left indent of 36, an offset of 18 moves the first line alone to 54, and a hanging
  // indent of 20 moves the following lines alone to 56. The negative offset of -12 puts both at 36
  // + 12 = 48.
  for (const Case& c : {Case{-12, 0, 36, 48, 48}, Case{18, 0, 36, 54, 36}, Case{0, 20, 36, 36, 56}}) {
    TextObject text;
    text.first_line_indent = c.first;
    text.hanging_indent = c.hanging;
    text.left_indent = c.left;
    const font::ParagraphContext context = PageLineFitting::with_indents({}, text);
    EXPECT_FLOAT_EQ(context.first_line_indent, c.first_indent) << c.first << "/" << c.hanging << "/" << c.left;
    EXPECT_FLOAT_EQ(context.continuation_indent, c.continuation) << c.first << "/" << c.hanging << "/" << c.left;
  }
}

// The left indent of a text laid out in a wider container (a page-wide paragraph in a frame)
// does not count in the box the text is written in: it would narrow every line.
TEST(ParagraphContextTest, TextInAFrameBoxOfItsOwnKeepsOnlyItsOffsets) {
  struct Case {
    float first, hanging, first_indent, continuation;
  };
  // The left indent is 100 in each case and must not show up: 18 stays 18 and 20 stays 20.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{18, 0, 18, 0}, Case{0, 20, 0, 20}}) {
    TextObject text;
    text.left_indent = 100.0f;
    text.first_line_indent = c.first;
    text.hanging_indent = c.hanging;
    font::ParagraphContext own_box;
    // Both flags are set: the text is in a frame, and the box it is written in belongs to that
    // frame.
    own_box.in_text_frame = own_box.in_own_frame_box = true;
    const font::ParagraphContext context = PageLineFitting::with_indents(own_box, text);
    EXPECT_FLOAT_EQ(context.first_line_indent, c.first_indent) << c.first << "/" << c.hanging;
    EXPECT_FLOAT_EQ(context.continuation_indent, c.continuation) << c.first << "/" << c.hanging;
  }
}

// The line must have at least one span, since back() on an empty vector is undefined.
const TextSpan& last_span(const TextLine& line) { return line.spans.back(); }

TEST(DocxLineSeamTest, LatinAndSlashWrapsEndInAZeroWidthSpaceAndHyphensInNothing) {
  struct Case {
    std::u32string first, second;
    bool separated;
  };
  for (const Case& c : {Case{U"word", U"next", true}, Case{U"and/", U"or", true}, Case{U"self-", U"made", false},
                        Case{U"end.", U"Next", false}}) {
    std::vector<TextLine> lines{line_of({run_of(c.first, 0.0f, 5.0f)}), line_of({run_of(c.second, 0.0f, 5.0f)})};
    append_docx_line_seams(lines);
    // A separator shows up as a second span. The message narrows each char32_t to a char, which
    // works because these texts are ASCII.
    ASSERT_EQ(lines[0].spans.size(), c.separated ? 2u : 1u) << std::string(c.first.begin(), c.first.end());
    if (!c.separated) continue;
    // The separator is then the line's trailing whitespace: it keeps no box.
    const TextSpan& mark = last_span(lines[0]);
    EXPECT_EQ(mark.chars.front().code_point, 0x200Bu);
    EXPECT_TRUE(mark.chars.front().keep);
    EXPECT_TRUE(mark.rect.is_zero());
  }
}

TEST(DocxLineSeamTest, KoreanWrapsEndInAZeroWidthSeamSpace) {
  std::vector<TextLine> lines{line_of({run_of(U"\uD55C\uAE00", 0.0f, 10.0f)}), line_of({run_of(U"\uB9D0", 0.0f, 10.0f)})};
  append_docx_line_seams(lines);
  ASSERT_EQ(lines[0].spans.size(), 2u);
  // Between Hangul syllables the mark is an ordinary space, not U+200B. It is flagged as generated
  // and as a gap mark, and its box has no width, so the line does not grow.
  const Char& seam = last_span(lines[0]).chars.front();
  EXPECT_EQ(seam.code_point, uint32_t{' '});
  EXPECT_TRUE(seam.generated && seam.gap_mark && seam.keep);
  EXPECT_FLOAT_EQ(seam.box.right - seam.box.left, 0.0f);
  EXPECT_EQ(lines[0].spans.size(), 2u) << "the separator is not cut again";

  // When the line already ends in a space, that space becomes the seam: two spans result, not
  // three, and it carries the same flags and zero width as an added one.
  std::vector<TextLine> spaced{line_of({run_of(U"\uD55C\uAE00 ", 0.0f, 10.0f)}), line_of({run_of(U"\uB9D0", 0.0f, 10.0f)})};
  append_docx_line_seams(spaced);
  ASSERT_EQ(spaced[0].spans.size(), 2u) << "the line's own space is collapsed, then cut into its own run";
  EXPECT_EQ(spaced[0].spans[0].text, "\uD55C\uAE00");
  const Char& own = spaced[0].spans[1].chars.front();
  EXPECT_TRUE(own.generated && own.gap_mark && own.keep);
  EXPECT_FLOAT_EQ(own.box.right, own.box.left);
}

TEST(DocxLineSeamTest, ATrailingSpaceIsCutIntoAnEmptyBoxRun) {
  std::vector<TextLine> lines{line_of({run_of(U"end. ", 0.0f, 5.0f)}, true), line_of({run_of(U"Next", 0.0f, 5.0f)})};
  append_docx_line_seams(lines);
  EXPECT_EQ(texts(lines[0]), (std::vector<std::string>{"end.", " "}));
  const TextSpan& space = last_span(lines[0]);
  EXPECT_TRUE(space.rect.is_zero());
  EXPECT_TRUE(space.chars.front().box.is_zero());
  EXPECT_TRUE(space.chars.front().keep);
  // The five characters took 25 pt at 5 pt each; without the space the line's box ends after four,
  // at 20 pt.
  EXPECT_FLOAT_EQ(lines[0].rect.right, 20.0f) << "the line box is the text's";
}

TEST(DocxAllOcrTest, AParagraphWithALineWithoutSpansIsNotAllOcr) {
  TextSpan recognised = run_of(U"ocr", 0.0f, 5.0f);
  recognised.is_ocr = true;
  // The blank run is not marked as recognised, yet it does not count against the paragraph; the
  // visible "pdf" run below does.
  EXPECT_TRUE(is_all_ocr_paragraph({line_of({recognised}), line_of({recognised, run_of(U" ", 20.0f, 2.0f)})}));
  EXPECT_FALSE(is_all_ocr_paragraph({line_of({recognised}), TextLine{}}));
  EXPECT_FALSE(is_all_ocr_paragraph({line_of({recognised, run_of(U"pdf", 20.0f, 5.0f)})}));
}

}  // namespace
}  // namespace morvent::common
