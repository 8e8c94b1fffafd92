/*
 * Checks the rendering that leaves out text, images and curved shapes, and that the page is whole
 * again afterwards. The rendering hides objects by switching their active flags off for a while,
 * so the tests compare both pixels and flag counts before and after. A full rendering of the same
 * page serves as the control, and a last test draws into storage that already holds other bytes.
 */
#include "pdf/page_render.h"

#include "fixtures/reader_fixtures.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"
#include "utils/vel_cv_utils.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <mutex>

namespace morvent::base::page_render {
namespace {

using testing::ReaderTest;

constexpr int kPageHeight = 792;

// Dark pixels of a raster area given in PDF user space (one pixel per point).
int ink_in(const cv::Mat& raster, int left, int bottom, int right, int top) {
  cv::Mat gray;
  const cv::Rect area(left, kPageHeight - top, right - left, top - bottom);
  // A raster without four channels is taken to be BGR, so a one-channel raster must not be passed
  // in.
  cv::cvtColor(raster(area), gray, raster.channels() == 4 ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGR2GRAY);
  return cv::countNonZero(gray < 160);
}

// Coordinates are in points with y growing upwards, so `bottom` is smaller than `top`.
struct Area {
  const char* name;
  int left, bottom, right, top;
  // False for top-level text, images and the two rounder polygons. Text inside a form is true: it
  // stays visible along with its form.
  bool drawn_path_only;
};
// The objects of path_only_pdf() and whether a path-only rendering draws them.
const Area kAreas[] = {
    {"top-level text", 72, 676, 150, 712, false},
    {"table rules", 70, 398, 374, 522, true},
    {"circle polygon", 440, 160, 520, 240, false},
    {"small triangle", 79, 79, 88, 88, true},
    {"stroked rectangle", 298, 98, 382, 142, true},
    {"8-point polygon", 205, 205, 255, 255, false},
    {"text inside a form", 318, 676, 420, 712, true},
    {"image", 425, 405, 515, 495, false},
};

TEST_F(ReaderTest, PathOnlyRasterShowsRulesAndFormsButNoGlyphsImagesOrCurves) {
  ASSERT_EQ(PDFManager::load_document(fixtures::path_only_pdf(), ""), kReaderSuccess);
  engine::FPDF_PAGE page = PDFManager::load_page(0);
  ASSERT_NE(page, nullptr);
  const int active_before = testing::active_object_count(page);

  const cv::Mat path_only = PDFManager::render_path_only_image();
  ASSERT_EQ(path_only.size(), cv::Size(612, 792));
  ASSERT_EQ(path_only.type(), CV_8UC4);
  // The control: every area must show ink here, or a wrong coordinate would pass as a hidden
  // object.
  const cv::Mat full = PDFManager::render_page_image(612, 792, false);
  for (const Area& area : kAreas) {
    SCOPED_TRACE(area.name);
    EXPECT_GT(ink_in(full, area.left, area.bottom, area.right, area.top), 10)
        << "without the flag every object is drawn";
    const int ink = ink_in(path_only, area.left, area.bottom, area.right, area.top);
    if (area.drawn_path_only) {
      EXPECT_GT(ink, 10);
    } else {
      EXPECT_EQ(ink, 0);
    }
  }
  EXPECT_EQ(testing::active_object_count(page), active_before) << "every object is active again";
}

TEST_F(ReaderTest, PathOnlyScopeRestoresEveryFlag) {
  ASSERT_EQ(PDFManager::load_document(fixtures::path_only_pdf(), ""), kReaderSuccess);
  engine::FPDF_PAGE page = PDFManager::load_page(0);
  ASSERT_NE(page, nullptr);
  const int total = testing::active_object_count(page);
  {
    // Declared before the scope and so released after it, which means that the flags are switched
    // back while the engine lock is still held.
    std::lock_guard lock(engine::engine_mutex());
    const ScopedPathOnlyObjects scope(page);
    // Hidden: the text, the circle, the polygon and the image.
    EXPECT_EQ(scope.hidden_count(), 4u);
    // Exactly the hidden objects are inactive while the scope lives; the count after the block
    // shows that its destructor restores them.
    EXPECT_EQ(testing::active_object_count(page), total - 4);
  }
  EXPECT_EQ(testing::active_object_count(page), total);
}

// Storage left from an earlier page, larger or smaller and full of ink, must not show through.
TEST_F(ReaderTest, PathOnlyRasterDrawnIntoReusedStorageEqualsAFreshOne) {
  ASSERT_EQ(PDFManager::load_document(fixtures::path_only_pdf(), ""), kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  const cv::Mat fresh = PDFManager::render_path_only_image();
  ASSERT_FALSE(fresh.empty());
  struct Case {
    const char* name;
    std::size_t stale_bytes;
  };
  // The raster needs 612 x 792 x 4 = 1938816 bytes, so the cases cover storage that has to grow
  // from nothing, grow from something, and shrink.
  const Case kCases[] = {{"empty", 0}, {"smaller", 1000}, {"larger", 612 * 792 * 4 + 4096}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    nimbel::common::ImageObject image;
    // Zero bytes are black in BGR, so any byte left undrawn would differ from the white paper of
    // the fresh raster.
    image.pixels.assign(c.stale_bytes, 0);
    ASSERT_TRUE(PDFManager::render_path_only_image(image));
    ASSERT_EQ(cv::Size(image.width, image.height), fresh.size());
    ASSERT_EQ(image.channels, 4);
    const cv::Mat drawn = utils::VelCVUtils::image_object_to_mat_view(image);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(cv::norm(drawn, fresh, cv::NORM_INF), 0.0);
  }
}

}  // namespace
}  // namespace morvent::base::page_render
