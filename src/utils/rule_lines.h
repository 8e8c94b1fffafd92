#pragma once

#include <vector>

#include "model/geometry.h"

namespace cv {
class Mat;
}  // namespace cv

namespace morvent::utils {

// Ruling lines of a raster, in its pixels.
class RuleLines {
 public:
  // Empties both lists, then adds a horizontal line through the middle of every external
  // contour of the horizontal rule mask more than three times as wide as high, and a vertical
  // line for every contour of the vertical mask more than three times as high as wide, in
  // contour order. Both lists stay empty for an empty image or one that is not 8-bit gray,
  // BGR or BGRA.
  static void get_lines_from_image(const cv::Mat& image, std::vector<nimbel::common::Line>& horizontal_lines,
                                   std::vector<nimbel::common::Line>& vertical_lines);
};

}  // namespace morvent::utils
