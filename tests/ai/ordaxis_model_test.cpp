#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ai/ordaxis_library.h"
#include "ai/ordaxis_model.h"
#include "ai/ordaxis_status.h"
#include "fixtures/text_page_image.h"
#include "model/own_module_folder.h"
#include "morvent/library_manager.h"
#include "morvent/morvent_c.h"
#include "utils/image_codecs.h"

namespace morvent::model {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kPageLines = {
    "The quick brown fox jumps over the lazy dog.",
    "Pack my box with five dozen liquor jugs, said Mr. Baker.",
    "Invoice 2024-117 was paid on the 3rd of March for 418 euros.",
    "Sphinx of black quartz, judge my vow and keep the ledger.",
    "A second column of numbers follows: 12, 345, 6789 and 10.",
};

std::string installed_models() { return utils::own_module_folder() + "/ordaxis_models"; }

std::string collapse_spaces(const std::string& text) {
  std::istringstream words(text);
  std::string result;
  for (std::string word; words >> word;) result += (result.empty() ? "" : " ") + word;
  return result;
}

std::size_t edit_distance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The recognised lines joined in result order, and the result released.
std::string ocr_text(std::vector<unsigned char>& png) {
  ox_ocr_det* detections = nullptr;
  ox_ocr_rec* recognitions = nullptr;
  int count = 0;
  const int code = Zorv_Ocr0(png.data(), int(png.size()), nullptr, 0, &detections, &recognitions, &count);
  EXPECT_EQ(code, 0);
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(recognitions[i].text) + "\n";
  Zorv_OcrRelease(detections, recognitions);
  return text;
}

std::size_t process_thread_count() {
  const fs::directory_iterator tasks("/proc/self/task");
  return std::size_t(std::distance(fs::begin(tasks), fs::end(tasks)));
}

class OrdaxisModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(common::LibraryManager::SetOrdaxisModel(installed_models().c_str(), -1), 0); }
  void TearDown() override { OrdaxisModel::get_instance().release_model(); }
};

TEST(OrdaxisStatusTest, LibraryStatusesMapToResultCodes) {
  const std::vector<std::pair<int, int>> cases = {
      {0, 0},    {-2, 80},  {-3, 81},  {-4, 2},    {-20, 93},  {-21, 82},  {-22, 83},
      {-23, 84}, {-24, 85}, {-40, 86}, {-41, 87},  {-42, 88},  {-43, 89},  {-60, 90},
      {-61, 26}, {-62, 91}, {-100, 20}, {-101, 21}, {-103, 92}, {-200, 94}, {-1, 100},
      {-102, 100}, {1, 100}, {-5, 100}};
  for (const auto& [status, code] : cases) EXPECT_EQ(code_to_error_code(status), code) << status;
}

TEST(OrdaxisHolderTest, FolderWithoutMetadataIsRefused) {
  const fs::path empty = fs::temp_directory_path() / ("ordaxis_empty_" + std::to_string(::getpid()));
  fs::create_directories(empty);
  EXPECT_EQ(common::LibraryManager::SetOrdaxisModel(empty.c_str(), -1), 29);
  void* handle = nullptr;
  EXPECT_EQ(OrdaxisModel::get_instance().create_ocr_model(&handle, {3}), 82);
  EXPECT_EQ(handle, nullptr);
  fs::remove_all(empty);
  // Without a model folder OCR has no model to create.
  EXPECT_EQ(common::LibraryManager::SetOrdaxisModel("", -1), 29);
  std::vector<unsigned char> png = fixtures::text_page_png({"No model"}, 24);
  ox_ocr_det* detections = nullptr;
  ox_ocr_rec* recognitions = nullptr;
  int count = 0;
  EXPECT_EQ(Zorv_Ocr0(png.data(), int(png.size()), nullptr, 0, &detections, &recognitions, &count), 82);
  EXPECT_EQ(recognitions, nullptr);
  OrdaxisModel::get_instance().release_model();
}

TEST_F(OrdaxisModelTest, InstalledFolderLoadsLayoutButNoTableModels) {
  // The library offers no table model: that pool stays empty and the rule-based routes run.
  EXPECT_EQ(OrdaxisModel::get_instance().layout_pool_size(), 1u);
  EXPECT_EQ(OrdaxisModel::get_instance().table_pool_size(), 0u);
  OrdaxisModel::get_instance().set_model_count(0, -5);
  EXPECT_EQ(OrdaxisModel::get_instance().layout_model_count(), 1);
  EXPECT_EQ(OrdaxisModel::get_instance().table_model_count(), 1);
}

