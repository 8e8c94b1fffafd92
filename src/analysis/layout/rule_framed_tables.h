#pragma once

#include <vector>

#include "analysis/layout/text_cell_rows.h"
#include "model/geometry.h"
#include "model/path_records.h"

namespace morvent::core {

// Tables ruled only across their width, as journals set them: a rule above the header, one
// below it and one at the foot, all of one extent, with rows of cells in columns between them.
class RuleFramedTables {
 public:
  // Horizontal rules shorter than this (points) frame no table.
  static constexpr float kMinRuleLength = 60.0f;

  // The box of each such table: from its first to its last rule, as wide as the rules. A frame
  // that a vertical rule enters is a ruled grid and left out.
  static std::vector<nimbel::common::Rect> find(const std::vector<TextCellRow>& rows,
                                                const std::vector<nimbel::common::PathObject>& line_segments);
};

}  // namespace morvent::core
