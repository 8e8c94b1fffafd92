#pragma once

#include "model/geometry.h"
#include "model/text_model.h"

namespace morvent::utils {

class NaturalWrap {
 public:
  // A letter of an alphabet whose words are set apart by spaces (Latin, Greek, Cyrillic...).
  static bool is_space_delimited_character(wchar_t c);

  // The first wrap unit of `below` (its first word, or its first character when that is not a
  // letter of a space-separated alphabet) would not have fitted after the text of `above` inside
  // the container, so the break between the two lines was a wrap and not a paragraph end.
  static bool source_boundary_requires_natural_wrap(const nimbel::common::TextLine& above,
                                                    const nimbel::common::TextLine& below,
                                                    const nimbel::common::Rect& container);
};

// The advance of the line's first wrap unit from the pen of its first non-blank character: to
// the pen of the next word (Latin text) or of the next character (other text); when there is no
// next one, to the right edge of the first word's glyphs. 0 for a line without text.
float first_source_wrap_unit_advance(const nimbel::common::TextLine& line);

}  // namespace morvent::utils