TEST_F(OrdaxisModelTest, OcrOfRenderedPageMatchesItsText) {
  std::vector<unsigned char> png = fixtures::text_page_png(kPageLines, 40);
  std::string expected;
  for (const std::string& line : kPageLines) expected += line + "\n";
  const std::string want = collapse_spaces(expected);
  const std::string got = collapse_spaces(ocr_text(png));
  const double error_rate = double(edit_distance(want, got)) / double(want.size());
  EXPECT_LT(error_rate, 0.02) << got;
}

TEST_F(OrdaxisModelTest, OcrLinesCarryBoxesWordsSizeAndColour) {
  std::vector<unsigned char> png = fixtures::text_page_png({kPageLines[0]}, 40);
  ox_ocr_det* detections = nullptr;
  ox_ocr_rec* recognitions = nullptr;
  int count = 0;
  COCRLanguage english = 3;
  ASSERT_EQ(Zorv_Ocr0(png.data(), int(png.size()), &english, 1, &detections, &recognitions, &count), 0);
  ASSERT_EQ(count, 1);
  const ox_ocr_det& quad = detections[0];
  EXPECT_NEAR(quad.points[0].x, 40, 6);
  EXPECT_EQ(quad.points[0].y, quad.points[1].y);
  EXPECT_GT(quad.points[2].x, quad.points[0].x);
  EXPECT_GT(recognitions[0].score, 0.8f);
  EXPECT_NEAR(recognitions[0].font_size, 40, 15);
  EXPECT_LT(recognitions[0].color[0], 80);
  ASSERT_EQ(recognitions[0].word_count, 9);
  EXPECT_STREQ(recognitions[0].words[1].text, "quick");
  EXPECT_LT(recognitions[0].words[0].box[2], recognitions[0].words[1].box[0]);
  Zorv_OcrRelease(detections, recognitions);
}

TEST_F(OrdaxisModelTest, UnusableImagesGiveCodesNotResults) {
  std::vector<unsigned char> garbage(64, 7);
  std::vector<unsigned char> bomb;
  morvent::utils::ImageCodecs::encode(".png", cv::Mat(1, 1, CV_8UC1, cv::Scalar(0)), bomb);
  // The header's width and height (bytes 16 to 23, big-endian) claim 65536 x 65536 pixels.
  for (int i : {16, 20}) {
    bomb[std::size_t(i)] = 0;
    bomb[std::size_t(i) + 1] = 1;
    bomb[std::size_t(i) + 2] = 0;
    bomb[std::size_t(i) + 3] = 0;
  }
  struct Case {
    std::vector<unsigned char>* bytes;
    int length;
    int code;
  };
  for (const Case& c : {Case{&garbage, 0, 86}, Case{&garbage, 64, 87}, Case{&bomb, int(bomb.size()), 88}}) {
    ox_ocr_det* detections = reinterpret_cast<ox_ocr_det*>(1);
    ox_ocr_rec* recognitions = reinterpret_cast<ox_ocr_rec*>(1);
    int count = 5;
    EXPECT_EQ(Zorv_Ocr0(c.bytes->data(), c.length, nullptr, 0, &detections, &recognitions, &count), c.code);
    EXPECT_EQ(detections, nullptr);
    EXPECT_EQ(recognitions, nullptr);
    EXPECT_EQ(count, 0);
  }
  EXPECT_EQ(Zorv_Ocr(nullptr, nullptr, 0, nullptr, nullptr, nullptr), 2);
  EXPECT_EQ(Zorv_Ocr("/nonexistent/page.png", nullptr, 0, nullptr, nullptr, nullptr), 2);
}

TEST_F(OrdaxisModelTest, OcrResultsAndImagesAreAllReleased) {
  const OrdaxisApi* api = ordaxis_api();
  ASSERT_NE(api, nullptr);
  std::vector<unsigned char> png = fixtures::text_page_png({kPageLines[1]}, 32);
  ocr_text(png);  // creates the shared model
  const long long before = api->live_objects();
  ocr_text(png);
  EXPECT_EQ(api->live_objects(), before);
  OrdaxisModel::get_instance().release_model();
  EXPECT_EQ(api->live_objects(), 0);
}

