#pragma once

#include <vector>

#include "model/page_object.h"

namespace morvent::core {

// Page objects in reading order: objects sharing a line with the first of a row left to right,
// rows top to bottom. The keys are made total (a NaN coordinate sorts last), so the comparison is
// a strict weak ordering for every input.
void sort_page_objects_in_reading_order(std::vector<nimbel::common::PageObject>& objects);

}  // namespace morvent::core
