/*
 * Checks how a PDF page becomes an image, first as plain arithmetic on sizes and colours, then by
 * exporting fixture pages. The rendering tests load a document, then a page, and then render, in
 * that order. Some renderings take the page handle; others take none and so work from the page
 * PDFManager loaded before. What was drawn is judged by counting dark pixels in areas given in PDF
 * points, so the checks do not depend on exact glyph shapes. Where an export must be refused, the
 * sign is an empty cv::Mat.
 */
#include "pdf/page_image_export.h"

#include "fixtures/export_fixtures.h"
#include "fixtures/reader_fixtures.h"
#include "morvent/convert_options.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <limits>

namespace morvent::utils {
namespace {

using base::PDFManager;
using base::testing::ReaderTest;
namespace engine = base::engine;

// The options are value-initialised first, so everything except these three fields has the same
// default in each test.
base::ConvertOptions export_options(float scale, bool emphasis, int color_mode) {
  base::ConvertOptions options{};
  options.image_scale = scale;
  options.image_path_emphasis = emphasis;
  options.image_color_mode = color_mode;
  return options;
}

// A one-channel image comes back as a header that shares the caller's pixels. With 3 or 4 channels
// cvtColor allocates a new buffer, because the type differs, and the input stays untouched. Both
// conditions look at `image`, not `gray`, so at most one conversion runs.
cv::Mat as_gray(const cv::Mat& image) {
  cv::Mat gray = image;
  if (image.channels() == 4) cv::cvtColor(image, gray, cv::COLOR_BGRA2GRAY);
  if (image.channels() == 3) cv::cvtColor(image, gray, cv::COLOR_BGR2GRAY);
  return gray;
}

// Dark pixels of an area given in PDF user space, in an image of one pixel per point of a page
// `page_height` points high.
int ink_in(const cv::Mat& image, int left, int bottom, int right, int top, int page_height = 792) {
  // PDF y grows upwards and image rows grow downwards, so the top edge of the area gives the first
  // row. The area 72, 676, 150, 712 on a 792-point page becomes x 72, row 80, 78 wide and 36 high.
  // The rectangle must lie inside the image, or OpenCV throws. A pixel counts as dark when its
  // gray level is below 160.
  return cv::countNonZero(as_gray(image(cv::Rect(left, page_height - top, right - left, top - bottom))) <
                          160);
}

// Both sides are multiplied by the scale and truncated. When the longer side passes 20000 it
// becomes 20000 and the other side shrinks in proportion, whichever way the page lies. A product
// too large for an int is not capped but gives 0 x 0, like zero, negative and NaN scales.
TEST(PageImageExportSize, ScalesTruncatesAndCapsTheLongerSide) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float width, height, scale;
    cv::Size expected;
  } const cases[] = {
      {"letter at 2", 612, 792, 2.0f, {1224, 1584}},
      // 23760 high: W = trunc(20000 / 23760 x 18360) = trunc(15454.5) = 15454.
      {"letter at 30 capped", 612, 792, 30.0f, {15454, 20000}},
      {"landscape capped on width", 792, 612, 30.0f, {20000, 15454}},
      {"square capped", 1000, 1000, 30.0f, {20000, 20000}},
      {"fractions truncated", 595.3f, 841.9f, 1.0f, {595, 841}},
      {"zero scale", 612, 792, 0.0f, {0, 0}},
      {"negative scale", 612, 792, -2.0f, {0, 0}},
      {"below one pixel", 612, 792, 0.001f, {0, 0}},
      {"not a number", 612, 792, kNan, {0, 0}},
      {"beyond int", 612, 792, 1e30f, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageImageExport::export_image_size(c.width, c.height, c.scale), c.expected) << c.name;
  }
}