TEST_F(OrdaxisModelTest, LentAndCopiedPagesReadTheSameAndLeaveNothing) {
  const OrdaxisApi* api = ordaxis_api();
  ASSERT_NE(api, nullptr);
  void* handle = nullptr;
  ASSERT_EQ(OrdaxisModel::get_instance().create_ocr_model(&handle, {3}), 0);
  cv::Mat page;
  cv::cvtColor(fixtures::text_page_image({kPageLines[0], kPageLines[2]}, 32), page, cv::COLOR_GRAY2BGR);
  cv::Mat canvas(page.rows, page.cols + 9, CV_8UC3, cv::Scalar(0, 0, 255));
  page.copyTo(canvas(cv::Rect(0, 0, page.cols, page.rows)));
  const cv::Mat window = canvas(cv::Rect(0, 0, page.cols, page.rows));  // rows not packed: copied
  std::vector<nimbel::common::TextSpan> lent;
  std::vector<nimbel::common::TextSpan> copied;
  EXPECT_EQ(OrdaxisModel::get_instance().ocr(handle, page, lent, nullptr), 0);
  const long long live = api->live_objects();
  EXPECT_EQ(OrdaxisModel::get_instance().ocr(handle, window, copied, nullptr), 0);
  EXPECT_EQ(api->live_objects(), live);
  ASSERT_EQ(lent.size(), copied.size());
  ASSERT_FALSE(lent.empty());
  for (std::size_t i = 0; i < lent.size(); ++i) {
    EXPECT_EQ(lent[i].text, copied[i].text);
    EXPECT_EQ(lent[i].rect.left, copied[i].rect.left);
    EXPECT_EQ(lent[i].rect.bottom, copied[i].rect.bottom);
    EXPECT_EQ(lent[i].style.color.r, copied[i].style.color.r);
  }
  OrdaxisModel::get_instance().release_ocr_model(&handle);
}

TEST_F(OrdaxisModelTest, ConcurrentOcrGivesTheSingleThreadResult) {
  std::vector<unsigned char> png = fixtures::text_page_png({kPageLines[2], kPageLines[3]}, 32);
  const std::string single = ocr_text(png);
  std::vector<std::string> results(4);
  std::vector<std::thread> threads;
  for (std::string& result : results) {
    threads.emplace_back([&png, &result] { result = ocr_text(png); });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& result : results) EXPECT_EQ(result, single);
}

TEST_F(OrdaxisModelTest, OcrRunsOnTheCallingThreadAlone) {
  // A thread the engine has not seen yet: worker threads it started would still be alive when
  // the recognition returns.
  std::vector<unsigned char> png = fixtures::text_page_png({kPageLines[0], kPageLines[4]}, 32);
  std::size_t before = 0;
  std::size_t after = 0;
  std::string text;
  std::thread caller([&] {
    before = process_thread_count();
    text = ocr_text(png);
    after = process_thread_count();
  });
  caller.join();
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(after, before);
}

TEST_F(OrdaxisModelTest, NewFolderReplacesTheSharedOcrModel) {
  std::vector<unsigned char> png = fixtures::text_page_png({kPageLines[0]}, 32);
  ocr_text(png);
  const fs::path empty = fs::temp_directory_path() / ("ordaxis_new_" + std::to_string(::getpid()));
  fs::create_directories(empty);
  EXPECT_EQ(common::LibraryManager::SetOrdaxisModel(empty.c_str(), -1), 29);
  ox_ocr_det* detections = nullptr;
  ox_ocr_rec* recognitions = nullptr;
  int count = 0;
  EXPECT_EQ(Zorv_Ocr0(png.data(), int(png.size()), nullptr, 0, &detections, &recognitions, &count), 82);
  fs::remove_all(empty);
}

TEST_F(OrdaxisModelTest, OrientationOfRotatedPageIsFound) {
  const OrdaxisApi* api = ordaxis_api();
  ASSERT_NE(api, nullptr);
  void* handle = nullptr;
  ASSERT_EQ(api->orientation_create(installed_models().c_str(), &handle), 0);
  const cv::Mat page = fixtures::text_page_image(kPageLines, 40);
  for (const auto& [rotation, expected] : {std::pair{cv::ROTATE_90_CLOCKWISE, 90},
                                           std::pair{cv::ROTATE_90_COUNTERCLOCKWISE, 270}}) {
    cv::Mat rotated;
    cv::rotate(page, rotated, rotation);
    std::vector<unsigned char> png;
    morvent::utils::ImageCodecs::encode(".png", rotated, png);
    ox_image image{};
    ASSERT_EQ(api->image_decode(png.data(), int(png.size()), &image), 0);
    int degrees = -1;
    float score = 0;
    EXPECT_EQ(api->orientation_infer(&handle, &image, &degrees, &score), 0);
    EXPECT_EQ(degrees, expected);
    api->image_release(&image);
  }
  ox_image empty{};
  int degrees = -1;
  float score = 0;
  EXPECT_EQ(api->orientation_infer(&handle, &empty, &degrees, &score), OX_EMPTY_IMAGE);
  api->handle_release(&handle);
  EXPECT_EQ(handle, nullptr);
}

}  // namespace
}  // namespace morvent::model
