#pragma once

#include "model/page.h"

namespace morvent::utils {

// How each remaining figure of a page sits among the text, for the DOCX writer.
class FigurePlacement {
 public:
  // Sets `placement_mode` of every figure with a valid box: 1 page-level or free-standing,
  // 0 an OCR visual crop or over text or a floating frame, 3 alone in its band with text above
  // and below.
  static void assign_figure_placement_modes(nimbel::common::Page& page);
};

}  // namespace morvent::utils