// The 20000 limit on a side still allows far more than 2^26 pixels, so a second function lowers
// the scale itself. For the letter page, 11.7666 gives about 7201 x 9319 = 67106119 pixels, just
// under 67108864.
TEST(PageImageExportSize, BoundedScaleKeepsTheExportWithinTheRasterBound) {
  constexpr double kBound = 67108864.0;  // 2^26 pixels
  struct Case {
    const char* name;
    float width, height, scale;
    bool lowered;
  } const cases[] = {
      {"letter at 2 fits", 612, 792, 2.0f, false},
      // 18360 x 23760 = 4.4e8 pixels: the scale falls to about sqrt(2^26 / (612 x 792)) = 11.76.
      {"letter at 30", 612, 792, 30.0f, true},
      {"zero scale left alone", 612, 792, 0.0f, false},
  };
  for (const Case& c : cases) {
    const float bounded = PageImageExport::bounded_export_scale(c.width, c.height, c.scale);
    EXPECT_EQ(bounded != c.scale, c.lowered) << c.name;
    // An unchanged scale has nothing more to prove, and the zero scale would fail the lower limit
    // below with its empty size.
    if (!c.lowered) continue;
    const cv::Size size = PageImageExport::export_image_size(c.width, c.height, bounded);
    EXPECT_LE(static_cast<double>(size.area()), kBound) << c.name;
    // The lower limit catches a scale reduced further than needed; truncating both sides costs far
    // less than 0.1 percent here.
    EXPECT_GT(static_cast<double>(size.area()), 0.999 * kBound) << c.name;
  }
}

// The pixels have equal blue, green and red, so conversion to gray keeps their level. That lets
// 172 and 173 test both sides of the threshold exactly.
TEST(PageImageExportColor, ModesGiveCopyGrayOrBlackAndWhiteAt172) {
  cv::Mat bgra(1, 4, CV_8UC4);
  bgra.at<cv::Vec4b>(0, 0) = {172, 172, 172, 255};
  bgra.at<cv::Vec4b>(0, 1) = {173, 173, 173, 255};
  bgra.at<cv::Vec4b>(0, 2) = {0, 0, 0, 255};
  bgra.at<cv::Vec4b>(0, 3) = {255, 255, 255, 255};

  const cv::Mat colour = PageImageExport::apply_color_mode(bgra, 0);
  EXPECT_EQ(colour.type(), CV_8UC4);
  // Mode 0 must not hand back a header on the same pixels, or writing to the result would change
  // the input.
  EXPECT_NE(colour.data, bgra.data) << "a copy";
  EXPECT_EQ(cv::norm(colour, bgra, cv::NORM_INF), 0.0);

  const cv::Mat gray = PageImageExport::apply_color_mode(bgra, 1);
  // The type is asserted before `at<unsigned char>` is used, since reading elements as another
  // type gives meaningless values.
  ASSERT_EQ(gray.type(), CV_8UC1);
  EXPECT_EQ(gray.at<unsigned char>(0, 0), 172);
  EXPECT_EQ(gray.at<unsigned char>(0, 1), 173);

  // Modes outside 0 to 2 act like mode 2 instead of failing.
  for (int mode : {2, -1, 7}) {
    const cv::Mat black_white = PageImageExport::apply_color_mode(bgra, mode);
    ASSERT_EQ(black_white.type(), CV_8UC1) << mode;
    EXPECT_EQ(black_white.at<unsigned char>(0, 0), 0) << "172 is not above the threshold";
    EXPECT_EQ(black_white.at<unsigned char>(0, 1), 255);
    EXPECT_EQ(black_white.at<unsigned char>(0, 2), 0);
    EXPECT_EQ(black_white.at<unsigned char>(0, 3), 255);
  }
}

