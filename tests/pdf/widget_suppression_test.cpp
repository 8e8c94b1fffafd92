/*
 * Checks that form widgets with no appearance of their own are hidden while a page is drawn and
 * get their old state back afterwards. Both tests load the same widget fixture and take its first
 * page. One opens a suppression scope directly and compares annotation flags inside and after it;
 * the other renders the whole page, looks for ink in each widget's box and then reads the
 * annotations. The engine mutex is held for the direct engine calls, and is taken after the
 * PDFManager calls have returned.
 */
#include "pdf/widget_suppression.h"

#include "fixtures/reader_fixtures.h"
#include "pdf/engine/engine_handles.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <mutex>

namespace morvent::base::widget_suppression {
namespace {

using testing::ReaderTest;

struct WidgetState {
  int flags = 0;
  bool has_appearance = false;
};

WidgetState widget_state(engine::FPDF_PAGE page, int index) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  const engine::ScopedAnnotation annot = engine::open_annotation(page, index);
  return {api->FPDFAnnot_GetFlags(annot.get()),
          api->FPDFAnnot_GetValueType(annot.get(), "AP") == engine::kFpdfObjectDictionary};
}

// The box is in PDF points counted from the bottom left, so it is flipped against the page height
// of 792: top 638 becomes row 154, and 638 - 602 gives 36 rows. This holds only for a raster of
// one pixel per point.
int ink_in(const cv::Mat& raster, int left, int bottom, int right, int top) {
  cv::Mat gray;
  cv::cvtColor(raster(cv::Rect(left, 792 - top, right - left, top - bottom)), gray,
               cv::COLOR_BGR2GRAY);
  return cv::countNonZero(gray < 160);
}

TEST_F(ReaderTest, WidgetsWithoutAppearanceAreHiddenOnlyWhileRendering) {
  ASSERT_EQ(PDFManager::load_document(fixtures::widget_pdf(), ""), kReaderSuccess);
  engine::FPDF_PAGE page = PDFManager::load_page(0, false);
  ASSERT_NE(page, nullptr);
  std::lock_guard lock(engine::engine_mutex());
  {
    const ScopedSyntheticWidgetSuppression suppression(page);
    ASSERT_EQ(suppression.saved_flags().size(), 2u);
    EXPECT_EQ(suppression.saved_flags()[0].annotation_index, 0u);
    // A widget without a flags entry also reads as 0, so flags_present is what tells a missing
    // entry from a stored zero.
    EXPECT_FALSE(suppression.saved_flags()[0].flags_present);
    EXPECT_EQ(suppression.saved_flags()[1].previous_flags, 4);
    EXPECT_TRUE(suppression.saved_flags()[1].flags_present);
    // Hidden is the flag of value 2: 0 | 2 = 2 and 4 | 2 = 6, so the print flag survives. The
    // widget with an appearance keeps its 4.
    EXPECT_EQ(widget_state(page, fixtures::kWidgetPdfNoAppearanceNoFlags).flags, 2);
    EXPECT_EQ(widget_state(page, fixtures::kWidgetPdfNoAppearancePrintFlag).flags, 6);
    EXPECT_EQ(widget_state(page, fixtures::kWidgetPdfWithAppearance).flags, 4);
  }
  EXPECT_EQ(widget_state(page, fixtures::kWidgetPdfNoAppearanceNoFlags).flags, 0);
  EXPECT_EQ(widget_state(page, fixtures::kWidgetPdfNoAppearancePrintFlag).flags, 4);
  EXPECT_EQ(widget_state(page, fixtures::kWidgetPdfWithAppearance).flags, 4);
}

TEST_F(ReaderTest, PageRasterLeavesOutSynthesisedWidgetsAndRestoresThem) {
  ASSERT_EQ(PDFManager::load_document(fixtures::widget_pdf(), ""), kReaderSuccess);
  engine::FPDF_PAGE page = PDFManager::load_page(0, false);
  ASSERT_NE(page, nullptr);
  const cv::Mat raster = PDFManager::render_page_image(612, 792, false);
  ASSERT_FALSE(raster.empty());
  EXPECT_EQ(ink_in(raster, 74, 602, 270, 638), 0) << "widget 0 has no appearance";
  EXPECT_EQ(ink_in(raster, 74, 502, 270, 538), 0) << "widget 1 has no appearance";
  EXPECT_GT(ink_in(raster, 74, 402, 270, 438), 5000) << "widget 2 draws its own appearance";

  std::lock_guard lock(engine::engine_mutex());
  for (int index : {fixtures::kWidgetPdfNoAppearanceNoFlags,
                    fixtures::kWidgetPdfNoAppearancePrintFlag}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(widget_state(page, index).has_appearance)
        << "an appearance made while rendering is removed again";
  }
  EXPECT_EQ(widget_state(page, fixtures::kWidgetPdfNoAppearancePrintFlag).flags, 4);
}

}  // namespace
}  // namespace morvent::base::widget_suppression
