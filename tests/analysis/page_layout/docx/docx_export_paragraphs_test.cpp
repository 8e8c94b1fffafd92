/*
 * Checks the helpers that build new paragraphs or lines for DOCX export out of separate pieces: a
 * line number with its body, an inferred number, a label with its text, and a prefix with a list
 * item. Each test makes the pieces with the flow builders, calls one static PageLayout function
 * and inspects the returned value. The pieces that share a line become separate runs of it, and
 * tab counts and stops carry the distance between number or label and text.
 */
#include <gtest/gtest.h>

#include "analysis/page_layout/docx/docx_flow_builders.h"
#include "analysis/page_layout/page_layout.h"

namespace morvent::core::docx_export_paragraphs_cases {
namespace {

using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using testing::docx_flow::line_of;
using testing::docx_flow::paragraph;
using testing::docx_flow::run_at;
using testing::docx_flow::text_object;

TEST(DocxExportParagraphsTest, LineNumberParagraphDropsTheBodysOwnNumber) {
  struct Case {
    const char* name;
    TextLine body;
  };
  // Both cases must come out as the same two runs, "12" and "Whereas", with one tab between them.
  // In the first the two spaces after the number go with it; in the second the tab that is already
  // there must not be doubled.
  const Case cases[] = {
      {"number opens the body's run", line_of({run_at("12  Whereas", 80, 100, 10)})},
      // The number and the text in runs of their own, a tab between: the emptied run goes, or
      // the tab would lead an empty run and the text follow without it.
      {"number in a run of its own", [] {
         TextLine line = line_of({run_at("12", 60, 100, 10), run_at("Whereas", 80, 100, 10)});
         line.spans[1].tab_count = 1;
         return line;
       }()},
  };
  const TextLine number = line_of({run_at("12", 40, 100, 10)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TextObject source = paragraph({c.body}, TextLineSpacingType::kExact, 14);
    // With the margin at 36, the number column starting at 40 gives a left indent of 40 - 36 = 4.
    // The body starts at 80, and 80 - 36 = 44 is the tab stop passed in.
    const TextObject result =
        PageLayout::materialize_docx_line_number_paragraph(source, c.body, &number, {40, 90, 60, 200}, 36, 44, false, true);
    ASSERT_EQ(result.lines.size(), 1u);
    const auto& spans = result.lines.front().spans;
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].text, "12");
    EXPECT_EQ(spans[1].text, "Whereas");
    EXPECT_EQ(spans[1].tab_count, 1);
    EXPECT_FLOAT_EQ(result.left_indent, 4.0f);  // the number column's left, 4 pt inside the margin
    EXPECT_EQ(result.tab_stops, (std::set<float>{44}));
  }
}

TEST(DocxExportParagraphsTest, InferredNumberIsTheTemplatesFirstSpanSayingTheNumber) {
  // The spans "x" and "y" must not survive, as only the first one serves as the pattern for the
  // number.
  const TextLine template_line = line_of({run_at("1", 40, 100, 10), run_at("x", 50, 100, 10), run_at("y", 60, 100, 10)});
  // Its baseline is 200 pt below the template's, which is the shift expected of boxes and
  // characters further down. Its x of 80 is not taken over.
  const TextLine geometry = line_of({run_at("body", 80, 300, 10)});
  const TextLine number = PageLayout::materialize_docx_inferred_line_number(template_line, geometry, 17);
  ASSERT_EQ(number.spans.size(), 1u);
  EXPECT_EQ(number.spans.front().text, "17");
  EXPECT_EQ(number.spans.front().tab_count, 0);
  EXPECT_EQ(number.rect.top, geometry.rect.top);
  // The characters say what the text says, one per digit on the geometry line: the template's
  // one character, then the next digit one character width to its right.
  const auto& span = number.spans.front();
  ASSERT_EQ(span.chars.size(), 2u);
  EXPECT_EQ(span.char_count, 2);
  EXPECT_EQ(span.chars[0].code_point, static_cast<uint32_t>('1'));
  EXPECT_EQ(span.chars[1].code_point, static_cast<uint32_t>('7'));
  EXPECT_FLOAT_EQ(span.chars[0].box.top - template_line.spans[0].chars[0].box.top, 200.0f);
  // The template's digit is 5 pt wide, from 40 to 45, so the "7" spans 45 to 50 and the run's box
  // has to grow to at least 50 to cover it.
  EXPECT_FLOAT_EQ(span.chars[1].box.left - span.chars[0].box.left, span.chars[0].box.width());
  EXPECT_FLOAT_EQ(span.rect.top, template_line.spans[0].rect.top + 200.0f);
  EXPECT_GE(span.rect.right, span.chars[1].box.right);

  // A run without characters keeps none, and its count follows the text.
  TextLine bare = template_line;
  bare.spans[0].chars.clear();
  const TextLine wide = PageLayout::materialize_docx_inferred_line_number(bare, geometry, 1234);
  EXPECT_EQ(wide.spans.front().text, "1234");
  EXPECT_TRUE(wide.spans.front().chars.empty());
  EXPECT_EQ(wide.spans.front().char_count, 4);
}

TEST(DocxExportParagraphsTest, HangingPairPutsTheLabelBeforeItsTextAfterATab) {
  // The label sits on the margin at 72 and the text 18 pt further in at 90, hence the hanging
  // indent and the tab stop of 18.
  const PageObject label = text_object(paragraph({line_of({run_at("(a)", 72, 100, 10)})}, TextLineSpacingType::kExact, 12));
  const PageObject body = text_object(
      paragraph({line_of({run_at("First", 90, 100, 10)}), line_of({run_at("Second", 90, 112, 10)})}, TextLineSpacingType::kExact, 12));
  const auto result = PageLayout::materialize_docx_hanging_pair(label, body, 72, 18, 18);
  ASSERT_TRUE(result);
  // The left indent is that of the label, which stands on the margin; the distance to the text is
  // held by the hanging indent alone, and the first line indent stays 0.
  EXPECT_FLOAT_EQ(result->left_indent, 0.0f);
  EXPECT_FLOAT_EQ(result->hanging_indent, 18.0f);
  EXPECT_FLOAT_EQ(result->first_line_indent, 0.0f);
  EXPECT_EQ(result->tab_stops, (std::set<float>{18}));
  ASSERT_EQ(result->lines.front().spans.size(), 2u);
  EXPECT_EQ(result->lines.front().spans[1].tab_count, 1);
  // The label joins the first body line rather than getting one of its own, so the count stays at
  // two.
  EXPECT_EQ(result->lines.size(), 2u);
  // A figure has no text to use as a label, so no pair is made and the result is empty.
  const PageObject image(nimbel::common::ObjectType::kFigure, {72, 100, 80, 110}, 1.0f, 1);
  EXPECT_FALSE(PageLayout::materialize_docx_hanging_pair(image, body, 72, 18, 18));
}

// The prefix and the item share a baseline, so they merge into one line with the prefix run first.
TEST(DocxExportParagraphsTest, PrefixedListBodyLeadsWithThePrefixLine) {
  const TextObject body = paragraph({line_of({run_at("item", 110, 100, 10)})}, TextLineSpacingType::kExact, 12);
  const TextObject prefix = paragraph({line_of({run_at("First", 72, 100, 10)})}, TextLineSpacingType::kExact, 12);
  const TextObject result = PageLayout::materialize_docx_prefixed_list_body(body, prefix);
  ASSERT_EQ(result.lines.front().spans.size(), 2u);
  EXPECT_EQ(result.lines.front().spans.front().text, "First");
  // The box has to widen from the item's 110 to the prefix's 72, or it would no longer enclose its
  // own first run.
  EXPECT_FLOAT_EQ(result.rect.left, 72.0f);
}

}  // namespace
}  // namespace morvent::core::docx_export_paragraphs_cases