TEST_F(ReaderTest, ExportedPageHasTheComputedSizeAndColourMode) {
  ASSERT_EQ(PDFManager::load_document(fixtures::letter_pdf(), ""), base::kReaderSuccess);
  engine::FPDF_PAGE page = PDFManager::load_page(0);
  ASSERT_NE(page, nullptr);

  const cv::Mat colour = PageImageExport::export_pages_as_image(page, export_options(2.0f, false, 0));
  EXPECT_EQ(colour.size(), cv::Size(1224, 1584));
  EXPECT_EQ(colour.type(), CV_8UC4);
  EXPECT_EQ(PageImageExport::export_pages_as_image(page, export_options(2.0f, false, 1)).type(), CV_8UC1);

  const cv::Mat black_white = PageImageExport::export_pages_as_image(page, export_options(1.0f, false, 2));
  ASSERT_EQ(black_white.type(), CV_8UC1);
  // Black and white pixels must add up to the whole image. The lower limit on black is needed too,
  // because a blank white page would satisfy the sum on its own.
  const int black = cv::countNonZero(black_white == 0);
  EXPECT_GT(black, 100) << "the text is black";
  EXPECT_EQ(black + cv::countNonZero(black_white == 255), static_cast<int>(black_white.total()))
      << "only 0 and 255";
}

// The export does not lower an excessive scale by itself. A caller who wants an image at any scale
// has to pass it through bounded_export_scale first.
TEST_F(ReaderTest, ExportOverTheRasterBoundOrOfAnotherPageIsRefused) {
  ASSERT_EQ(PDFManager::load_document(fixtures::letter_pdf(), ""), base::kReaderSuccess);
  engine::FPDF_PAGE first = PDFManager::load_page(0);
  ASSERT_NE(first, nullptr);
  // 15454 x 20000 pixels, over the reader's bound of 2^26 pixels.
  EXPECT_TRUE(PageImageExport::export_pages_as_image(first, export_options(30.0f, false, 0)).empty());
  EXPECT_TRUE(PageImageExport::export_pages_as_image(first, export_options(0.0f, false, 0)).empty());
  // A null handle is refused even though a page is loaded; the export does not fall back to that
  // page.
  EXPECT_TRUE(PageImageExport::export_pages_as_image(nullptr, export_options(1.0f, false, 0)).empty());
  EXPECT_TRUE(PageImageExport::render_path_page(0.0f, 100.0f).empty());
  EXPECT_TRUE(PageImageExport::render_path_page(100.0f, -5.0f).empty());
}

TEST_F(ReaderTest, ExportHidesFormFieldsWithoutAppearance) {
  ASSERT_EQ(PDFManager::load_document(fixtures::widget_pdf(), ""), base::kReaderSuccess);
  engine::FPDF_PAGE page = PDFManager::load_page(0, false);
  ASSERT_NE(page, nullptr);
  const cv::Mat image = PageImageExport::export_pages_as_image(page, export_options(1.0f, false, 0));
  ASSERT_EQ(image.size(), cv::Size(612, 792));
  EXPECT_EQ(ink_in(image, 74, 602, 270, 638), 0) << "widget 0 has no appearance";
  EXPECT_EQ(ink_in(image, 74, 502, 270, 538), 0) << "widget 1 has no appearance";
  // The area is 196 x 36 = 7056 pixels, so more than 5000 dark ones mean that the appearance fills
  // most of it.
  EXPECT_GT(ink_in(image, 74, 402, 270, 438), 5000) << "widget 2 draws its appearance";
}

TEST_F(ReaderTest, PathEmphasisWidensRulesAndLeavesThePageWhole) {
  ASSERT_EQ(PDFManager::load_document(fixtures::path_only_pdf(), ""), base::kReaderSuccess);
  engine::FPDF_PAGE page = PDFManager::load_page(0);
  ASSERT_NE(page, nullptr);
  // Counted before the first export, so that the comparison at the end covers both exports.
  const int active_before = base::testing::active_object_count(page);

  const cv::Mat plain = PageImageExport::export_pages_as_image(page, export_options(1.0f, false, 0));
  const cv::Mat emphasised = PageImageExport::export_pages_as_image(page, export_options(1.0f, true, 0));
  ASSERT_EQ(plain.size(), emphasised.size());
  EXPECT_GT(ink_in(emphasised, 70, 398, 374, 522), ink_in(plain, 70, 398, 374, 522)) << "table rules widen";
  // The same text area, x 72 to 150 and y 676 to 712, is compared pixel by pixel; a maximum
  // difference of 0 means that no pixel changed.
  EXPECT_EQ(cv::norm(emphasised(cv::Rect(72, 792 - 712, 78, 36)), plain(cv::Rect(72, 792 - 712, 78, 36)),
                     cv::NORM_INF),
            0.0)
      << "text is not a path: unchanged";

  EXPECT_EQ(base::testing::active_object_count(page), active_before) << "no object stays switched off";
  // A fresh rendering confirms by its pixels what the count of active objects says: text and image
  // still appear after the emphasised export.
  const cv::Mat after = PDFManager::render_page_image(612, 792, false);
  EXPECT_GT(ink_in(after, 72, 676, 150, 712), 10) << "the text is still drawn afterwards";
  EXPECT_GT(ink_in(after, 425, 405, 515, 495), 10) << "the image is still drawn afterwards";
}

