#include <gtest/gtest.h>

#include "analysis/vel_algorithm.h"

namespace morvent::utils {
namespace {

TEST(OcrLanguageTest, FallbackLanguageOfEachCode) {
  // 0 none, 1 en, 2 zh-Hans, 3 zh-Hant, 4 ja, 5 ko, 6 ar, 8 th, 9 hi, 10 ta, 11 ru.
  const int expected[] = {0, 2, 3, 1, 5, 4, 1, 9, 11, 6, 10, 0, 0, 8, 0, 11, 0};
  for (int code = 0; code <= 16; ++code) {
    EXPECT_EQ(static_cast<int>(VELAlgorithm::ocr_language_to_ff_language(code)), expected[code])
        << code;
  }
  EXPECT_EQ(static_cast<int>(VELAlgorithm::ocr_language_to_ff_language(-1)), 0);
}

}  // namespace
}  // namespace morvent::utils
