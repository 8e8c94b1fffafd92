/*
 * Writes small PNG, JPEG and TIFF files with known resolution data and checks what
 * read_image_resolution returns for them. A file that states no usable resolution, is no image or
 * does not exist gives an empty optional.
 */
#include "utils/image_resolution.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "api/scratch_folder.h"
#include "fixtures/resolution_images.h"

namespace {

using morvent::fixtures::JfifUnit;
using morvent::fixtures::write_jpeg;
using morvent::fixtures::write_jpeg_density;
using morvent::fixtures::write_png;
using morvent::fixtures::write_tiff;
using morvent::utils::read_image_resolution;

TEST(ImageResolutionTest, ReadsTheResolutionTheFileStates) {
  const morvent::testing::ScratchFolder scratch;
  // The writers below capture this by reference, so it has to outlive the table.
  const cv::Mat picture(40, 60, CV_8UC3, cv::Scalar(90, 160, 220));
  using Writer = std::function<bool(const std::string&)>;
  struct Case {
    const char* name;
    const char* file;
    Writer write;
    // Empty when the reader should report nothing.
    std::optional<double> expected;  // pixels per inch on both axes
  };
  // PNG stores whole pixels per metre and JPEG may count per centimetre, so the values do not
  // convert evenly: 118 * 2.54 = 299.72. The exact comparison with 300 below therefore holds only
  // if the result is rounded.
  const Case cases[] = {
      {"PNG pHYs at 300 dpi", "a.png", [&](auto& p) { return write_png(p, picture, 300.0); }, 300},
      {"PNG pHYs at 96 dpi", "b.png", [&](auto& p) { return write_png(p, picture, 96.0); }, 96},
      {"PNG without pHYs", "c.png", [&](auto& p) { return write_png(p, picture, std::nullopt); }, {}},
      {"PNG pHYs at 1 dpi is implausible", "d.png", [&](auto& p) { return write_png(p, picture, 1.0); },
       {}},
      {"JPEG density per inch", "a.jpg", [&](auto& p) { return write_jpeg(p, picture, 300); }, 300},
      {"JPEG density per centimetre", "b.jpg",
       [&](auto& p) { return write_jpeg_density(p, picture, JfifUnit::kPerCentimetre, 118, 118); },
       300},  // 118 per cm = 299.7 per inch
      {"JPEG aspect ratio only", "c.jpg", [&](auto& p) { return write_jpeg(p, picture, std::nullopt); },
       {}},
      {"TIFF resolution per inch", "a.tif", [&](auto& p) { return write_tiff(p, picture, 200); }, 200},
      {"TIFF without resolution", "b.tif", [&](auto& p) { return write_tiff(p, picture, std::nullopt); },
       {}},
      {"not an image", "e.png", [](auto& p) { return static_cast<bool>(std::ofstream(p) << "text"); }, {}},
  };
  for (const Case& c : cases) {
    const std::string path = scratch.file(c.file);
    // A fixture that failed to write would otherwise pass as a file without resolution.
    ASSERT_TRUE(c.write(path)) << c.name;
    const auto resolution = read_image_resolution(path);
    ASSERT_EQ(resolution.has_value(), c.expected.has_value()) << c.name;
    // Both optionals are empty here, as the assertion above compared them; past this line both
    // hold a value.
    if (!resolution) continue;
    EXPECT_DOUBLE_EQ(resolution->horizontal, *c.expected) << c.name;
    EXPECT_DOUBLE_EQ(resolution->vertical, *c.expected) << c.name;
  }
  EXPECT_FALSE(read_image_resolution(scratch.file("missing.png")).has_value());
}

TEST(ImageResolutionTest, AxesMayDiffer) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("fax.jpg");
  // Unequal densities, as in fax images, show that the axes are neither averaged nor swapped.
  ASSERT_TRUE(write_jpeg_density(path, cv::Mat(20, 20, CV_8UC1, cv::Scalar(255)), JfifUnit::kPerInch,
                                 204, 196));
  const auto resolution = read_image_resolution(path);
  ASSERT_TRUE(resolution.has_value());
  EXPECT_DOUBLE_EQ(resolution->horizontal, 204);
  EXPECT_DOUBLE_EQ(resolution->vertical, 196);
}

}  // namespace
