/*
 * Maps OCR language codes to font-fallback languages through a table indexed by the code itself,
 * with a range check before the lookup.
 */
#include "analysis/utils/ocr_language.h"

#include <array>

namespace morvent::utils {
namespace {

using fontfallback::Language;

constexpr Language kNoLanguage = static_cast<Language>(0);

// An entry's position is its code, so inserting or reordering entries would shift the languages
// after it. Several codes may share one language: 3 and 6 both give English.
constexpr std::array<Language, 16> kFallbackLanguageByOcrLanguage = {
    kNoLanguage,                    // 0: none
    Language::kSimplifiedChinese,   // 1
    Language::kTraditionalChinese,  // 2
    Language::kEnglish,             // 3
    Language::kKorean,              // 4
    Language::kJapanese,            // 5
    Language::kEnglish,             // 6
    Language::kHindi,               // 7
    Language::kRussian,             // 8
    Language::kArabic,              // 9
    Language::kTamil,               // 10
    kNoLanguage,                    // 11: Telugu
    kNoLanguage,                    // 12: Kannada
    Language::kThai,                // 13
    kNoLanguage,                    // 14: Greek
    Language::kRussian,             // 15
};

}  // namespace

Language OcrLanguage::ocr_language_to_ff_language(base::OCRLanguage language) {
  // Code 16 equals the table size and is rejected, as is -1; a new code needs its table entry
  // first.
  if (language < 1 || language >= static_cast<int>(kFallbackLanguageByOcrLanguage.size())) {
    return kNoLanguage;
  }
  return kFallbackLanguageByOcrLanguage[language];
}

}  // namespace morvent::utils
