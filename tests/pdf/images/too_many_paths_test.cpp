/*
 * Checks the limit on extracted paths from both sides: one path above it turns the page into a
 * single full-page picture, while exactly the limit leaves plain paths and no picture. Each step
 * writes a generated PDF, loads it and its first page, and then asks for the pictures.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixtures/annotation_fixtures.h"
#include "fixtures/font_fixtures.h"
#include "model/page.h"
#include "pdf/images/page_pictures.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::base {
namespace {

using testing::ReaderTest;

// A Letter page of `count` separate filled squares.
nimbel::common::Page picture_step(int count) {
  fixtures::AnnotatedPdf doc(1);
  std::string content;
  for (int i = 0; i < count; ++i) {
    // Squares lie in rows of 100 at a pitch of 5 points and are 2 points wide, so they never
    // touch. For i = 250 the corner is x = 10 + 50 * 5 = 260, y = 10 + 2 * 5 = 20.
    content += std::to_string(10 + (i % 100) * 5) + " " + std::to_string(10 + (i / 100) * 5) +
               " 2 2 re f\n";
  }
  doc.page(0, content, {});
  const fixtures::TempFolder folder;
  const std::string path = folder.file("paths.pdf");
  EXPECT_TRUE(doc.save(path));
  EXPECT_EQ(PDFManager::load_document(path, ""), kReaderSuccess);
  EXPECT_NE(PDFManager::load_page(0), nullptr);
  nimbel::common::Page page;
  page.page_width = PDFManager::get_page_width();
  page.page_height = PDFManager::get_page_height();
  page.images = PDFManager::get_page_pictures(page, true, true, nullptr).take_all();
  return page;
}

TEST_F(ReaderTest, PageOfMoreThanTenThousandPathsBecomesOnePicture) {
  const nimbel::common::Page over = picture_step(PDFManager::kMaxExtractedPaths + 1);
  EXPECT_TRUE(over.has_too_many_paths);
  ASSERT_EQ(over.images.size(), 1u);
  // The picture must span the whole 612 x 792 page.
  EXPECT_EQ(over.images[0].rect.right - over.images[0].rect.left, 612.0f);
  EXPECT_EQ(over.images[0].rect.bottom - over.images[0].rect.top, 792.0f);

  const nimbel::common::Page at = picture_step(PDFManager::kMaxExtractedPaths);
  EXPECT_FALSE(at.has_too_many_paths);
  EXPECT_TRUE(at.images.empty()) << "plain squares are paths, not pictures";
}

}  // namespace
}  // namespace morvent::base
