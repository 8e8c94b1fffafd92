#pragma once

#include <cstdint>

#include "font/ocr/ocr_document_font_plan.h"

namespace font {

// The OCR language of weighted code points (its OCR language code): the script with the
// greatest weight, Han read as Japanese or Korean when kana or Hangul is present, and as
// Traditional Chinese when more of its weight lies on characters only Big5 has than on
// characters only GB 2312 has. 0 when no code point belongs to a script.
int32_t detect_ocr_language(const OcrCodePointWeights& codepoints);

}  // namespace font
