/*
 * Runs the shared-size pass by itself on a prepared page of three OCR lines, once per output
 * format, and checks the first line's font size afterwards. SharedSizeConverter makes the pass
 * callable, so no input is parsed and "in.png" need not exist.
 */
#include <gtest/gtest.h>

#include "api/scratch_folder.h"
#include "font/ocr/ocr_face_fixtures.h"
#include "font/substitution/substitution_test_support.h"
#include "morvent/error_code.h"
#include "pipeline/converter.h"

namespace {

using morvent::testing::process_scratch_folder;
using nimbel::common::ConvertType;

class SharedSizeConverter : public morvent::common::Converter {
 public:
  explicit SharedSizeConverter(ConvertType type)
      : Converter("in.png", "", process_scratch_folder().path(), type, {}) {}
  int save_document() override { return morvent::base::kSuccess; }
  void shared_sizes(nimbel::common::Page& page) { resolve_ocr_shared_fontsizes(page); }
};

// Three OCR lines whose 12 pt source boxes agree on one size (see the visual-scale pass's own
// test): a DOCX conversion gives them that size, the other formats leave them.
TEST(OcrSharedFontsizesTest, OnlyDocxPagesChange) {
  // Stays in scope for the whole loop, so every case sees the same single face.
  font::testing::ScopedCatalogue catalogue{
      {font::testing::metric_face("Body Face", 70, 20, U"abcdefghij", 36, 50, -10)}};
  struct Case {
    const char* name;
    ConvertType type;
    float image_scale;
    float expected;
  };
  // 10.2 is the first line's own size and so marks an untouched page; the zero image scale must
  // still give 12.5.
  const Case cases[] = {
      {"docx", ConvertType::kDocx, 1.0f, 12.5f},
      {"docx, no image scale", ConvertType::kDocx, 0.0f, 12.5f},
      {"xlsx", ConvertType::kXlsx, 1.0f, 10.2f},
      {"html", ConvertType::kHtml, 1.0f, 10.2f},
  };
  for (const Case& c : cases) {
    // Built anew per case, because the pass edits the page in place.
    nimbel::common::Page page = font::testing::ocr_paragraph_page({10.2f, 10.8f, 10.4f});
    page.image_scale = c.image_scale;
    SharedSizeConverter converter(c.type);
    converter.shared_sizes(page);
    EXPECT_FLOAT_EQ(page.objects[0].get_text()->lines[0].spans[0].style.font_size, c.expected) << c.name;
  }
}

}  // namespace
