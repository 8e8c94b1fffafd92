#pragma once

#include "model/geometry.h"

namespace cv {
class Mat;
}  // namespace cv

namespace morvent::utils {

// Colours measured on 8-bit rasters. Every colour returned has alpha 255.
class ImageColors {
 public:
  // The dominant colour, read from an evenly spaced sample of at most about 4096 pixels: the
  // value more than half of the samples take (alpha not read), else the largest of up to four
  // k-means clusters of the samples in HSV (the later cluster on a tie), seeded the same way on
  // every call so equal images give equal colours; the thread's random generator is left as it
  // was. Opaque black for an empty image or one that is not BGR or BGRA. Each thread keeps the
  // colours of the last crops it clustered.
  static nimbel::common::Color get_main_color(const cv::Mat& image);

  // The mean colour of the pixels brighter than Otsu's threshold (all pixels when none is);
  // opaque white for an empty image or one that is not gray, BGR or BGRA.
  static nimbel::common::Color sample_scan_cell_background(const cv::Mat& image);
};

}  // namespace morvent::utils
