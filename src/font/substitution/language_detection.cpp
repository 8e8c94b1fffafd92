// The language class of a font's weighted code points, and the adjuster's name resolver.
#include <array>
#include <optional>

#include "font/font_adjuster.h"
#include "model/code_point_classes.h"

namespace font {
namespace {

using nimbel::common::CodePointValues;
using nimbel::common::FontInfo;
using nimbel::common::FontLanguage;

// Buckets in the order that breaks ties: the first of equal sums wins.
constexpr std::array<FontLanguage, 5> kBuckets{FontLanguage::kSimplifiedChinese, FontLanguage::kLatin,
                                               FontLanguage::kKorean, FontLanguage::kJapanese,
                                               FontLanguage::kThai};

// The result indexes kBuckets, so these literals must follow that array's order: U+3042 gives 3,
// Japanese. The ranges do not overlap, so the tests may run in any order. A code point outside
// them, such as U+0100, gives nullopt and adds to no sum.
std::optional<std::size_t> bucket_of(uint32_t code_point) {
  if (code_point >= 0x20 && code_point <= 0xFF) return 1;
  if ((code_point >= 0x4E00 && code_point <= 0x9FFF) || (code_point >= 0x3400 && code_point <= 0x4DBF)) return 0;
  if (code_point >= 0x3040 && code_point <= 0x30FF) return 3;
  if (code_point >= 0xAC00 && code_point <= 0xD7AF) return 2;
  if (code_point >= 0x0E00 && code_point <= 0x0E7F) return 4;
  return std::nullopt;
}

// Symbols and Latin-1 letters, punctuation and spaces, digits, marks and others say nothing.
bool says_nothing(uint32_t code_point) {
  // Relies on the order of utils::Script: kSymbol and whatever is declared after it count as
  // saying nothing.
  return static_cast<int>(utils::classify_codepoint(code_point)) >= static_cast<int>(utils::Script::kSymbol);
}

constexpr uint32_t kBig5CodePage = 0x100000;  // OS/2 code-page bit 20
constexpr uint32_t kGbCodePage = 0x40000;     // bit 18

}  // namespace

FontLanguage FontAdjuster::detect_language(const CodePointValues& weights) const {
  std::array<float, kBuckets.size()> sums{};
  // Kept apart from the sums so that a bucket no code point reached cannot win; when none was
  // reached the answer is Latin.
  std::array<bool, kBuckets.size()> present{};
  for (const auto& [code_point, weight] : weights) {
    if (says_nothing(code_point)) continue;
    const std::optional<std::size_t> bucket = bucket_of(code_point);
    if (!bucket) continue;
    sums[*bucket] += weight > 0.0f ? weight : 1.0f;  // a NaN weight counts as 1 too
    present[*bucket] = true;
  }
  std::optional<std::size_t> winner;
  for (std::size_t bucket = 0; bucket < kBuckets.size(); ++bucket) {
    if (present[bucket] && (!winner || sums[bucket] > sums[*winner])) winner = bucket;
  }
  if (!winner) return FontLanguage::kLatin;
  if (kBuckets[*winner] != FontLanguage::kSimplifiedChinese) return kBuckets[*winner];
  // Han characters serve both Chinese and Japanese, so once they win, the kana decide. Han 40 with
  // kana 10 is below 5 * 10 and gives Japanese; Han 50 with kana 10 is not, and stays Simplified
  // Chinese.
  const float han = sums[0];
  const float kana = sums[3];
  return kana > 0.0f && han < 5.0f * kana ? FontLanguage::kJapanese : FontLanguage::kSimplifiedChinese;
}

FontLanguage FontAdjuster::detect_language(const CodePointValues& weights, const FontInfo& face) const {
  const FontLanguage language = detect_language(weights);
  if (language != FontLanguage::kSimplifiedChinese) return language;
  // A record with a source font is judged by that font's code pages, any other by the face's own.
  const uint32_t code_pages =
      face.source_font_identity.empty() ? face.codepage_ranges[0] : face.source_codepage_ranges[0];
  // Traditional needs the Big5 bit without the GB bit: 0x100000 passes, while 0x140000 has both
  // and stays Simplified.
  return (code_pages & (kBig5CodePage | kGbCodePage)) == kBig5CodePage ? FontLanguage::kTraditionalChinese
                                                                        : FontLanguage::kSimplifiedChinese;
}

std::string FontAdjuster::resolve_font_name(const std::string& name) const { return normalize_font_name(name); }

}  // namespace font
