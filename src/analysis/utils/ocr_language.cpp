#include "analysis/utils/ocr_language.h"

#include <array>

namespace morvent::utils {
namespace {

// Font-fallback language codes: 0 none, 1 en, 2 zh-Hans, 3 zh-Hant, 4 ja, 5 ko, 6 ar, 7 he,
// 8 th, 9 hi, 10 ta, 11 ru.
constexpr std::array<int, 16> kFallbackLanguageByOcrLanguage = {
    0,   // 0: none
    2,   // 1: Simplified Chinese
    3,   // 2: Traditional Chinese
    1,   // 3: English
    5,   // 4: Korean
    4,   // 5: Japanese
    1,   // 6: English
    9,   // 7: Hindi
    11,  // 8: Russian
    6,   // 9: Arabic
    10,  // 10: Tamil
    0,   // 11: Telugu
    0,   // 12: Kannada
    8,   // 13: Thai
    0,   // 14: Greek
    11,  // 15: Russian
};

}  // namespace

int OcrLanguage::ocr_language_to_ff_language(int language) {
  if (language < 1 || language >= static_cast<int>(kFallbackLanguageByOcrLanguage.size())) {
    return 0;
  }
  return kFallbackLanguageByOcrLanguage[language];
}

}  // namespace morvent::utils
