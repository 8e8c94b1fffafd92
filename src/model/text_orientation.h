#pragma once

#include "model/enums.h"
#include "model/text_model.h"

namespace morvent::utils {

// Whether a text box or span reads horizontally or vertically.
class TextOrientation {
 public:
  // Horizontal when width / height >= hi, vertical when <= lo, unset in between and for boxes
  // that are invalid or have a side under kMinDecidingSide. A non-positive hi or lo selects
  // kDefaultHorizontalRatio or kDefaultVerticalRatio.
  static nimbel::common::Orientation cal_text_line_orientation_by_rect(
      const nimbel::common::Rect& box, float hi, float lo);
  // The same limits as a yes/no: only a box that decides vertical is not horizontal.
  static bool is_text_line_horizontal_by_rect(const nimbel::common::Rect& box, float hi,
                                              float lo);
  // Rotated runs of two or more characters read horizontally; otherwise the union of the
  // visible glyph boxes decides when it is clearly wide or tall; else the fallback.
  static nimbel::common::Orientation cal_text_span_orientation(
      const nimbel::common::TextSpan& span, nimbel::common::Orientation fallback);

  // The limits the callers pass.
  static constexpr float kHorizontalRatio = 1.6f;
  static constexpr float kVerticalRatio = 0.625f;
  static constexpr float kDefaultHorizontalRatio = 1.6f;
  static constexpr float kDefaultVerticalRatio = 0.2f;
  static constexpr float kMinDecidingSide = 10.0f;
};

}  // namespace morvent::utils
