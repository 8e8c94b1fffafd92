/*
 * Converts a page with check-mark glyphs and a stamp to DOCX and looks in word/document.xml for
 * the place the picture took. A wp:inline drawing sits in the line like a character, while a
 * wp:anchor drawing floats on the page. One mark under the stamp gives the first, two marks the
 * second.
 */
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "../../api/scratch_folder.h"
#include "../docx_conversion_support.h"
#include "fixtures/check_mark_fixtures.h"
#include "pdf/reader_test_support.h"

namespace {

// In the test font set no face has the check mark's code point: it keeps its own font.
class AnnotationSymbolConversionInTestFontsTest : public morvent::base::testing::ReaderInTestFontsTest {
 protected:
  // The body of the document converted from the check-mark page, annotations drawn.
  void convert(bool two_marks, pugi::xml_document& xml) {
    CConvertOptions options = morvent::testing::host_docx_options();
    options.extract_images = true;
    options.extract_annotations = true;
    const auto parts = morvent::testing::convert_to_docx(morvent::fixtures::check_mark_answer_pdf(two_marks),
                                                         scratch_.file("answer.docx"), options);
    morvent::testing::parse_part(parts, "word/document.xml", xml);
  }

  morvent::testing::ScratchFolder scratch_;
};

TEST_F(AnnotationSymbolConversionInTestFontsTest, ACheckMarkStampOverItsGlyphRidesInTheLineBeforeYes) {
  pugi::xml_document xml;
  // A fatal failure inside a helper leaves only that helper; this macro stops the test before it
  // queries an empty document.
  ASSERT_NO_FATAL_FAILURE(convert(false, xml));
  EXPECT_FALSE(xml.select_node("//wp:anchor")) << "the stamp leaves the page's pictures";
  // Finds the paragraph by its inline drawing, so a picture that stayed anchored gives a null node
  // and the assertion below fails.
  const pugi::xml_node paragraph = xml.select_node("//w:p[w:r/w:drawing/wp:inline]").node();
  ASSERT_TRUE(paragraph);
  const pugi::xml_node picture_run = paragraph.select_node("w:r[w:drawing]").node();
  // The next run in the same paragraph must hold the label, with the space that stood between mark
  // and word.
  const pugi::xml_node text_run = picture_run.next_sibling("w:r");
  EXPECT_STREQ(text_run.child_value("w:t"), " Yes");
  EXPECT_EQ(std::string(paragraph.text().get()).find("\xEF\x83\xBC"), std::string::npos)
      << "the glyph the stamp covered is gone";
}

// The stamp covers just one of two adjacent marks, so there is no unique placeholder for it to
// replace.
TEST_F(AnnotationSymbolConversionInTestFontsTest, AStampOverOneOfTwoMarksStaysAPicture) {
  pugi::xml_document xml;
  ASSERT_NO_FATAL_FAILURE(convert(true, xml));
  EXPECT_FALSE(xml.select_node("//wp:inline"));
  EXPECT_TRUE(xml.select_node("//wp:anchor"));
  // The three bytes are U+F0FC in UTF-8. The exact comparison below wants both marks in this one
  // text element and nothing else.
  const pugi::xml_node marks = xml.select_node("//w:t[contains(., '\xEF\x83\xBC')]").node();
  ASSERT_TRUE(marks);
  EXPECT_EQ(std::string(marks.child_value()), "\xEF\x83\xBC\xEF\x83\xBC") << "both glyphs stay text";
}

}  // namespace
