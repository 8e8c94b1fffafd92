/*
 * Turns the text of a list marker into its number, with a reader chosen by the numbering format.
 * The readers work in three ways: they look a token up in an ordered table and return its
 * one-based position, rewrite foreign digits as ASCII and read those as a decimal, or add up the
 * parts of a Roman or Chinese numeral. Zero is the shared answer for a token that does not fit, so
 * a marker that really reads zero cannot be told from a failure. The only state is a set of
 * constant tables built on first use.
 */
#include "analysis/lists/token_values.h"

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "analysis/lists/counter_tables.h"
#include "analysis/lists/line_start_markers.h"
#include "analysis/lists/marker_bytes.h"
#include "analysis/text/roman_numerals.h"

namespace morvent::utils {
namespace {

using nimbel::common::LevelNumFmt;
using Words = CharTable;

// Reads bare digits with no sign, space or suffix; "007" gives 7.
std::int32_t parseAsciiDigits(std::string_view text) {
  if (text.empty()) return 0;
  std::int64_t value = 0;
  for (const char c : text) {
    if (!isAsciiDigitByte(static_cast<unsigned char>(c))) return 0;
    value = value * 10 + (c - '0');
    // Testing inside the loop keeps value at or below 2147483647 before the next multiplication,
    // so the 64-bit sum cannot overflow however long the text is. "2147483648" gives 0.
    if (value > std::numeric_limits<std::int32_t>::max()) return 0;
  }
  return static_cast<std::int32_t>(value);
}

// Returns the position plus one, which leaves 0 free for "not found". The comparison is byte for
// byte, and the first of two equal entries wins.
std::int32_t indexInList(const Words& list, std::string_view text) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == text) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

// The words are cut as views of `spaced`, so the text must outlive the table; the callers here
// pass string literals. Words must be parted by exactly one space, since a double space would add
// an empty entry and shift the positions that serve as values.
Words wordsOf(std::string_view spaced) {
  Words words;
  std::size_t start = 0;
  while (start < spaced.size()) {
    // For the last word find returns npos; the clamp turns that into the end of the text, and
    // start then moves past it and ends the loop.
    const std::size_t space = std::min(spaced.find(' ', start), spaced.size());
    words.push_back(spaced.substr(start, space - start));
    start = space + 1;
  }
  return words;
}

const Words& cardinalWords() {
  static const Words kWords = wordsOf(
      "one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
      "fifteen sixteen seventeen eighteen nineteen twenty");
  return kWords;
}

// The order is the value: "third" is the third entry and so reads as 3. An entry added or removed
// in the middle would renumber those after it.
const Words& ordinalWords() {
  static const Words kWords = wordsOf(
      "first second third fourth fifth sixth seventh eighth ninth tenth eleventh twelfth "
      "thirteenth fourteenth fifteenth sixteenth seventeenth eighteenth nineteenth twentieth");
  return kWords;
}

// Cardinals are tried in both modes. With ordinals_first, "Third" and "three" both give 3; without
// it "Third" gives 0. Words beyond twenty or twentieth are in neither table and give 0.
std::int32_t englishNumberWordValue(std::string_view text, bool ordinals_first) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (ordinals_first) {
    if (const std::int32_t value = indexInList(ordinalWords(), lower); value > 0) return value;
  }
  return indexInList(cardinalWords(), lower);
}

// Sums a run of three-byte digits starting with lead0 lead1 and third bytes first..first+9.
std::int32_t threeByteDigitsValue(std::string_view text, unsigned char lead0, unsigned char lead1,
                                  unsigned char first) {
  // A length that is a multiple of three makes the reads at i + 1 and i + 2 valid. Full-width "１２"
  // is EF BC 91 EF BC 92; with first = 0x90 the third bytes become '1' and '2', and the result is
  // 12.
  if (text.empty() || text.size() % 3 != 0) return 0;
  std::string ascii;
  for (std::size_t i = 0; i < text.size(); i += 3) {
    const auto third = static_cast<unsigned char>(text[i + 2]);
    if (static_cast<unsigned char>(text[i]) != lead0 ||
        static_cast<unsigned char>(text[i + 1]) != lead1 || third < first || third > first + 9) {
      return 0;
    }
    ascii += static_cast<char>('0' + (third - first));
  }
  return parseAsciiDigits(ascii);
}

