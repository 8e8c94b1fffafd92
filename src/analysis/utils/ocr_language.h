#pragma once

namespace morvent::utils {

class OcrLanguage {
 public:
  // The font-fallback language code of an OCR language code (an OCRLanguage value): 0 for
  // codes outside 1..15 and for languages without a fallback language of their own.
  static int ocr_language_to_ff_language(int language);
};

}  // namespace morvent::utils
