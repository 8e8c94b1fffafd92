/*
 * Checks that get_docx_scale shrinks a page whose longer side exceeds 1417.5 and never enlarges
 * the smaller ones tried here.
 */
#include <gtest/gtest.h>

#include "utils/page_scale.h"

namespace morvent::utils {
namespace {

TEST(PageScaleTest, LongerSideLimitedTo1417Point5) {
  EXPECT_EQ(PageScale::get_docx_scale(612, 792), 1.0f);
  EXPECT_FLOAT_EQ(PageScale::get_docx_scale(2000, 1000), 0.70875f);  // 1417.5 / 2000
  // Here the height decides: 1417.5 / 2835 = 0.5.
  EXPECT_FLOAT_EQ(PageScale::get_docx_scale(1000, 2835), 0.5f);
  EXPECT_EQ(PageScale::get_docx_scale(1417.5f, 1417.5f), 1.0f);
}

}  // namespace
}  // namespace morvent::utils
