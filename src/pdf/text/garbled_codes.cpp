#include "pdf/text/garbled_codes.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cmath>

namespace morvent::base {
namespace {

// The writing systems a word may mix; any other script counts as kOther.
enum ScriptBit : unsigned {
  kLatin = 1u << 0,
  kCyrillic = 1u << 1,
  kHan = 1u << 2,
  kKana = 1u << 3,
  kHangul = 1u << 4,
  kOther = 1u << 5,
};

// The script sets real words mix (a word of one script, or one script beside Latin, is fine).
constexpr unsigned kWordScriptSets[] = {
    kLatin | kCyrillic, kHan | kKana | kLatin, kHangul | kHan, kHangul | kLatin, kOther | kLatin,
};

// Glyph boxes of one glyph differ by rounding only; two glyphs differ by more than this (points,
// or this share of the em when that is larger).
constexpr float kGlyphBoxTolerance = 0.1f;
constexpr float kGlyphBoxShare = 0.03f;
// A gap between two glyphs wider than this share of the em is a word gap.
constexpr float kWordGapShare = 0.15f;

UScriptCode script_of(std::uint32_t code_point) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(code_point), &status);
  return U_FAILURE(status) ? USCRIPT_COMMON : script;
}

bool is_space(std::uint32_t code_point) {
  return code_point <= 0x20 || u_isUWhiteSpace(static_cast<UChar32>(code_point));
}

// A gap a reader takes for a space: the text page leaves such spaces out of the chars.
bool is_word_gap(const CodeGlyph& previous, const CodeGlyph& current) {
  return current.em > 0.0f && current.left - previous.right > kWordGapShare * current.em;
}

// A control character (tab and line ends aside), a private-use, unassigned or surrogate code
// point, or the replacement character.
bool is_not_a_character(std::uint32_t code_point) {
  if (code_point == 0x09 || code_point == 0x0A || code_point == 0x0D) return false;
  if (code_point == 0xFFFD || code_point > 0x10FFFF) return true;
  switch (u_charType(static_cast<UChar32>(code_point))) {
    case U_CONTROL_CHAR:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_SURROGATE:
      return true;
    default:
      return false;
  }
}

// The script bit of a letter; 0 for code points every script shares (digits, punctuation,
// symbols, marks) and for Greek, which mathematics sets beside every script.
unsigned script_bit(UScriptCode script) {
  switch (script) {
    case USCRIPT_COMMON:
    case USCRIPT_INHERITED:
    case USCRIPT_GREEK:
      return 0;
    case USCRIPT_LATIN:
      return kLatin;
    case USCRIPT_CYRILLIC:
      return kCyrillic;
    case USCRIPT_HAN:
    case USCRIPT_BOPOMOFO:
      return kHan;
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_KATAKANA_OR_HIRAGANA:
      return kKana;
    case USCRIPT_HANGUL:
      return kHangul;
    default:
      return kOther;
  }
}

// The scripts of one word, with the first script outside the named ones and whether a second
// one came.
class WordScripts {
 public:
  void add(UScriptCode script) {
    const unsigned bit = script_bit(script);
    if (bit == kOther) {
      if (bits_ & kOther) second_other_ = second_other_ || script != other_;
      other_ = (bits_ & kOther) ? other_ : script;
    }
    bits_ |= bit;
  }
  bool plausible() const {
    if (second_other_) return false;
    return std::any_of(std::begin(kWordScriptSets), std::end(kWordScriptSets),
                       [this](unsigned set) { return (bits_ & ~set) == 0; });
  }

 private:
  unsigned bits_ = 0;
  UScriptCode other_ = USCRIPT_COMMON;
  bool second_other_ = false;
};

// Scripts whose letters take no contextual forms: the same code point there is the same glyph.
bool has_one_form(UScriptCode script) { return script_bit(script) != kOther; }

bool drawn_alike(const CodeGlyph& x, const CodeGlyph& y) {
  return x.font == y.font && x.font_size == y.font_size && x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d;
}

float width_of(const CodeGlyph& g) { return g.right - g.left; }

bool has_box(const CodeGlyph& g) { return width_of(g) > 0.0f && g.height > 0.0f; }

// The same letter, digit or symbol, twice in a row in one font at one size, with glyph boxes
// of different sizes.
bool one_code_two_glyphs(const CodeGlyph& previous, const CodeGlyph& current) {
  if (previous.code_point != current.code_point || !drawn_alike(previous, current) || current.font == nullptr ||
      !has_box(previous) || !has_box(current) || !has_one_form(script_of(current.code_point))) {
    return false;
  }
  const auto category = U_GET_GC_MASK(static_cast<UChar32>(current.code_point));
  if ((category & (U_GC_L_MASK | U_GC_N_MASK | U_GC_S_MASK)) == 0) return false;
  const float tolerance = std::max(kGlyphBoxTolerance, kGlyphBoxShare * current.em);
  return std::fabs(width_of(previous) - width_of(current)) > tolerance ||
         std::fabs(previous.height - current.height) > tolerance;
}

}  // namespace

bool codes_are_not_text(const std::vector<CodeGlyph>& chars) {
  WordScripts word;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::uint32_t code_point = chars[i].code_point;
    if (is_not_a_character(code_point)) return true;
    const bool space = is_space(code_point);
    if (space || (i > 0 && is_word_gap(chars[i - 1], chars[i]))) {
      if (!word.plausible()) return true;
      word = WordScripts{};
    }
    if (space) continue;
    word.add(script_of(code_point));
    if (i > 0 && one_code_two_glyphs(chars[i - 1], chars[i])) return true;
  }
  return !word.plausible();
}

}  // namespace morvent::base
