#pragma once

#include "model/text_model.h"

namespace morvent::utils {

// An OCR heading read with spaces between its Roman letters ("I I I", "i v") becomes the numeral
// ("III", "iv"). True when the line was repaired; the line must be horizontal and hold a single
// OCR span of at least three characters.
bool normalize_spaced_ocr_roman_heading(nimbel::common::TextLine& line);

}  // namespace morvent::utils
