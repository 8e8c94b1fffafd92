/*
 * Checks the file suffix given for each image type and the form of the time stamps.
 */
#include <string>

#include <gtest/gtest.h>

#include "analysis/vel_algorithm.h"

namespace morvent::utils {
namespace {

TEST(FileNamingTest, ImageSuffixes) {
  const char* expected[] = {".jpg", ".jpeg", ".jp2", ".png", ".bmp",
                            ".tiff", ".tga", ".gif", ".webp", ".jpg"};
  // Types 0 and 9 both give ".jpg", as does the negative value below.
  for (int type = 0; type <= 9; ++type) {
    EXPECT_EQ(VELAlgorithm::get_image_suffix_str(static_cast<base::ImageType>(type)), expected[type]) << type;
  }
  EXPECT_EQ(VELAlgorithm::get_image_suffix_str(static_cast<base::ImageType>(-3)), ".jpg");
}

TEST(FileNamingTest, TimeStampIsDecimalAndMonotonic) {
  const std::string first = VELAlgorithm::get_time_stamp();
  const std::string second = VELAlgorithm::get_time_stamp();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.find_first_not_of("0123456789"), std::string::npos);
  // Equality is allowed because two calls in a row can fall on the same clock tick.
  EXPECT_LE(std::stoll(first), std::stoll(second));
}

}  // namespace
}  // namespace morvent::utils
