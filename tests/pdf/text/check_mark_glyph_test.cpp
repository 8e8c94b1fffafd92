#include "fixtures/check_mark_fixtures.h"
#include "model/result_type.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace morvent::base {
namespace {

using testing::ReaderInTestFontsTest;

// A check mark of a symbol font whose ToUnicode map gives U+F0FC, then " Yes". No face of the
// test font set has that code point: the mark keeps its own font.
class CheckMarkPageInTestFontsTest : public ReaderInTestFontsTest {
 protected:
  void SetUp() override {
    ReaderInTestFontsTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(PDFManager::load_document(fixtures::check_mark_answer_pdf(), ""), kReaderSuccess);
    ASSERT_NE(PDFManager::load_page(0), nullptr);
    PDFManager::get_page_text(page_, document_);
  }

  const nimbel::common::TextSpan* mark_span() const {
    for (const nimbel::common::TextSpan& span : page_.spans) {
      if (span.unmapped_text) return &span;
    }
    return nullptr;
  }

  nimbel::common::Page page_;
  nimbel::common::Document document_;
};

TEST_F(CheckMarkPageInTestFontsTest, TheMarkIsReadAsItsPrivateUseCodeInItsOwnFont) {
  const nimbel::common::TextSpan* mark = mark_span();
  ASSERT_NE(mark, nullptr);
  ASSERT_EQ(mark->chars.size(), 1u);
  EXPECT_EQ(mark->chars[0].code_point, 0xF0FCu);
  EXPECT_EQ(mark->text, "\xEF\x83\xBC");
  EXPECT_EQ(mark->style.font_family, "bulletshapes");
  // The glyph's ink: x 72 + 1.2 .. 72 + 9, y (top down) 792 - 700 - 9.36 .. - 1.8.
  EXPECT_NEAR(mark->chars[0].box.left, 73.2f, 0.05f);
  EXPECT_NEAR(mark->chars[0].box.top, 82.64f, 0.05f);
  EXPECT_NEAR(mark->chars[0].box.bottom, 90.2f, 0.05f);
}

TEST_F(CheckMarkPageInTestFontsTest, AMarkThatRecognitionCannotReadKeepsItsCode) {
  // No recognition model: nothing is read.
  testing::give_white_letter_raster(page_);
  PDFManager::update_span(nullptr, page_);
  const nimbel::common::TextSpan* mark = mark_span();
  ASSERT_NE(mark, nullptr);
  ASSERT_EQ(mark->chars.size(), 1u);
  EXPECT_EQ(mark->chars[0].code_point, 0xF0FCu) << "no bullet shape: the symbol stays, not a space";
  EXPECT_TRUE(mark->chars[0].keep);
  EXPECT_TRUE(PDFManager::get_no_unicode_map().empty());
}

}  // namespace
}  // namespace morvent::base
