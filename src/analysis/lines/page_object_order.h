#pragma once

#include <vector>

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
};

}  // namespace morvent::utils
