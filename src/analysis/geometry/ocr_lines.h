#pragma once

#include "model/text_model.h"

namespace morvent::utils {

// OCR text only: some run has OCR provenance and the other runs hold nothing but blanks
// (NUL, tab, line feed, carriage return, space, U+00A0, U+200B, U+3000).
bool is_ocr_only_line(const nimbel::common::TextLine& line);

}  // namespace morvent::utils
