#pragma once

#include "model/text_model.h"

namespace font {

// Adjusts the output font measures of spans.
class FontAdjuster {
 public:
  FontAdjuster() = delete;

  // Clears the span's DOCX character spacing: spacing 0, horizontal scale 100 when below 1,
  // and `exact` stored as the flag that the spacing is an exact value to be written.
  static void clear_docx_character_spacing(nimbel::common::TextSpan& span, bool exact);
};

}  // namespace font
