#pragma once

// Stacks of single-line texts sharing a left edge: one column-forming unit of the visual sheet
// layout instead of one boundary proposal per line.

#include <vector>

#include "model/page_object.h"

namespace morvent::conversion::xlsx {

struct StableVisualTextBlock {
  std::vector<nimbel::common::PageObject*> members;  // top to bottom
  nimbel::common::Rect bounds;                       // union of the members' rectangles
  float mean_left = 0.0f;
};

class VisualTextBlocks {
 public:
  // Runs of at least three single-line texts (no inline images, not over a table) whose left
  // edges agree within clamp(0.004 page width, 2, 4) and whose vertical gaps stay within
  // clamp(2.5 taller height, 8, 28); in left-edge order, each group's runs top to bottom.
  static std::vector<StableVisualTextBlock> build_stable_visual_text_blocks(
      const std::vector<nimbel::common::PageObject*>& objects, const nimbel::common::Rect& page);
};

}  // namespace morvent::conversion::xlsx
