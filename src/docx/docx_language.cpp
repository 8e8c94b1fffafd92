/*
 * Chooses a Word language tag from three sources of rising priority: the font language class, the
 * first configured OCR language, and the language found in the pages' text. A fixed table gives an
 * OCR code both its tag and, for some codes, a font language class. The resolver at the end uses
 * the two lookups and the class-to-tag switch, and passes the class on to the text analysis as its
 * starting value.
 */
#include "docx/docx_language.h"

#include <array>

#include "analysis/page/document_language.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::FontLanguage;

struct OcrLanguageEntry {
  const char* tag;
  std::optional<FontLanguage> font_language;
};

// Indexed by OCR language code; code 0 has no tag.
constexpr std::array<OcrLanguageEntry, 16> kOcrLanguages{{
    {"", std::nullopt},
    {"zh-CN", FontLanguage::kSimplifiedChinese},
    {"zh-TW", FontLanguage::kTraditionalChinese},
    {"en-US", FontLanguage::kLatin},
    {"ko-KR", FontLanguage::kKorean},
    {"ja-JP", FontLanguage::kJapanese},
    {"en-US", FontLanguage::kLatin},
    {"hi-IN", std::nullopt},
    {"ru-RU", std::nullopt},
    {"ar-SA", std::nullopt},
    {"ta-IN", std::nullopt},
    {"te-IN", std::nullopt},
    {"kn-IN", std::nullopt},
    {"th-TH", FontLanguage::kThai},
    {"el-GR", std::nullopt},
    {"ru-RU", std::nullopt},
}};

// Equals the last index of kOcrLanguages, so it has to move with the table's size.
constexpr base::OCRLanguage kLastTaggedOcrLanguage = 15;

// Gives null for a negative code or one of 16 and above. Code 0 yields a real entry with an empty
// tag, so callers get an empty string either way. The sign test comes before the cast, which would
// turn -1 into a huge index.
const OcrLanguageEntry* ocr_entry(base::OCRLanguage language) {
  if (language < 0 || static_cast<std::size_t>(language) >= kOcrLanguages.size()) return nullptr;
  return &kOcrLanguages[static_cast<std::size_t>(language)];
}

}  // namespace

std::string font_language_to_docx_language(FontLanguage language) {
  switch (language) {
    case FontLanguage::kSimplifiedChinese: return "zh-CN";
    case FontLanguage::kTraditionalChinese: return "zh-TW";
    case FontLanguage::kKorean: return "ko-KR";
    case FontLanguage::kJapanese: return "ja-JP";
    case FontLanguage::kThai: return "th-TH";
    default: return "en-US";
  }
}

std::string ocr_language_to_docx_language(base::OCRLanguage language) {
  const OcrLanguageEntry* entry = ocr_entry(language);
  return entry == nullptr ? std::string{} : entry->tag;
}

std::optional<FontLanguage> ocr_language_to_font_language(base::OCRLanguage language) {
  const OcrLanguageEntry* entry = ocr_entry(language);
  return entry == nullptr ? std::nullopt : entry->font_language;
}

std::string resolve_docx_document_language(FontLanguage font_language,
                                           const base::ConvertOptions& options,
                                           const std::vector<nimbel::common::Page>& pages) {
  std::string tag = font_language_to_docx_language(font_language);
  if (options.ocr && options.ocr_language_count > 0) {
    const base::OCRLanguage ocr_language = options.ocr_languages[0];
    if (ocr_language >= 1 && ocr_language <= kLastTaggedOcrLanguage) {
      tag = ocr_language_to_docx_language(ocr_language);
      // For hi-IN the table has no class, so the tag changes while font_language keeps the fonts'
      // class.
      if (const auto mapped = ocr_language_to_font_language(ocr_language)) font_language = *mapped;
    }
  }
  bool seen = false;
  const FontLanguage text_language =
      utils::DocumentLanguage::resolve_document_text_language(pages, font_language, &seen);
  // The OCR tag survives only while no text language was seen; otherwise the tag is built from the
  // text's class.
  return seen ? font_language_to_docx_language(text_language) : tag;
}

}  // namespace morvent::conversion::docx
