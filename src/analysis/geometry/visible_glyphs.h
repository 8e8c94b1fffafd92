#pragma once

#include "model/text_model.h"
#include "model/text_object.h"

namespace morvent::utils {

class VisibleGlyphs {
 public:
  // The pen x of the first character, in span and character order, that is not a space, tab,
  // ideographic space or U+0000 and has a finite pen x. False (out untouched) when none or
  // out is null.
  static bool get_first_visible_text_origin_x(const nimbel::common::TextLine& line, float* out);
  // The same over the object's lines in order.
  static bool get_first_visible_text_origin_x(const nimbel::common::TextObject& object,
                                              float* out);
};

// The span's visible character with a source identity that reaches furthest right
// (right_edge) or left; the first in character order on ties; null when there is none.
const nimbel::common::Char* positioned_edge_char(const nimbel::common::TextSpan& span,
                                                 bool right_edge);

}  // namespace morvent::utils
