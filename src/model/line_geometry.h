#pragma once

#include "model/geometry.h"

namespace morvent::utils {

class LineGeometry {
 public:
  // Whether two boxes lie on one line (horizontal) or in one column (vertical): not apart by
  // kLineSeparation or more across the reading axis, and their centres across it closer than
  // kLineCentreShare of the larger extent. Invalid boxes are compared by the same rule, with
  // touching boxes counted as not apart.
  static bool is_same_line(const nimbel::common::Rect& a, const nimbel::common::Rect& b,
                           bool horizontal);

  static constexpr float kLineSeparation = 0.3f;
  static constexpr float kLineCentreShare = 0.55f;
};

}  // namespace morvent::utils
