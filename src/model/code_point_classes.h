#pragma once

#include <cstdint>
#include <vector>

// Classes of single Unicode code points (UTF-32 values). Every function is pure and safe on any
// thread; values above U+10FFFF fall through every range test to the function's last answer.
namespace utils {

enum class Script : std::uint8_t {
  kLatin = 0,
  kHan = 1,
  kEastAsianOther = 2,  // never returned by classify_codepoint; grouped with 1 to 4
  kKana = 3,
  kHangul = 4,
  kThai = 5,
  kArabic = 6,
  kHebrew = 7,
  kIndic = 8,
  kSymbol = 9,
  kPunctuation = 10,  // punctuation, spaces and ASCII controls
  kDigit = 11,        // digits and number forms
  kCombining = 12,    // combining marks and joiners
  kOther = 13,
};

// Classes 1 to 4.
bool is_east_asian_script(Script script);
// Classes 5 to 8.
bool is_complex_script(Script script);

Script classify_codepoint(unsigned int cp);

// Word's font slot of a code point: 0 Latin and other alphabets, 1 East Asian, 2 complex and
// right-to-left scripts, 3 neutral (spaces, symbols, punctuation).
std::uint8_t classify_sw_script_codepoint(unsigned int cp);

// Whether `cp` belongs to the script of a metric sample; East Asian classes match each other.
bool matches_metric_sample_script(unsigned int cp, Script script);

bool is_east_asia_fullwidth_codepoint(unsigned int cp);
bool is_east_asia_halfwidth_codepoint(unsigned int cp);
bool is_east_asia_ambiguous_width_codepoint(unsigned int cp);
// Width classes as Word treats characters inside East Asian text (ambiguous counts as full).
bool is_word_east_asia_context_halfwidth_codepoint(unsigned int cp);
bool is_word_east_asia_context_fullwidth_codepoint(unsigned int cp);

// Punctuation Word lets hang past the line end.
bool is_word_overflow_hanging_punctuation(unsigned int cp);
// False for controls and invisible format characters, which need no glyph of their own.
bool requires_independent_font_glyph(unsigned int cp);
bool is_east_asian_line_break_codepoint(unsigned int cp);
// U+2103 gives U+00B0 U+0043, U+2109 gives U+00B0 U+0046; everything else gives nothing.
std::vector<std::uint32_t> unicode_compatibility_decomposition(unsigned int cp);

}  // namespace utils
