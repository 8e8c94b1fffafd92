#pragma once

#include <vector>

#include "model/geometry.h"

namespace cv {
class Mat;
}

namespace morvent::utils {

// The rule segments found on a table crop's raster. The classifier and the borderless
// recognizer both read them, so a table's crop is searched once.
struct CropRules {
  std::vector<nimbel::common::Line> horizontal;
  std::vector<nimbel::common::Line> vertical;
};

CropRules find_crop_rules(const cv::Mat& crop);

}  // namespace morvent::utils
