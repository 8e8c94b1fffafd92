/*
 * Checks how FreeText annotations become text in the page model. The table test calls
 * apply_freetext_style directly to see how the default appearance string and the rich text
 * together set colour and font. The reader tests build a PDF, load it, run get_page_freetext and
 * inspect the floating block it adds to page.fat_objects. In that block each accepted annotation
 * is one paragraph member with a single line and a single span.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/annotation_fixtures.h"
#include "fixtures/font_fixtures.h"
#include "model/page.h"
#include "pdf/annotations/freetext_style.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::base::freetext {
namespace {

using fixtures::AnnotatedPdf;
using fixtures::ref;
using nimbel::common::Color;
using nimbel::common::Style;
using testing::ReaderTest;

TEST(FreeTextStyle, DefaultAppearanceAndRichTextSetColourAndFont) {
  struct Case {
    const char* name;
    const char* da;
    const char* rc;
    Color color;
    const char* family;  // empty: the style is left as it was
  };
  // Colour fractions are cut, so 0.5 gives 127. The short "#0F" is read as the number 15 and lands
  // in blue. An unclosed span makes the rich text unusable and the default appearance colour
  // stands. Without a Tf operator nothing is applied, not even a valid rich text colour.
  const Case cases[] = {
      {"rg colour, Tf size not used", "0 0 1 rg /Helv 9 Tf", "", {0, 0, 255, 255}, "Helv"},
      {"grey", "/Cour 10 Tf 0.5 g", "", {127, 127, 127, 255}, "Cour"},
      {"cmyk", "1 0 0 0 k /Helv 10 Tf", "", {0, 255, 255, 255}, "Helv"},
      {"no colour operator", "/TiRo 0 Tf", "", {0, 0, 0, 255}, "TiRo"},
      {"out-of-range rg clamped", "2 -1 0.5 rg /Helv 12 Tf", "", {255, 0, 127, 255}, "Helv"},
      {"rich text colour wins",
       "0 0 1 rg /Helv 9 Tf",
       "<body><p><span style=\"font-size:9pt;color:#FF0000\">x</span></p></body>",
       {255, 0, 0, 255},
       "Helv"},
      {"short rich text colour",
       "/Helv 9 Tf",
       "<span style=\"color:#0F\"/>",
       {0, 0, 15, 255},
       "Helv"},
      {"malformed rich text",
       "0 1 0 rg /Helv 9 Tf",
       "<span style=\"color:#FF0000\">",
       {0, 255, 0, 255},
       "Helv"},
      {"rich text without colour",
       "0 1 0 rg /Helv 9 Tf",
       "<span style=\"font-size:9pt\"/>",
       {0, 255, 0, 255},
       "Helv"},
      {"no Tf", "0 0 1 rg", "<span style=\"color:#FF0000\"/>", {1, 2, 3, 4}, ""},
      {"empty", "", "", {1, 2, 3, 4}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Style style;
    // Start values that no applied row expects, so a style left untouched can be told from one set
    // to a default such as black.
    style.color = {1, 2, 3, 4};
    style.font_size = 30.0f;
    apply_freetext_style(c.da, c.rc, style);
    EXPECT_EQ(style.color, c.color);
    EXPECT_EQ(style.font_family, c.family);
    EXPECT_EQ(style.source_font_name, c.family);
    EXPECT_EQ(style.matched_font_name, c.family);
    // The size becomes 12 whenever a font is set, whatever the Tf operand says; the rows use 9,
    // 10, 12 and 0.
    EXPECT_FLOAT_EQ(style.font_size, std::string(c.family).empty() ? 30.0f : 12.0f);
  }
}

nimbel::common::Page freetext_page(AnnotatedPdf& doc) {
  const fixtures::TempFolder folder;
  const std::string path = folder.file("freetext.pdf");
  EXPECT_TRUE(doc.save(path));
  EXPECT_EQ(PDFManager::load_document(path, ""), kReaderSuccess);
  EXPECT_NE(PDFManager::load_page(0), nullptr);
  nimbel::common::Page page;
  nimbel::common::Document document;
  // The text and annotation steps are not run, so any block on the page comes from this call.
  PDFManager::get_page_freetext(page, document);
  return page;
}

int freetext(AnnotatedPdf& doc, const std::string& rect, const std::string& entries) {
  return doc.pdf.add("<< /Type /Annot /Subtype /FreeText /Rect [" + rect + "] " + entries + " >>");
}

// An appearance stream of a 100 x 20 box.
int appearance(AnnotatedPdf& doc, const std::string& content) {
  // The stream names its own font resource, F1, because the content drawn by the tests selects it
  // with Tf.
  return doc.pdf.add_stream(content,
                            "/Type /XObject /Subtype /Form /BBox [0 0 100 20] "
                            "/Resources << /Font << /F1 3 0 R >> >>");
}

TEST_F(ReaderTest, FreeTextAnnotationsBecomeOneFloatingBlock) {
  AnnotatedPdf doc(1);
  const std::string text_only = ref(appearance(doc, "BT /F1 9 Tf 2 5 Td (Hello) Tj ET"));
  const std::string boxed = ref(appearance(doc, "0 0 1 rg 0 0 100 20 re f BT (x) Tj ET"));
  // Of the five annotations, the first and the last should survive. The second has empty contents,
  // the third paints a filled rectangle behind its text, and the fourth is a Text note.
  doc.page(0, "",
           {freetext(doc, "100 680 200 700",
                     "/Contents (Hello) /DA (0 0 1 rg /Helv 9 Tf) /AP << /N " + text_only + " >>"),
            freetext(doc, "100 600 200 620", "/Contents () /DA (/Helv 9 Tf)"),
            freetext(doc, "100 500 200 520", "/Contents (Boxed) /AP << /N " + boxed + " >>"),
            doc.pdf.add("<< /Type /Annot /Subtype /Text /Rect [0 0 9 9] /Contents (Note) >>"),
            freetext(doc, "300 400 350 440", "/Contents (a\rb)")});
  const nimbel::common::Page page = freetext_page(doc);
  // The count covers annotations of any subtype, including those that yield no text, and has to be
  // read before close_page resets it.
  EXPECT_EQ(PDFManager::get_annotation_count(), 5) << "counted when the page loaded";
  PDFManager::close_page();
  EXPECT_EQ(PDFManager::get_annotation_count(), 0);

  ASSERT_EQ(page.fat_objects.size(), 1u);
  // Read after close_page, so the block must not depend on the page still being open.
  const nimbel::common::FatObject& block = page.fat_objects[0];
  ASSERT_EQ(block.members.size(), 2u) << "empty contents, painted boxes and other subtypes "
                                         "are left out";
  // The block's box is the union of its members: 100..200 by 92..112 and 300..350 by 352..392 give
  // 100, 92, 350, 392.
  EXPECT_EQ(block.rect.left, 100.0f);
  EXPECT_EQ(block.rect.top, 92.0f);
  EXPECT_EQ(block.rect.right, 350.0f);
  EXPECT_EQ(block.rect.bottom, 392.0f);

  const nimbel::common::PageObject& hello = block.members[0];
  EXPECT_EQ(hello.type, nimbel::common::ObjectType::kParagraph);
  EXPECT_FLOAT_EQ(hello.confidence, 1.0f);
  EXPECT_EQ(hello.num, -1);
  ASSERT_NE(hello.get_text(), nullptr);
  // Fatal checks guard the indexing that follows.
  ASSERT_EQ(hello.get_text()->lines.size(), 1u);
  ASSERT_EQ(hello.get_text()->lines[0].spans.size(), 1u);
  const nimbel::common::TextSpan& span = hello.get_text()->lines[0].spans[0];
  EXPECT_EQ(span.style.color, (Color{0, 0, 255, 255}));
  EXPECT_EQ(span.style.font_family, "Helv");
  // The 9 in the /DA string is not used.
  EXPECT_FLOAT_EQ(span.style.font_size, 12.0f);
  ASSERT_EQ(span.chars.size(), 5u);
  EXPECT_EQ(span.char_count, 5);
  EXPECT_FLOAT_EQ(span.chars.front().box.left, 100.0f);
  // The characters share out the annotation's width: five of them run from 100 to 200 without
  // gaps.
  EXPECT_NEAR(span.chars.back().box.right, 200.0f, 0.01f);
  for (std::size_t i = 1; i < span.chars.size(); ++i) {
    EXPECT_NEAR(span.chars[i].box.left, span.chars[i - 1].box.right, 0.01f) << "boxes touch";
  }
  // The origin sits at the top of the annotation's box, 792 - 700 = 92, not on a baseline.
  EXPECT_FLOAT_EQ(span.chars[0].origin.y, 92.0f);

  // This is the fifth annotation; the three skipped before it leave no empty members.
  const nimbel::common::TextSpan& broken = block.members[1].get_text()->lines[0].spans[0];
  ASSERT_EQ(broken.chars.size(), 3u) << "a line break stays a character of the single line";
  EXPECT_EQ(broken.chars[1].code_point, U'\r');
}

TEST_F(ReaderTest, PageWithoutFreeTextGetsNoBlock) {
  AnnotatedPdf doc(1);
  // No block at all is expected, rather than one without members.
  EXPECT_TRUE(freetext_page(doc).fat_objects.empty());
}

}  // namespace
}  // namespace morvent::base::freetext
