#include "analysis/rows/space_trim.h"

#include <cmath>
#include <cstdint>

#include "analysis/lines/glyph_box_union.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;

bool is_trimmed_space(uint32_t cp) {
  return cp == 0x09 || cp == 0x20 || cp == 0xA0 || cp == 0x3000;
}

bool is_ink(uint32_t cp) { return cp != 0 && !is_trimmed_space(cp); }

// The left edge of the first ink glyph that starts inside the space's box, else its right.
float space_end(const std::vector<Char>& chars, std::size_t space) {
  const Char& s = chars[space];
  float end = s.box.right;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const Char& k = chars[i];
    if (i == space || !is_ink(k.code_point) || !k.box.valid() || !std::isfinite(k.box.left))
      continue;
    if (k.box.left > s.box.left && k.box.left < end) end = k.box.left;
  }
  return end;
}

}  // namespace

void trim_spaces_under_next_glyph(nimbel::common::TextSpan& span) {
  if (span.chars.size() < 2) return;
  bool trimmed = false;
  for (std::size_t i = 0; i < span.chars.size(); ++i) {
    Char& s = span.chars[i];
    if (!is_trimmed_space(s.code_point) || !std::isfinite(s.box.left) ||
        !std::isfinite(s.box.right)) {
      continue;
    }
    const float end = space_end(span.chars, i);
    if (end < s.box.right) {
      s.box.right = end;
      trimmed = true;
    }
  }
  if (trimmed) span.rect = get_max_rect(span.chars, &Char::box);
}

}  // namespace morvent::utils
