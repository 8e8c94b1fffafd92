/*
 * Checks that unify_docx_ocr_body_fontsize_by_height replaces the recognised size of body lines by
 * the size their height supports, and that it reports whether anything changed. Each paragraph
 * carries a source line id, through which the line's height is found in the fixture's extent
 * table; the fixture's catalogue supplies the one face whose ink is measured. Sizes are read back
 * from the same page objects, which are changed in place.
 */
#include "docx/line_fitting/ocr_body_fontsize_by_height.h"

#include <gtest/gtest.h>

#include "font/ocr/ocr_face_fixtures.h"
#include "font/substitution/substitution_test_support.h"
#include "model/page_object.h"

namespace font::ocr_body_fontsize_by_height {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

// A one-line paragraph of OCR text `text` in a box 9 pt high (its line advance) by default.
PageObject ocr_paragraph(const std::u32string& text, float top, float size, uint64_t source_line, float width = 400,
                         float height = 9) {
  const Rect box{72, top, 72 + width, top + height};
  PageObject object(ObjectType::kParagraph, box, 1.0f, 0);
  nimbel::common::TextObject& paragraph = *object.get_text();
  paragraph.rect = box;
  auto span = testing::ocr_span(text, box, size, source_line);
  span.style.matched_font_name = "bodyface";
  paragraph.lines.push_back(testing::ocr_line({span}, box));
  return object;
}

// Needs an object with text whose first line has a span, as ocr_paragraph builds it.
float first_size(const PageObject& object) { return object.get_text()->lines[0].spans[0].style.font_size; }

class OcrBodyFontsizeTest : public ::testing::Test {
 protected:
  // Every glyph's ink reaches 50 units above the baseline: a 9 pt advance supports
  // 0.8 x 9 x 72 / 50 = 10.368 pt, whose half point below is 10.
  testing::ScopedCatalogue catalogue_{{testing::metric_face("Body Face", 70, 20, U"abcdefgh", 36, 50, -10)}};
  // Heights by source line id. Only ids 1 to 4 are listed, so a paragraph with id 9 has no height
  // to go by.
  OcrSourceLineTables::ExtentTable extents_{{1, 9.0f}, {2, 9.0f}, {3, 9.0f}, {4, 9.0f}};
  // Keeps a pointer to extents_, which is declared first and therefore destroyed last.
  OcrSourceLineTables tables_{nullptr, nullptr, nullptr, &extents_};
};

TEST_F(OcrBodyFontsizeTest, BodyLinesTakeTheSizeTheirHeightSupports) {
  std::vector<Page> pages(1);
  pages[0].objects.push_back(ocr_paragraph(U"abcdefgh", 100, 12.0f, 1));
  pages[0].objects.push_back(ocr_paragraph(U"hgfedcba", 113, 12.0f, 2));
  pages[0].header_objects.push_back(ocr_paragraph(U"abcdefgh", 20, 12.0f, 3));
  // Like the header paragraph, the bold one has an extent under its own id, so a missing height
  // cannot be why it keeps 12 points.
  PageObject bold = ocr_paragraph(U"abcdefgh", 126, 12.0f, 4);
  bold.get_text()->lines[0].spans[0].style.bold = true;
  pages[0].objects.push_back(std::move(bold));
  ASSERT_TRUE(unify_docx_ocr_body_fontsize_by_height(pages, tables_));
  EXPECT_FLOAT_EQ(first_size(pages[0].objects[0]), 10.0f);
  EXPECT_FLOAT_EQ(first_size(pages[0].objects[1]), 10.0f);
  EXPECT_FLOAT_EQ(first_size(pages[0].objects[2]), 12.0f) << "bold lines are not body text";
  EXPECT_FLOAT_EQ(first_size(pages[0].header_objects[0]), 12.0f) << "headers are not visited";
  const auto& span = pages[0].objects[0].get_text()->lines[0].spans[0];
  // Spacing and font plan belong to a size: after the step from 12 to 10 points the span must
  // carry neither spacing nor a finalised plan made for the old size.
  EXPECT_FLOAT_EQ(span.style.char_spacing, 0.0f);
  EXPECT_FALSE(span.font_plan.finalised);
}

TEST_F(OcrBodyFontsizeTest, NothingToChange) {
  struct Case {
    const char* name;
    PageObject object;
  };
  // The second case repeats the text, box and size that become 10 points in the test above; only
  // its unlisted source line id holds it at 12.
  Case cases[] = {
      // 10 x 3 / 30 = 1 < 30 / 10 = 3: the box is too narrow for its text.
      {"narrow box", ocr_paragraph(U"abc", 100, 10.0f, 1, 10, 30)},
      {"no extent for its source line", ocr_paragraph(U"abcdefgh", 100, 12.0f, 9)},
  };
  for (Case& c : cases) {
    std::vector<Page> pages(1);
    // Moves the object out of the case, which is why the array is not const.
    pages[0].objects.push_back(std::move(c.object));
    EXPECT_FALSE(unify_docx_ocr_body_fontsize_by_height(pages, tables_)) << c.name;
  }
  // A page without objects is valid input and counts as unchanged.
  std::vector<Page> empty(1);
  EXPECT_FALSE(unify_docx_ocr_body_fontsize_by_height(empty, tables_));
}

}  // namespace
}  // namespace font::ocr_body_fontsize_by_height