// Same method for the two-byte digits U+0660 to U+0669, encoded as D9 A0 to D9 A9: D9 A1 D9 A2
// becomes "12". One foreign character makes the whole token 0.
std::int32_t arabicIndicDigitsValue(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0) return 0;
  std::string ascii;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (static_cast<unsigned char>(text[i]) != 0xD9 || second < 0xA0 || second > 0xA9) return 0;
    ascii += static_cast<char>('0' + (second - 0xA0));
  }
  return parseAsciiDigits(ascii);
}

// Rewrites Unicode Roman numeral characters and ASCII letters as upper-case ASCII; empty when
// another byte occurs.
std::string romanLetters(std::string_view text) {
  static constexpr std::array<std::string_view, 12> kNumerals = {
      "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
  std::string letters;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Covers the single characters for one to twelve, upper case from E2 85 A0 and lower case from
    // E2 85 B0. U+2167 ends in A7, so index 7 adds "VIII". Other characters of that block fall
    // through to the letter test, where the byte E2 yields an empty result.
    if (i + 2 < text.size() && c == 0xE2 && static_cast<unsigned char>(text[i + 1]) == 0x85) {
      const auto third = static_cast<unsigned char>(text[i + 2]);
      if (third >= 0xA0 && third <= 0xAB) {
        letters += kNumerals[third - 0xA0];
        i += 3;
        continue;
      }
      if (third >= 0xB0 && third <= 0xBB) {
        letters += kNumerals[third - 0xB0];
        i += 3;
        continue;
      }
    }
    if (!isAsciiLetterByte(c)) return {};
    letters += static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    ++i;
  }
  return letters;
}

// Reads from the right and subtracts a digit smaller than the largest seen so far. "XIV" goes 5,
// then 5 - 1 = 4, then 4 + 10 = 14. Spelling is not validated: "IIX" gives 8. An empty letter
// string leaves the total at 0.
std::int32_t romanValue(std::string_view text) {
  const std::string letters = romanLetters(text);
  std::int64_t total = 0;
  std::int32_t largest = 0;
  for (auto it = letters.rbegin(); it != letters.rend(); ++it) {
    const std::int32_t digit = roman_digit_value(*it);
    total += digit < largest ? -digit : digit;
    largest = std::max(largest, digit);
  }
  // A negative total is possible when small digits pile up before a larger one: "IIIIIIV" comes to
  // 5 - 6 = -1 and is reported as 0.
  if (total > std::numeric_limits<std::int32_t>::max() || total < 0) return 0;
  return static_cast<std::int32_t>(total);
}

// Values of the entries of chineseDigits(), in its order.
constexpr std::array<std::int32_t, 23> kChineseDigitValues = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1,
                                                               2, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9};

// Returns -1 for a character that is no digit, because 0 is the value of a real digit here. The
// value table runs parallel to chineseDigits(), so a change to the length or order of one must be
// made in the other.
std::int32_t chineseDigitValue(std::string_view c) {
  const std::int32_t index = indexInList(chineseDigits(), c);
  return index == 0 ? -1 : kChineseDigitValues[static_cast<std::size_t>(index - 1)];
}

// Here 0 can mean "no unit", since units start at 10. The six values must stay in step with the
// entries of chineseUnits().
std::int32_t chineseUnitValue(std::string_view c) {
  constexpr std::array<std::int32_t, 6> kValues = {10, 10, 100, 100, 1000, 1000};
  const std::int32_t index = indexInList(chineseUnits(), c);
  return index == 0 ? 0 : kValues[static_cast<std::size_t>(index - 1)];
}

// A digit waits in current until a unit multiplies it into total; a last digit without a unit is
// added at the end. 二十三 holds 2, makes total 20, holds 3 and returns 23. A character that is
// neither digit nor unit makes the result 0.
std::int32_t chineseNumeralValue(std::string_view text) {
  std::int64_t total = 0;
  std::int64_t current = 0;
  const Words chars = splitUtf8Chars(text);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::int32_t digit = chineseDigitValue(chars[i]);
    const std::int32_t unit = chineseUnitValue(chars[i]);
    if (digit >= 0) {
      current = digit;
    } else if (unit == 0) {
      return 0;
    } else if (i == 0) {
      // A numeral may open with its unit: 十二 starts with total 10 and ends as 12.
      total = unit;
    } else {
      // A unit with no digit waiting, or only a zero, counts once: 一百零十 gives 100 + 10.
      total += (current == 0 ? 1 : current) * unit;
      current = 0;
    }
    if (total > std::numeric_limits<std::int32_t>::max()) return 0;
  }
  return static_cast<std::int32_t>(total + current);
}

