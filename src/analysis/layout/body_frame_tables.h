#pragma once

#include <vector>

#include "model/geometry.h"
#include "model/path_records.h"

namespace morvent::core {

// Ruled border groups that are a drawing frame round the page body (a frame with a title block
// at its foot), possibly holding ruled tables drawn on the frame's own side rules. A reader sees
// the page's text and those tables inside the frame, not one table.
class BodyFrameTables {
 public:
  // Frames stand this many points tall at least.
  static constexpr float kMinFrameHeight = 300.0f;

  // The tables the group draws: `box` (the group's box) when the group is no frame; for a frame,
  // the box of every grid of at least two rows that stands inside it away from its top and
  // bottom edges, as wide as the grid's rules.
  static std::vector<nimbel::common::Rect> tables_of(const nimbel::common::PathGroup& group,
                                                     const nimbel::common::Rect& box);
};

}  // namespace morvent::core
