/*
 * Repairs a one-span OCR line whose Roman numeral was read with gaps, such as "I I I". The letters
 * are first collected without touching the line and checked as one upper-case or lower-case
 * numeral; only then are the spaces erased, the line cleaned up and the span's text set again.
 */
#include "analysis/lists/spaced_roman_heading.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/text/roman_numerals.h"
#include "model/span_measures.h"
#include "model/span_text.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

constexpr std::uint32_t kSpace = 0x20;
constexpr std::size_t kMinChars = 3;

// The span's Roman letters when they are all it holds besides spaces and a space stands between
// two of them; empty otherwise.
std::string spaced_roman_letters(const TextSpan& span) {
  std::string letters;
  bool space_pending = false;
  bool spaced = false;
  for (const Char& c : span.chars) {
    if (c.code_point == kSpace) {
      // A space counts only after a letter, and spaced is set only when another letter follows, so
      // " III " is not spaced.
      space_pending = !letters.empty();
      continue;
    }
    // The range test comes first because the cast to char would turn U+0149 into 'I'.
    if (c.code_point > 0x7F || kRomanLetters.find(static_cast<char>(c.code_point)) == std::string_view::npos) return {};
    letters.push_back(static_cast<char>(c.code_point));
    spaced = spaced || space_pending;
    space_pending = false;
  }
  return spaced ? letters : std::string{};
}

}  // namespace

bool normalize_spaced_ocr_roman_heading(nimbel::common::TextLine& line) {
  if (!line.horizontal || line.spans.size() != 1) return false;
  const TextSpan& span = line.spans.front();
  if (!has_ocr_layout_provenance(span) || span.chars.size() < kMinChars) return false;
  const std::string letters = spaced_roman_letters(span);
  if (letters.size() < 2 || !(isValidUpperRoman(letters) || isValidLowerRoman(letters))) return false;
  std::erase_if(line.spans.front().chars, [](const Char& c) { return c.code_point == kSpace; });
  line.cleanup(false);
  if (line.spans.size() != 1) return false;
  TextSpan& repaired = line.spans.front();
  set_span_text(repaired);
  repaired.font_name = repaired.text;
  return true;
}

}  // namespace morvent::utils
