/*
 * Checks how image_source_page turns a picture's pixel size, and a resolution if one is stated,
 * into a page size in points.
 */
#include "pdf/image_source_page.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using morvent::base::image_source_page;
using morvent::utils::ImageResolution;

// A side is pixels x 72 / dpi, each axis with its own resolution: 1728 columns at 204 dpi give
// about 609.9 points. Without a stated resolution the longer side decides: 2700 pixels are 9
// inches at 300 dpi and pass, 2699 do not and become 2699 points, one per pixel. 5100 and 5101
// mark the upper end likewise.
TEST(ImageSourcePageTest, PageIsThePictureAtItsResolution) {
  struct Case {
    const char* name;
    int columns, rows;
    std::optional<ImageResolution> stated;
    float width, height;  // points
  };
  const Case cases[] = {
      {"Letter scan at 300 dpi", 2550, 3300, ImageResolution{300, 300}, 612, 792},
      {"stated 72 dpi is followed", 2550, 3300, ImageResolution{72, 72}, 2550, 3300},
      {"fax resolution, axes differ", 1728, 2200, ImageResolution{204, 196}, 1728 * 72.0f / 204,
       2200 * 72.0f / 196},
      {"no data, Letter-sized at 300 dpi", 2550, 3300, std::nullopt, 612, 792},
      {"no data, A4 at 300 dpi", 2480, 3508, std::nullopt, 595.2f, 841.92f},
      {"no data, 9 inches at 300 dpi", 2000, 2700, std::nullopt, 480, 648},
      {"no data, 17 inches at 300 dpi", 5100, 3000, std::nullopt, 1224, 720},
      {"no data, under 9 inches: 72 dpi", 2699, 1000, std::nullopt, 2699, 1000},
      {"no data, over 17 inches: 72 dpi", 5101, 1000, std::nullopt, 5101, 1000},
      {"no data, a screenshot: 72 dpi", 1280, 800, std::nullopt, 1280, 800},
  };
  for (const Case& c : cases) {
    const auto page = image_source_page(c.columns, c.rows, c.stated);
    // The comparison allows for float rounding, as sizes such as 595.2 have no exact binary form.
    EXPECT_FLOAT_EQ(page.width, c.width) << c.name;
    EXPECT_FLOAT_EQ(page.height, c.height) << c.name;
  }
}

}  // namespace
