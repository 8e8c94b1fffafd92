#pragma once

#include "model/text_model.h"

namespace morvent::utils {

class VisualLine {
 public:
  // Two horizontal lines on one visual row (their spans' axes within the row tolerance), else
  // two lines whose boxes share one column.
  static bool is_same_visual_line(const nimbel::common::TextLine& a,
                                  const nimbel::common::TextLine& b);
};

}  // namespace morvent::utils
