#include <gtest/gtest.h>

#include "api/scratch_folder.h"
#include "docx/docx_converter.h"
#include "font/ocr/ocr_face_fixtures.h"
#include "font/substitution/substitution_test_support.h"

namespace {

using morvent::testing::process_scratch_folder;

class SharedSizeConverter : public morvent::conversion::docx::Docx {
 public:
  SharedSizeConverter() : Docx("in.png", "", process_scratch_folder().path(), {}) {}
  void shared_sizes(nimbel::common::Page& page) { resolve_ocr_shared_fontsizes(page); }
};

// Three OCR lines whose 12 pt source boxes agree on one size (see the visual-scale pass's own
// test): a DOCX conversion gives them that size, with or without the page's image scale.
TEST(OcrSharedFontsizesTest, DocxPagesTakeTheSharedSize) {
  font::testing::ScopedCatalogue catalogue{
      {font::testing::metric_face("Body Face", 70, 20, U"abcdefghij", 36, 50, -10)}};
  struct Case {
    const char* name;
    float image_scale;
    float expected;
  };
  const Case cases[] = {
      {"image scale 1", 1.0f, 12.5f},
      {"no image scale", 0.0f, 12.5f},
  };
  for (const Case& c : cases) {
    nimbel::common::Page page = font::testing::ocr_paragraph_page({10.2f, 10.8f, 10.4f});
    page.image_scale = c.image_scale;
    SharedSizeConverter converter;
    converter.shared_sizes(page);
    EXPECT_FLOAT_EQ(page.objects[0].get_text()->lines[0].spans[0].style.font_size, c.expected) << c.name;
  }
}

}  // namespace
