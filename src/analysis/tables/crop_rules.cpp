/*
 * Runs the line search on a table crop and returns its horizontal and vertical segments together.
 */
#include "analysis/tables/crop_rules.h"

#include <opencv2/core.hpp>

#include "utils/vel_cv_utils.h"

namespace morvent::utils {

CropRules find_crop_rules(const cv::Mat& crop) {
  CropRules rules;
  VelCVUtils::get_lines_from_image(crop, rules.horizontal, rules.vertical);
  return rules;
}

}  // namespace morvent::utils
