#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <cstdint>
#include <functional>
#include <vector>

#include "utils/image_codecs.h"
#include "utils/recent_png_encodings.h"

namespace morvent::test::recent_png_encodings {
namespace {

using Bytes = std::vector<unsigned char>;

// Distinct noise for each seed, so that no two test images share their bytes by chance.
cv::Mat noise(int rows, int cols, int type, std::uint64_t seed) {
  cv::Mat image(rows, cols, type);
  cv::RNG random(seed);
  random.fill(image, cv::RNG::UNIFORM, cv::Scalar::all(0), cv::Scalar::all(256));
  return image;
}

Bytes direct_png(const cv::Mat& pixels) {
  Bytes png;
  EXPECT_TRUE(utils::ImageCodecs::encode(".png", pixels, png));
  return png;
}

Bytes reused_png(const cv::Mat& pixels) {
  Bytes png;
  EXPECT_TRUE(utils::encode_png_reusing_recent(pixels, png));
  return png;
}

// Each case encodes a first image, then a second one made from it: the second must get its own
// pixels' encoding whether or not the first one's is reused.
TEST(RecentPngEncodingsTest, GivesTheEncodingOfTheVeryPixels) {
  struct Case {
    const char* name;
    std::function<cv::Mat(const cv::Mat&)> second;
  };
  const Case cases[] = {
      {"the same pixels again", [](const cv::Mat& first) { return first.clone(); }},
      {"one byte changed",
       [](const cv::Mat& first) {
         cv::Mat changed = first.clone();
         changed.data[changed.total() * changed.elemSize() / 2] ^= 1;
         return changed;
       }},
      {"the same bytes as other rows and columns", [](const cv::Mat& first) { return first.reshape(0, 12).clone(); }},
      {"the same bytes as three channels", [](const cv::Mat& first) { return first.reshape(3).clone(); }},
      {"the same bytes at 16 bits", [](const cv::Mat& first) {
         return cv::Mat(first.rows, first.cols * 2, CV_16UC1, first.data).clone();
       }},
      {"a window of the first", [](const cv::Mat& first) { return first(cv::Rect(1, 1, 4, 3)); }},
  };
  std::uint64_t seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const cv::Mat first = noise(6, 8, CV_8UC4, seed++);
    ASSERT_EQ(reused_png(first), direct_png(first));
    const cv::Mat second = c.second(first);
    EXPECT_EQ(reused_png(second), direct_png(second));
  }
}

}  // namespace
}  // namespace morvent::test::recent_png_encodings
