/*
 * Runs OCR, background cleaning, dewarping, seal detection and page orientation with real models
 * on page images drawn in memory. Most inputs are encoded to PNG bytes and passed through either
 * the C++ class or the C functions, and the tests check return codes, result contents and written
 * files. The fixture sets the model folder before each test and releases the shared model after
 * it. Results belong to the caller and go back through the matching release call, which two tests
 * confirm by counting live objects.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ai/ordaxis_library.h"
#include "ai/ordaxis_model.h"
#include "fixtures/text_page_image.h"
#include "model/own_module_folder.h"
#include "morvent/library_manager.h"
#include "morvent/morvent_c.h"
#include "morvent/zorv_ordaxis.h"
#include "utils/vel_cv_utils.h"
#include "utils/image_codecs.h"

namespace morvent::ordaxis {
namespace {

namespace fs = std::filesystem;
using model::OrdaxisModel;

const std::vector<std::string> kLines = {"The quick brown fox jumps over the lazy dog.",
                                         "Pack my box with five dozen liquor jugs, said Mr. Baker.",
                                         "Sphinx of black quartz, judge my vow and keep the ledger."};

std::vector<unsigned char> png_of(const cv::Mat& image) {
  std::vector<unsigned char> png;
  morvent::utils::ImageCodecs::encode(".png", image, png);
  return png;
}

// The text page on paper that darkens from left to right, as a photo of a page would.
cv::Mat shaded_page() {
  cv::Mat page = fixtures::text_page_image(kLines, 32);
  for (int x = 0; x < page.cols; ++x) {
    // Multiplying before dividing keeps the integer ramp: 0 at the left edge, 45 in the middle and
    // just under 90 at the right.
    const int shade = 90 * x / page.cols;
    for (int y = 0; y < page.rows; ++y) {
      auto& pixel = page.at<unsigned char>(y, x);
      // Ink minus the shade can fall below 0, and without the clamp the cast would wrap it to a
      // bright value: -45 would become 211.
      pixel = static_cast<unsigned char>(std::max(0, pixel - shade));
    }
  }
  return page;
}

// The text page in colour with a red ring seal of `radius` pixels at (cx, cy).
cv::Mat sealed_page(int cx, int cy, int radius) {
  cv::Mat page;
  cv::cvtColor(fixtures::text_page_image(kLines, 32), page, cv::COLOR_GRAY2BGR);
  // The colour is in BGR order, so 220 is the red part. The 6 pixel line is centred on the radius
  // and reaches about 3 pixels beyond it.
  cv::circle(page, {cx, cy}, radius, cv::Scalar(40, 30, 220), 6);
  cv::putText(page, "SEAL", {cx - radius / 2, cy + 8}, cv::FONT_HERSHEY_SIMPLEX, 1.0, cv::Scalar(40, 30, 220), 3);
  return page;
}

// Only builds the path and creates nothing. The process id keeps test processes running at the
// same time from sharing a file, while the same name within one process gives the same path.
fs::path temporary_file(const char* name) {
  return fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()) + ".png");
}

class ZorvOrdaxisTest : public ::testing::Test {
 protected:
  // A failed assertion here skips the test body, so the tests can use api_ without checking it for
  // null.
  void SetUp() override {
    const std::string models = utils::own_module_folder() + "/ordaxis_models";
    ASSERT_EQ(common::LibraryManager::SetOrdaxisModel(models.c_str(), -1), 0);
    api_ = model::ordaxis_api();
    ASSERT_NE(api_, nullptr);
  }
  void TearDown() override { OrdaxisModel::get_instance().release_model(); }
  const model::OrdaxisApi* api_ = nullptr;
};

TEST_F(ZorvOrdaxisTest, OcrWithoutLanguagesReadsEnglish) {
  std::vector<unsigned char> png = fixtures::text_page_png({kLines[0]}, 40);
  ox_ocr_det* detections = nullptr;
  ox_ocr_rec* recognitions = nullptr;
  int count = 0;
  ASSERT_EQ(ZorvOrdaxis::Ocr(png.data(), int(png.size()), {}, &detections, &recognitions, &count), 0);
  // Fatal on purpose: the next line reads element 0, which exists only if a line was found.
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(recognitions[0].text, kLines[0].c_str());
  ZorvOrdaxis::OcrRelease(detections, recognitions);
  EXPECT_EQ(ZorvOrdaxis::Ocr(nullptr, {3}, &detections, &recognitions, &count), 2);
}

TEST_F(ZorvOrdaxisTest, MagicColorFlattensTheBackgroundAndKeepsTheInk) {
  const cv::Mat page = shaded_page();
  std::vector<unsigned char> png = png_of(page);
  // Taken before this test's first inference, so the model loaded by that call accounts for the
  // one extra object expected at the end.
  const long long before = api_->live_objects();
  ox_image result{};
  ASSERT_EQ(Zorv_MagicColorToImage0(png.data(), int(png.size()), &result), 0);
  EXPECT_EQ(result.channels, 3);
  EXPECT_EQ(result.width, page.cols);
  EXPECT_EQ(result.height, page.rows);
  // This header wraps result.data without copying it, so the pixels must be read before the
  // release below. The gray image has its own buffer.
  const cv::Mat enhanced(result.height, result.width, CV_8UC3, result.data);
  cv::Mat gray;
  cv::cvtColor(enhanced, gray, cv::COLOR_BGR2GRAY);
  // The right margin was shaded by about 90 levels; it is paper-white again.
  EXPECT_GT(cv::mean(gray(cv::Rect(gray.cols - 20, 0, 20, gray.rows)))[0], 230);
  double darkest = 0;
  // With only the first output pointer given, this returns just the minimum, the darkest pixel.
  cv::minMaxLoc(gray, &darkest);
  EXPECT_LT(darkest, 60) << "the text stays dark";
  Zorv_MagicColorRelease(&result);
  EXPECT_EQ(result.data, nullptr);
  EXPECT_EQ(api_->live_objects(), before + 1) << "only the single model stays";
}

TEST_F(ZorvOrdaxisTest, MagicColorToFileReportsInferenceNotWriting) {
  std::vector<unsigned char> png = png_of(shaded_page());
  const fs::path output = temporary_file("magic_colour");
  EXPECT_EQ(ZorvOrdaxis::MagicColor(png.data(), int(png.size()), output.c_str()), 0);
  EXPECT_FALSE(morvent::utils::ImageCodecs::read(output.string(), cv::IMREAD_COLOR).empty());
  fs::remove(output);
  // The folder does not exist, so nothing can be written, yet the code is still 0 because
  // inference succeeded.
  EXPECT_EQ(Zorv_MagicColor0(png.data(), int(png.size()), "/nonexistent/folder/out.png"), 0);
  std::vector<unsigned char> garbage(64, 7);
  EXPECT_EQ(Zorv_MagicColor0(garbage.data(), int(garbage.size()), output.c_str()), 87);
  EXPECT_EQ(Zorv_MagicColor0(png.data(), 0, output.c_str()), 86) << "no inference on an empty image";
  // The first output was removed above, so a file here could only come from one of the two failing
  // calls.
  EXPECT_FALSE(fs::exists(output));
}

TEST_F(ZorvOrdaxisTest, DewarpFillsTheResultAndWritesItOnlyWhenAsked) {
  std::vector<unsigned char> png = png_of(fixtures::text_page_image(kLines, 32));
  const long long before = api_->live_objects();
  ox_dewarp result{};
  // A null path asks for the result in memory only.
  ASSERT_EQ(Zorv_Dewarp0(png.data(), int(png.size()), &result, nullptr), 0);
  EXPECT_EQ(result.image.channels, 3);
  EXPECT_GT(result.image.width, 0);
  Zorv_DewarpRelease(&result);
  const fs::path output = temporary_file("dewarp");
  ASSERT_EQ(ZorvOrdaxis::Dewarp(png.data(), int(png.size()), &result, output.c_str()), 0);
  // The file is compared with the result in memory, so this has to come before the release.
  EXPECT_EQ(morvent::utils::ImageCodecs::read(output.string(), cv::IMREAD_COLOR).cols, result.image.width);
  ZorvOrdaxis::DewarpRelease(&result);
  fs::remove(output);
  EXPECT_EQ(Zorv_Dewarp0(png.data(), 0, &result, output.c_str()), 86);
  // The struct was released before the failing call, and that call must leave it without image
  // data.
  EXPECT_EQ(result.image.data, nullptr);
  EXPECT_FALSE(fs::exists(output));
  EXPECT_EQ(api_->live_objects(), before + 1) << "only the single model stays";
}

TEST_F(ZorvOrdaxisTest, StampDetectionFindsTheRedSeal) {
  const cv::Mat page = sealed_page(600, 90, 60);
  std::vector<unsigned char> png = png_of(page);
  ox_detection* detections = nullptr;
  int count = 0;
  ASSERT_EQ(Zorv_StampDetection0(png.data(), int(png.size()), &detections, &count), 0);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(detections[0].label, "seal");
  // The expected box is centre plus or minus radius: 600 - 60 = 540, 90 - 60 = 30, 600 + 60 = 660
  // and 90 + 60 = 150. The tolerance of 6 covers the width of the ring's line.
  EXPECT_NEAR(detections[0].rect[0], 540, 6);
  EXPECT_NEAR(detections[0].rect[1], 30, 6);
  EXPECT_NEAR(detections[0].rect[2], 660, 6);
  EXPECT_NEAR(detections[0].rect[3], 150, 6);
  EXPECT_GT(detections[0].score, 0.5f);
  Zorv_StampDetectionRelease(detections);
  // Layout results are freed the same way.
  ASSERT_EQ(ZorvOrdaxis::StampDetection(png.data(), int(png.size()), &detections, &count), 0);
  ZorvOrdaxis::LayoutAnalysisRelease(detections);
  std::vector<unsigned char> plain = png_of(fixtures::text_page_image(kLines, 32));
  // count still holds the previous call's value, so the 0 below shows that finding nothing is
  // reported as well.
  ASSERT_EQ(Zorv_StampDetection0(plain.data(), int(plain.size()), &detections, &count), 0);
  EXPECT_EQ(count, 0) << "black text is no seal";
  Zorv_StampDetectionRelease(detections);
}

TEST_F(ZorvOrdaxisTest, ASingleModelUsedByTwoCallersAtOnceServesBoth) {
  std::vector<unsigned char> png = png_of(sealed_page(600, 90, 60));
  // Sized up front so that each thread writes only its own element and nothing is reallocated. The
  // -1 start value exposes a call that never stored its result.
  std::vector<int> codes(4, -1);
  std::vector<int> counts(4, -1);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    // The index is captured by value because the loop changes it while threads run. The rest is
    // captured by reference and outlives the threads, which are joined before the results are
    // read.
    threads.emplace_back([&, i] {
      ox_detection* detections = nullptr;
      codes[i] = Zorv_StampDetection0(png.data(), int(png.size()), &detections, &counts[i]);
      Zorv_StampDetectionRelease(detections);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(codes[i], 0) << i;
    EXPECT_EQ(counts[i], 1) << i;
  }
}

TEST_F(ZorvOrdaxisTest, PageOrientationAndFlatteningOnPageImages) {
  OrdaxisModel& models = OrdaxisModel::get_instance();
  cv::Mat turned;
  cv::rotate(fixtures::text_page_image(kLines, 40), turned, cv::ROTATE_90_CLOCKWISE);
  nimbel::common::ImageObject page;
  ASSERT_TRUE(utils::VelCVUtils::mat_to_image_object(turned, page, {}));
  int angle = -1;
  float score = 0;
  EXPECT_EQ(models.classify_document_orientation(page, &angle, &score), 0);
  // The angle is the clockwise turn the page has undergone, not the 270 degrees that would set it
  // upright.
  EXPECT_EQ(angle, 90);
  // A missing angle output has its own code, 80, distinct from the 86 for an empty image.
  EXPECT_EQ(models.classify_document_orientation(page, nullptr, &score), 80);
  EXPECT_EQ(models.classify_document_orientation(nimbel::common::ImageObject{}, &angle, &score), 86);

  nimbel::common::ImageObject flat;
  ASSERT_EQ(models.dewarp_v2(page, flat), 0);
  const cv::Mat flattened = utils::VelCVUtils::image_object_to_mat_view(flat);
  EXPECT_EQ(flattened.channels(), 3);
  EXPECT_EQ(flattened.rows, turned.rows);
  EXPECT_EQ(models.dewarp_v2(nimbel::common::ImageObject{}, flat), 86);
}

}  // namespace
}  // namespace morvent::ordaxis
