#pragma once

#include <cstddef>
#include <optional>

#include "model/text_model.h"

namespace morvent::conversion::docx {

// A section number that opens a contents entry's title, parted from the words of the title by a
// wide gap ("6.1        Fonts"): char offsets in the line, and where the words start.
struct CatalogueNumberGap {
  std::size_t number_end = 0;   // one past the number's last char
  std::size_t title_begin = 0;  // the first char of the words
  float number_left = 0.0f;     // the left edge of the number
  float title_left = 0.0f;      // the left edge of the words
};

// The chars of an entry line before its page label of `label_chars` chars.
std::size_t catalogue_title_chars(const nimbel::common::TextLine& line, std::size_t label_chars);

// The number gap of an entry line whose title takes its first `title_chars` chars; none when the
// title opens with no section number (digits and letters with dots, holding a digit or one
// capital) followed by blanks, or the gap is under one and a half line heights.
std::optional<CatalogueNumberGap> find_catalogue_number_gap(const nimbel::common::TextLine& line,
                                                            std::size_t title_chars);

}  // namespace morvent::conversion::docx
