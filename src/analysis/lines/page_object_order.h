#pragma once

#include <vector>

#include "analysis/geometry/upright_frame.h"
#include "model/page_object.h"

namespace morvent::utils {

class PageObjectOrder {
 public:
  // Reading order of finished page objects. Horizontal: objects are grouped into lines (by
  // top, each joining the line whose first object it shares a line with), lines top to bottom,
  // left to right within a line. Vertical: columns right to left, top to bottom within one.
  // Grouping first keeps the comparison a strict weak ordering where same-line tests are not
  // transitive.
  static void sort_pageobject(std::vector<nimbel::common::PageObject>& objects, bool horizontal);
  // The horizontal reading order of objects whose text reads upright in `frame`, measured there.
  static void sort_pageobject(std::vector<nimbel::common::PageObject>& objects, const UprightFrame& frame);
};

}  // namespace morvent::utils
