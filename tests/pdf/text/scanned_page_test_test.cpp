/*
 * Checks whether a loaded page counts as an image page, the pixel density reported for it, and the
 * order in which two matrices are composed. The page tests go through PDFManager's static
 * functions: load_document, then load_page(0), then the queries, which answer for the page loaded
 * last.
 */
#include "pdf/text/scanned_page_test.h"

#include "fixtures/reader_fixtures.h"
#include "fixtures/text_fixtures.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace morvent::base {
namespace {

using testing::ReaderTest;

TEST_F(ReaderTest, ScannedPageTestOnGeneratedPages) {
  struct Case {
    const char* name;
    std::string path;
    bool scanned;
  };
  const Case cases[] = {
      {"full-page image over an invisible OCR layer", fixtures::scanned_page_pdf(), true},
      {"two long lines of visible text", fixtures::text_page_pdf(), false},
      {"no page objects", fixtures::empty_page_pdf(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(PDFManager::load_document(c.path, ""), kReaderSuccess);
    ASSERT_NE(PDFManager::load_page(0), nullptr);
    EXPECT_EQ(PDFManager::is_image_page(), c.scanned);
  }
  PDFManager::close_page();
  EXPECT_FALSE(PDFManager::is_image_page()) << "no loaded page";
}

TEST_F(ReaderTest, DominantImageDensity) {
  ASSERT_EQ(PDFManager::load_document(fixtures::scanned_page_pdf(), ""), kReaderSuccess);
  // sqrt(16 / 484704) is about 0.00575 pixels per point.
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  // 4 x 4 pixels over 612 x 792 points.
  EXPECT_NEAR(PDFManager::get_scan_page_image_density(), std::sqrt(16.0 / (612.0 * 792.0)), 1e-6);
  // Loaded over the first document without a close, so a density kept from the scanned page would
  // fail the exact 0 below.
  ASSERT_EQ(PDFManager::load_document(fixtures::text_page_pdf(), ""), kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  EXPECT_EQ(PDFManager::get_scan_page_image_density(), 0.0f);
}

TEST(MatrixTest, ComposeAppliesTheFirstMatrixFirst) {
  const TextMatrix scale{2, 0, 0, 2, 0, 0};
  const TextMatrix shift{1, 0, 0, 1, 10, 20};
  double x = 0, y = 0;
  // (1, 1) doubles to (2, 2), then shifts to (12, 22); the reverse shifts to (11, 21), then
  // doubles to (22, 42).
  compose(scale, shift).apply(1, 1, x, y);
  EXPECT_DOUBLE_EQ(x, 12.0);
  EXPECT_DOUBLE_EQ(y, 22.0);
  compose(shift, scale).apply(1, 1, x, y);
  EXPECT_DOUBLE_EQ(x, 22.0);
  EXPECT_DOUBLE_EQ(y, 42.0);
}

}  // namespace
}  // namespace morvent::base