// Digits of an enclosed marker such as "(12)", "（１２）" or "(一〇)"; empty when anything else
// stands in it.
std::string extractEnclosedDigits(std::string_view text) {
  std::string digits;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int full_width = 0;
    // Brackets and blanks are skipped wherever they stand; neither their pairing nor their place
    // is checked, so "12" reads the same as "(12)".
    if (c == '(' || c == ')' || c < 0x21) {
      ++i;
    } else if (hasBytesAt(text, i, 0xEF, 0xBC, 0x88) || hasBytesAt(text, i, 0xEF, 0xBC, 0x89) ||
               isIdeographicSpaceAt(text, i)) {
      i += 3;
    } else if (isFullWidthDigitAt(text, i, &full_width)) {
      digits += static_cast<char>('0' + full_width);
      i += 3;
    } else if (isAsciiDigitByte(c)) {
      digits += static_cast<char>(c);
      ++i;
    } else {
      const std::string_view ch = utf8CharAt(text, i);
      const std::int32_t value = ch.size() == 3 ? chineseDigitValue(ch) : -1;
      // Only the first eleven entries of the digit table, two zeros and the digits 1 to 9, may be
      // used position by position; the variants after them are refused. "(一〇)" becomes "10".
      if (value < 0 || indexInList(chineseDigits(), ch) > 11) return {};
      digits += static_cast<char>('0' + value);
      i += 3;
    }
  }
  return digits;
}

// A dotted number counts by its last level: segments 1, 2 and 3 give 3. Plain digit parsing is the
// fallback for when no segments are found.
std::int32_t decimalValue(std::string_view text) {
  const std::vector<int> segments = parseDottedNumberingSegments(std::string(text));
  if (!segments.empty()) return segments.back();
  return parseAsciiDigits(text);
}

// Both cases give the same number, 'c' and 'C' being 3. A doubled letter such as "aa" gives 0.
std::int32_t letterValue(std::string_view text) {
  if (text.size() != 1 || !isAsciiLetterByte(static_cast<unsigned char>(text[0]))) return 0;
  const char c = text[0];
  return c >= 'a' ? c - 'a' + 1 : c - 'A' + 1;
}

std::int32_t thaiLetterValue(std::string_view text) {
  if (text.size() != 3 || !hasBytesAt(text, 0, 0xE0, 0xB8, static_cast<unsigned char>(text[2]))) {
    return 0;
  }
  const auto third = static_cast<unsigned char>(text[2]);
  // The accepted range is U+0E01 to U+0E2E, so the last byte gives the position directly: 0x81 is
  // 1 and 0xAE is 46.
  return third >= 0x81 && third <= 0xAE ? third - 0x80 : 0;
}

// The same character has a different number in each order: い is 2 in the first table and 1 in the
// second. The default branch serves the one remaining kana format, so a new format sent here needs
// its own case.
std::int32_t kanaValue(LevelNumFmt format, std::string_view text) {
  static const Words kAiueoH = splitUtf8Chars(
      "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをん");
  static const Words kIrohaH = splitUtf8Chars(
      "いろはにほへとちりぬるをわかよたれそつねならむうのおくやまけふこえてあさきゆめみしゑひもせす");
  static const Words kAiueoK = splitUtf8Chars(
      "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン");
  static const Words kIrohaK = splitUtf8Chars(
      "イロハニホヘトチリヌルヲワカヨタレソツネナラムウノオクヤマケフコエテアサキユメミシヱヒモセス");
  switch (format) {
    case LevelNumFmt::kAiueo: return indexInList(kAiueoH, text);
    case LevelNumFmt::kIroha: return indexInList(kIrohaH, text);
    case LevelNumFmt::kAiueoFullWidth: return indexInList(kAiueoK, text);
    default: return indexInList(kIrohaK, text);
  }
}

