#pragma once

#include <vector>

#include "model/page.h"

namespace morvent::conversion {

// Markers that page analysis left as text objects of their own (a bullet, a list or section
// number) beside the text they mark on its first row, possibly in another column. For each
// object of `objects`, the index of the text object it marks, or -1: a marker is one short word
// on one line, and its text starts to its right within a few line heights, on the row of the
// marker's middle.
std::vector<int> marked_texts(const std::vector<const nimbel::common::PageObject*>& objects);

}  // namespace morvent::conversion
