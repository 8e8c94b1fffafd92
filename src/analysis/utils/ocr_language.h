#pragma once

#include "font/font_fallback.h"
#include "morvent/convert_options.h"

namespace morvent::utils {

class OcrLanguage {
 public:
  // The font-fallback language of an OCR language code: none (0) for codes outside 1..15 and
  // for languages without a fallback language of their own.
  static fontfallback::Language ocr_language_to_ff_language(base::OCRLanguage language);
};

}  // namespace morvent::utils
