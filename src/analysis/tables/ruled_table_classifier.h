#pragma once

#include <vector>

#include "analysis/tables/crop_rules.h"
#include "model/geometry.h"
#include "model/path_records.h"

namespace cv {
class Mat;
}

namespace morvent::utils {

// Whether a table region is ruled: rule segments of its raster crop and the straight and dotted
// line paths of the page that fall on its rectangle.
class RuledTableClassifier {
 public:
  // 2 (standard_table) when the rules form a grid that the vector paths confirm or whose outer
  // frame covers the crop; 3 (unstandard_table) otherwise. `rect` is in page points and `paths`
  // may be null; path segments are read relative to the rectangle's corner, so they agree with
  // the crop at one pixel per point.
  static int classify_table_type(const cv::Mat& crop, const nimbel::common::Rect& rect,
                                 const std::vector<nimbel::common::PathObject>* paths);
  // The same with the crop's rules already found.
  static int classify_table_type(const cv::Mat& crop, const CropRules& crop_rules, const nimbel::common::Rect& rect,
                                 const std::vector<nimbel::common::PathObject>* paths);
};

}  // namespace morvent::utils
