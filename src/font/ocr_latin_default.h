#pragma once

#include <string>

#include "font/font_info.h"

// The face Latin-only OCR text is written with when the OCR document face is East Asian.
namespace font {

// "Arial".
std::string ocr_latin_default_family();
// The regular catalogue face of that family (an alias face included); null when there is none.
const nimbel::common::FontInfo* ocr_latin_default_face();

}  // namespace font
