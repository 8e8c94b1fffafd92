#pragma once

#include "model/enums.h"

// What the list layout measures for one level and for one item (page points).
namespace morvent::core {

struct ListLevelLayoutEvidence {
  nimbel::common::AlignmentType marker_alignment = nimbel::common::AlignmentType::kUndetermined;
  float marker_left_x = 0.0f;
  float marker_center_x = 0.0f;
  float marker_right_x = 0.0f;
  float body_x = 0.0f;  // text start on continuation lines
  float first_line_x = 0.0f;
  bool first_line_indented = false;  // every wrapped item starts its first line > 2 pt further right
};

struct ListItemLayoutEvidence {
  float marker_left_x = 0.0f;
  float marker_right_x = 0.0f;
  float body_x = 0.0f;
  float first_line_left = 0.0f;
  bool has_marker = false;
  bool has_level = false;
};

}  // namespace morvent::core
