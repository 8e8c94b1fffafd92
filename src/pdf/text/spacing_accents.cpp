#include "pdf/text/spacing_accents.h"

#include "model/span_text.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include <cstdint>
#include <optional>

namespace morvent::base {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

struct Accent {
  uint32_t spacing;
  uint32_t combining;
  bool below;
};

constexpr Accent kAccents[] = {
    {0x0060, 0x0300, false}, {0x00B4, 0x0301, false}, {0x02C6, 0x0302, false}, {0x005E, 0x0302, false},
    {0x02DC, 0x0303, false}, {0x007E, 0x0303, false}, {0x00AF, 0x0304, false}, {0x02D8, 0x0306, false},
    {0x02D9, 0x0307, false}, {0x00A8, 0x0308, false}, {0x02DA, 0x030A, false}, {0x02DD, 0x030B, false},
    {0x02C7, 0x030C, false}, {0x00B8, 0x0327, true},  {0x02DB, 0x0328, true},
};

std::optional<Accent> spacing_accent(uint32_t code_point) {
  for (const Accent& accent : kAccents) {
    if (accent.spacing == code_point) return accent;
  }
  return std::nullopt;
}

// The letter an accent above writes over: the dotless i and j take their dot back.
uint32_t accent_base(uint32_t letter, bool below) {
  if (below) return letter;
  if (letter == 0x0131) return 'i';
  if (letter == 0x0237) return 'j';
  return letter;
}

// The accent's horizontal centre lies over the letter, and it sits above (or below) the
// letter's centre without floating more than a letter height away.
bool accent_marks(const Char& accent, const Char& letter, bool below) {
  const nimbel::common::Rect& a = accent.box;
  const nimbel::common::Rect& l = letter.box;
  if (!a.valid() || !l.valid() || !u_isalpha(static_cast<UChar32>(letter.code_point))) return false;
  const float centre_x = (a.left + a.right) / 2;
  if (centre_x < l.left || centre_x > l.right) return false;
  const float centre_y = (a.top + a.bottom) / 2;
  const float letter_y = (l.top + l.bottom) / 2;
  if (below) return centre_y > letter_y && a.top < l.bottom + l.height();
  return centre_y < letter_y && a.bottom > l.top - l.height();
}

// The precomposed letter of the pair, when Unicode has one.
std::optional<uint32_t> composed(const Char& accent, const Accent& mark, const Char& letter) {
  if (!accent_marks(accent, letter, mark.below)) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return std::nullopt;
  const UChar32 base = static_cast<UChar32>(accent_base(letter.code_point, mark.below));
  const UChar32 result = nfc->composePair(base, static_cast<UChar32>(mark.combining));
  if (result < 0) return std::nullopt;
  return static_cast<uint32_t>(result);
}

// Folds the accent at index i into the letter after it, else into the one before it (at i = 0
// the index before wraps past the end and is skipped).
bool fold_at(std::vector<Char>& chars, std::size_t i) {
  const std::optional<Accent> mark = spacing_accent(chars[i].code_point);
  if (!mark) return false;
  for (const std::size_t letter : {i + 1, i - 1}) {
    if (letter >= chars.size()) continue;
    const std::optional<uint32_t> result = composed(chars[i], *mark, chars[letter]);
    if (!result) continue;
    chars[letter].code_point = *result;
    chars.erase(chars.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }
  return false;
}

}  // namespace

void fold_spacing_accents(std::vector<TextSpan>& spans) {
  for (TextSpan& span : spans) {
    bool folded = false;
    for (std::size_t i = 0; i < span.chars.size();) {
      if (fold_at(span.chars, i)) {
        folded = true;
      } else {
        ++i;
      }
    }
    if (!folded) continue;
    span.char_count = static_cast<int32_t>(span.chars.size());
    utils::set_span_text(span);
  }
}

}  // namespace morvent::base
