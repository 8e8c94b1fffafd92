#include "analysis/rows/space_trim.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/geometry/glyph_box_union.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;

bool is_trimmed_space(uint32_t cp) {
  return cp == 0x09 || cp == 0x20 || cp == 0xA0 || cp == 0x3000;
}

bool is_ink(uint32_t cp) { return cp != 0 && !is_trimmed_space(cp); }

bool is_trimmable_space(const Char& c) {
  return is_trimmed_space(c.code_point) && std::isfinite(c.box.left) && std::isfinite(c.box.right);
}

// The left edges of the ink glyphs, ascending; equal edges keep their order in the span. The
// edges are finite, so glyphs already in order are left as they are.
std::vector<float> ink_lefts(const std::vector<Char>& chars) {
  std::vector<float> lefts;
  for (const Char& k : chars) {
    if (is_ink(k.code_point) && k.box.valid() && std::isfinite(k.box.left)) lefts.push_back(k.box.left);
  }
  if (!std::is_sorted(lefts.begin(), lefts.end())) std::stable_sort(lefts.begin(), lefts.end());
  return lefts;
}

// The left edge of the first ink glyph that starts inside the space's box, else its right.
float space_end(const std::vector<float>& lefts, const Char& space) {
  const auto next = std::upper_bound(lefts.begin(), lefts.end(), space.box.left);
  return next != lefts.end() && *next < space.box.right ? *next : space.box.right;
}

}  // namespace

void trim_spaces_under_next_glyph(nimbel::common::TextSpan& span) {
  if (span.chars.size() < 2 || std::none_of(span.chars.begin(), span.chars.end(), is_trimmable_space)) return;
  const std::vector<float> lefts = ink_lefts(span.chars);
  bool trimmed = false;
  for (Char& s : span.chars) {
    if (!is_trimmable_space(s)) continue;
    const float end = space_end(lefts, s);
    if (end < s.box.right) {
      s.box.right = end;
      trimmed = true;
    }
  }
  if (trimmed) span.rect = get_max_rect(span.chars, &Char::box);
}

}  // namespace morvent::utils