std::int32_t alphabetValue(LevelNumFmt format, std::string_view text) {
  static const Words kArabicAbjad = splitUtf8Chars("ابجدهوزحطيكلمنسعفصقرشتثخذضظغ");
  switch (format) {
    case LevelNumFmt::kDecimalEnclosedCircle: return indexInList(circledNumbers(), text);
    case LevelNumFmt::kDecimalEnclosedCircleChinese: return indexInList(parenthesisedIdeographs(), text);
    case LevelNumFmt::kGanada: return indexInList(ganadaSyllables(), text);
    case LevelNumFmt::kChosung: return indexInList(chosungJamo(), text);
    case LevelNumFmt::kRussianLower: return indexInList(russianLower(), text);
    case LevelNumFmt::kRussianUpper: return indexInList(russianUpper(), text);
    case LevelNumFmt::kHebrew1:
    case LevelNumFmt::kHebrew2: return indexInList(hebrewLetters(), text);
    // The value is the position in the table, not the letter's traditional numeric value: ك is the
    // eleventh entry and gives 11, not 20.
    case LevelNumFmt::kArabicAbjad: return indexInList(kArabicAbjad, text);
    default: {
      // An alphabetic Arabic marker may also be written in digits. The first character decides
      // which reader is used, so a token that starts with a digit and continues with letters gives
      // 0.
      const bool indic_digit = text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xD9 &&
                               static_cast<unsigned char>(text[1]) >= 0xA0 &&
                               static_cast<unsigned char>(text[1]) <= 0xA9;
      return indic_digit ? arabicIndicDigitsValue(text) : indexInList(arabicAlphaOrder(), text);
    }
  }
}

}  // namespace

// The format selects a reader but is not checked against the token's case: "iv" gives 4 under
// either Roman format.
std::int32_t parseTokenValue(LevelNumFmt format, std::string_view token) {
  switch (format) {
    case LevelNumFmt::kDecimal: return decimalValue(token);
    case LevelNumFmt::kUpperRoman:
    case LevelNumFmt::kLowerRoman: return romanValue(token);
    case LevelNumFmt::kUpperLetter:
    case LevelNumFmt::kLowerLetter: return letterValue(token);
    case LevelNumFmt::kOrdinal:
    case LevelNumFmt::kDecimalZero:
    case LevelNumFmt::kDecimalEnclosedFullstop:
    // These formats expect the bare number: "01" gives 1, while "1st" or "-1-" gives 0.
    case LevelNumFmt::kNumberInDash: return parseAsciiDigits(token);
    case LevelNumFmt::kCardinalText: return englishNumberWordValue(token, false);
    case LevelNumFmt::kOrdinalText:
    case LevelNumFmt::kChicago: return englishNumberWordValue(token, true);
    case LevelNumFmt::kAiueo:
    case LevelNumFmt::kIroha:
    case LevelNumFmt::kAiueoFullWidth:
    case LevelNumFmt::kIrohaFullWidth: return kanaValue(format, token);
    case LevelNumFmt::kDecimalFullWidth: return threeByteDigitsValue(token, 0xEF, 0xBC, 0x90);
    // An empty extraction passes through parseAsciiDigits as 0, so a bad enclosed marker needs no
    // test here.
    case LevelNumFmt::kDecimalEnclosedParen: return parseAsciiDigits(extractEnclosedDigits(token));
    case LevelNumFmt::kIdeographTraditional:
    case LevelNumFmt::kIdeographLegalTraditional:
    case LevelNumFmt::kChineseCounting: return chineseNumeralValue(token);
    case LevelNumFmt::kHindiNumbers: return threeByteDigitsValue(token, 0xE0, 0xA5, 0xA6);
    case LevelNumFmt::kThaiLetters: return thaiLetterValue(token);
    case LevelNumFmt::kThaiNumbers: return threeByteDigitsValue(token, 0xE0, 0xB9, 0x90);
    case LevelNumFmt::kDecimalEnclosedCircle:
    case LevelNumFmt::kDecimalEnclosedCircleChinese:
    case LevelNumFmt::kGanada:
    case LevelNumFmt::kChosung:
    case LevelNumFmt::kRussianLower:
    case LevelNumFmt::kRussianUpper:
    case LevelNumFmt::kHebrew1:
    case LevelNumFmt::kHebrew2:
    case LevelNumFmt::kArabicAlpha:
    case LevelNumFmt::kArabicAbjad: return alphabetValue(format, token);
    default: return 0;
  }
}

}  // namespace morvent::utils
