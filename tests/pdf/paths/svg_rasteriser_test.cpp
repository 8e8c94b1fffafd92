#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <optional>
#include <string>

#include "pdf/paths/svg_path_reader.h"
#include "pdf/paths/svg_rasteriser.h"

namespace morvent::base {
namespace {

// `paths` (path elements) drawn on a transparent 64 x 64 canvas; the count of pixels touched.
int drawn_pixels(const std::string& paths) {
  const std::optional<SvgDocument> document =
      read_svg_document("<svg width=\"64\" height=\"64\">" + paths + "</svg>");
  EXPECT_TRUE(document.has_value());
  cv::Mat canvas(64, 64, CV_8UC4, cv::Scalar::all(0));
  const SvgRasteriser rasteriser;
  EXPECT_TRUE(rasteriser.draw(*document, canvas));
  cv::Mat alpha;
  cv::extractChannel(canvas, alpha, 3);
  return cv::countNonZero(alpha);
}

std::string stroked(const std::string& data, const std::string& extra = "") {
  return "<path d=\"" + data + "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"4\" " + extra +
         "/>";
}

// Strokes whose every segment is shorter than the stroker's 1/64-pixel unit, or lies beyond the
// coordinate clamp on both ends, never begin a sub-path in the stroker; ending one it did not
// begin made it close borders it never started and crash.
TEST(SvgRasteriserTest, StrokesTheStrokerWouldNotBeginAreLeftOut) {
  const struct Case {
    const char* name;
    std::string paths;
    bool draws;
  } cases[] = {
      {"line of 0.0002 px", stroked("M 4 4 L 4 4.0002"), false},
      {"cubic within the stroker's epsilon", stroked("M 4 4 C 4.01 4, 4.02 4, 4.03 4"), false},
      {"both ends beyond the clamp", stroked("M -1e30 5 L -3e30 5"), false},
      {"closed sub-unit run", stroked("M 9 9 L 9.001 9 Z"), false},
      {"sub-unit dashes of a short dash pattern", stroked("M 4 8 L 4.005 8", "stroke-dasharray=\"1,0.001\""),
       false},
      {"sub-unit run with round caps is a dot", stroked("M 30 30 L 30 30.0001", "stroke-linecap=\"round\""),
       true},
      {"dot far out with round caps", stroked("M 3e6 3e6 L 3e6 3e6", "stroke-linecap=\"round\""), false},
      {"ordinary stroke after a skipped one", stroked("M 4 4 L 4 4.0002") + stroked("M 2 40 L 60 40"),
       true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drawn_pixels(c.paths) > 0, c.draws) << c.name;
  }
}

TEST(SvgRasteriserTest, AbsurdWidthsAndCoordinatesDrawWithinTheCanvas) {
  const struct Case {
    const char* name;
    std::string paths;
    int min_pixels;
  } cases[] = {
      // A stroke wider than the canvas across it covers every pixel.
      {"width 1e30 across the canvas", "<path d=\"M -10 32 L 80 32\" fill=\"none\" stroke=\"#000000\" "
                                       "stroke-width=\"1e30\"/>",
       64 * 64},
      {"negative width draws nothing", "<path d=\"M 0 32 L 64 32\" fill=\"none\" stroke=\"#000000\" "
                                       "stroke-width=\"-1e30\"/>",
       0},
      // Clamped to +-2^20 pixels, the triangle still covers the canvas.
      {"fill with points at 1e30", "<path d=\"M -1e30 -1e30 L 1e30 -1e30 L 0 1e30 Z\"/>", 64 * 64},
  };
  for (const Case& c : cases) {
    const int pixels = drawn_pixels(c.paths);
    if (c.min_pixels == 0) {
      EXPECT_EQ(pixels, 0) << c.name;
    } else {
      EXPECT_GE(pixels, c.min_pixels) << c.name;
    }
  }
}

}  // namespace
}  // namespace morvent::base
