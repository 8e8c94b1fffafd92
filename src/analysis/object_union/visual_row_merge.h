#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::core {

// Horizontal lines of one visual row whose extents overlap become one line (spans by left edge,
// cleaned). True when any merge happened.
bool merge_overlapping_same_visual_text_lines(std::vector<nimbel::common::TextLine>& lines);

}  // namespace morvent::core
