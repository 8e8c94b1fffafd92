/*
 * Checks a point sent through a PDF matrix, first in page space and then with y flipped for the
 * screen.
 */
#include "pdf/paths/path_transforms.h"

#include <gtest/gtest.h>

#include "pdf/paths/pdf_path_utils.h"

namespace morvent::base {
namespace {

TEST(PathTransformsTest, MatrixAndScreenFlip) {
  // Scale 2 in x, 3 in y, shear c = 1, moved by (10, 20): (4, 5) -> (2*4 + 1*5 + 10, 3*5 + 20).
  const engine::FS_MATRIX matrix{2, 0, 1, 3, 10, 20};
  const nimbel::common::Point page = PDFPathUtils::transform_by_matrix({4, 5}, matrix);
  EXPECT_FLOAT_EQ(page.x, 23);
  EXPECT_FLOAT_EQ(page.y, 35);
  // The flip follows the matrix: y = 35 becomes 792 - 35 = 757, and x stays 23.
  const nimbel::common::Point screen =
      PDFPathUtils::transform_to_screen_coordinate_system({4, 5}, matrix, 792);
  EXPECT_FLOAT_EQ(screen.x, 23);
  EXPECT_FLOAT_EQ(screen.y, 792 - 35);
}

}  // namespace
}  // namespace morvent::base
