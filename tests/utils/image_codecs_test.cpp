#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "utils/image_codecs.h"

namespace morvent::test {
namespace {

using utils::ImageCodecs;

cv::Mat gradient() {
  cv::Mat image(3, 5, CV_8UC3);
  for (int y = 0; y < image.rows; ++y) {
    for (int x = 0; x < image.cols; ++x) image.at<cv::Vec3b>(y, x) = cv::Vec3b(x * 40, y * 80, 7);
  }
  return image;
}

bool same_pixels(const cv::Mat& a, const cv::Mat& b) {
  return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0.0;
}

TEST(ImageCodecsTest, PngRoundTripsInMemoryAndThroughAFile) {
  const cv::Mat image = gradient();
  std::vector<unsigned char> png;
  ASSERT_TRUE(ImageCodecs::encode(".png", image, png));
  EXPECT_TRUE(same_pixels(ImageCodecs::decode(png, cv::IMREAD_COLOR), image));

  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("image_codecs_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(ImageCodecs::write(path.string(), image));
  EXPECT_TRUE(same_pixels(ImageCodecs::read(path.string(), cv::IMREAD_UNCHANGED), image));
  std::filesystem::remove(path);
}

TEST(ImageCodecsTest, UnreadableInputGivesAnEmptyImage) {
  EXPECT_TRUE(ImageCodecs::decode({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, cv::IMREAD_COLOR).empty());
  EXPECT_TRUE(ImageCodecs::read("/nonexistent/image.png", cv::IMREAD_COLOR).empty());
  EXPECT_FALSE(ImageCodecs::write("/nonexistent/folder/image.png", gradient()));
}

TEST(ImageCodecsTest, UnknownExtensionFailsThatImageOnly) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("image_codecs_" + std::to_string(::getpid()) + ".nosuchformat");
  EXPECT_FALSE(ImageCodecs::write(path.string(), gradient()));
  EXPECT_FALSE(std::filesystem::exists(path));
  std::vector<unsigned char> encoded;
  EXPECT_FALSE(ImageCodecs::encode(".nosuchformat", gradient(), encoded));
  EXPECT_FALSE(ImageCodecs::encode("", gradient(), encoded));
}

}  // namespace
}  // namespace morvent::test