TEST_F(ReaderTest, PathPageDrawsEveryPathOnly) {
  ASSERT_EQ(PDFManager::load_document(fixtures::path_only_pdf(), ""), base::kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  // The fraction of 612.9 is dropped, not rounded, so the image is 612 wide.
  const cv::Mat paths = PageImageExport::render_path_page(612.9f, 792.0f);
  ASSERT_EQ(paths.size(), cv::Size(612, 792));
  ASSERT_EQ(paths.type(), CV_8UC4);
  struct Area {
    const char* name;
    int left, bottom, right, top;
    bool drawn;
  } const areas[] = {
      {"top-level text", 72, 676, 150, 712, false}, {"text inside a form", 318, 676, 420, 712, false},
      {"image", 425, 405, 515, 495, false},         {"table rules", 70, 398, 374, 522, true},
      {"circle polygon", 440, 160, 520, 240, true}, {"8-point polygon", 205, 205, 255, 255, true},
  };
  for (const Area& area : areas) {
    const int ink = ink_in(paths, area.left, area.bottom, area.right, area.top);
    EXPECT_EQ(ink > 10, area.drawn) << area.name << ": " << ink;
  }
  cv::Mat gray = as_gray(paths);
  // Smoothed edges would leave gray levels between black and white; the mask counts exactly those.
  EXPECT_EQ(cv::countNonZero((gray > 0) & (gray < 255)), 0) << "no anti-aliasing";
}

// The page has fractional sides. The table raster rounds them up to 596 x 842 and the plain
// rendering truncates them to 595 x 841, so ink_in needs a different page height for each.
TEST_F(ReaderTest, RenderingsAtOnePixelPerPointRoundTheTableRasterUp) {
  ASSERT_EQ(PDFManager::load_document(fixtures::fractional_page_pdf(), ""), base::kReaderSuccess);
  engine::FPDF_PAGE page = PDFManager::load_page(0);
  ASSERT_NE(page, nullptr);
  const cv::Mat table = PageImageExport::render_table_path();
  EXPECT_EQ(table.size(), cv::Size(596, 842));
  EXPECT_EQ(table.type(), CV_8UC4);
  const cv::Mat plain = PageImageExport::render_page(page);
  EXPECT_EQ(plain.size(), cv::Size(595, 841));
  EXPECT_EQ(plain.type(), CV_8UC4);
  EXPECT_GT(ink_in(table, 120, 395, 380, 405, 842), 100) << "the rule";
  EXPECT_EQ(ink_in(table, 100, 590, 200, 630, 842), 0) << "no text";
  EXPECT_GT(ink_in(plain, 100, 590, 200, 630, 841), 50) << "text";
  EXPECT_TRUE(PageImageExport::render_page(nullptr).empty());

  const cv::Mat cached = PageImageExport::render_page();
  // Without a page argument the result is not at one pixel per point: its longer side is 1536.
  EXPECT_EQ(std::max(cached.cols, cached.rows), 1536);
  EXPECT_NE(cached.data, PDFManager::get_page_hd_image().data) << "a copy";
}

}  // namespace
}  // namespace morvent::utils
