#pragma once

#include <cstdint>

// Code-point tests of text extraction and its span clean-up, in one place.
namespace morvent::utils {

// Which code points a caller counts as blank; the sets differ on purpose.
enum class BlankSet : std::uint8_t {
  kWordSpaces,    // U+0009, U+0020, U+00A0, U+3000: spaces between words, no-break and ideographic ones included
  kLayoutBlanks,  // U+0009, U+000A, U+000D, U+0020: the spaces and line ends a text layer inserts
  // NUL, U+0009, U+000A, U+000D, U+0020, U+00A0, U+200B, U+3000 and U+FEFF: everything that
  // leaves no ink in a Word line (the widest set)
  kInklessBlanks,
  // The Unicode White_Space code points: U+0009 to U+000D, U+0020, U+0085, U+00A0, U+1680,
  // U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F and U+3000 (no locale involved)
  kUnicodeWhiteSpace,
};

constexpr bool is_blank_code_point(std::uint32_t cp, BlankSet set) {
  switch (set) {
    case BlankSet::kWordSpaces:
      return cp == 0x09 || cp == 0x20 || cp == 0xA0 || cp == 0x3000;
    case BlankSet::kLayoutBlanks:
      return cp == 0x09 || cp == 0x0A || cp == 0x0D || cp == 0x20;
    case BlankSet::kInklessBlanks:
      return cp == 0 || cp == 0x09 || cp == 0x0A || cp == 0x0D || cp == 0x20 || cp == 0xA0 || cp == 0x200B ||
             cp == 0x3000 || cp == 0xFEFF;
    case BlankSet::kUnicodeWhiteSpace:
      return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
             (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
             cp == 0x3000;
  }
  return false;
}

// Ideographs, kana, CJK punctuation and full-width forms: text set without spaces between words.
constexpr bool is_ideograph(std::uint32_t cp) {
  return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Scripts whose words are not set apart by spaces: the ideographs above with the radicals,
// Bopomofo, CJK strokes, enclosed and compatibility forms, the supplementary ideograph planes
// and Yi. Hangul is written with spaces between words, as are the alphabets.
constexpr bool sets_words_without_spaces(std::uint32_t cp) {
  return is_ideograph(cp) || (cp >= 0x2E80 && cp <= 0x2FDF) || (cp >= 0x3100 && cp <= 0x312F) ||
         (cp >= 0x3190 && cp <= 0x33FF) || (cp >= 0xA000 && cp <= 0xA4CF) || (cp >= 0xFE10 && cp <= 0xFE1F) ||
         (cp >= 0xFE30 && cp <= 0xFE6F) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

}  // namespace morvent::utils
