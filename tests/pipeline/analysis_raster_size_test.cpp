/*
 * Checks the pixel density and raster size chosen for a page against cases worked out by hand. The
 * density starts from the given maximum and is lowered where the longer side would pass 8000
 * pixels or the area 2^25.
 */
#include "pipeline/analysis_raster_size.h"

#include <gtest/gtest.h>

namespace {

using morvent::common::analysis_raster_size;

TEST(AnalysisRasterSizeTest, DensityIsCappedBySideAndArea) {
  struct Case {
    const char* name;
    double width, height, max_density;
    double density;  // computed by hand
    // Whole pixels: 2000 x 2/3 = 1333.3 becomes 1333, while 0.1 x 1 is raised to 1, since a raster
    // needs at least one pixel each way.
    int raster_width, raster_height;
  };
  const Case cases[] = {
      // 612 x 792 x 16 = 7.76e6 pixels: under 2^25.
      {"Letter PDF page", 612, 792, 4, 4.0, 2448, 3168},
      // 8000 / 12000 px/pt.
      {"banner", 2000, 12000, 4, 2.0 / 3.0, 1333, 8000},
      // 8000 / 3370 = 2.3739 gives 4.527e7 pixels, then x sqrt(2^25 / 4.527e7) = 2.0437.
      {"A0 PDF page", 2384, 3370, 4, 2.0437, 4872, 6887},
      {"image kept", 4000, 3000, 1, 1.0, 4000, 3000},
      {"wide image", 10000, 2000, 1, 0.8, 8000, 1600},
      {"tiny page keeps one pixel", 0.1, 0.1, 1, 1.0, 1, 1},
  };
  for (const Case& c : cases) {
    const auto size = analysis_raster_size(c.width, c.height, c.max_density);
    ASSERT_TRUE(size.has_value()) << c.name;
    EXPECT_NEAR(size->pixels_per_point, c.density, 1e-4) << c.name;
    EXPECT_EQ(size->width, c.raster_width) << c.name;
    EXPECT_EQ(size->height, c.raster_height) << c.name;
  }
}

// Width, height and density are each made non-positive in turn, with the other two valid.
TEST(AnalysisRasterSizeTest, NoRasterWithoutAPositiveSize) {
  EXPECT_FALSE(analysis_raster_size(0, 792, 4).has_value());
  EXPECT_FALSE(analysis_raster_size(612, -1, 4).has_value());
  EXPECT_FALSE(analysis_raster_size(612, 792, 0).has_value());
}

}  // namespace
