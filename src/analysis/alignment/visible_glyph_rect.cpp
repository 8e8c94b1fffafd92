#include "analysis/alignment/visible_glyph_rect.h"

#include <cmath>
#include <cstdint>

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;

// Control characters, spaces of every width and the line and paragraph separators.
bool is_blank(uint32_t cp) {
  return cp == 0x0000 || (cp >= 0x0009 && cp <= 0x000D) || cp == 0x0020 || cp == 0x00A0 || cp == 0x1680 ||
         cp == 0x180E || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000;
}

// The char's share of the line: from its pen x to the next pen x when that lies further
// right, else to the furthest of its box's right edge and its pen x.
Rect glyph_piece(const Char& c, const Char* next) {
  if (!std::isfinite(c.origin.x)) return c.box;
  float right = std::fmax(c.box.right, c.origin.x);
  if (next != nullptr && std::isfinite(next->origin.x) && next->origin.x > c.origin.x) {
    right = next->origin.x;
  }
  return {c.origin.x, c.box.top, right, c.box.bottom};
}

}  // namespace

Rect get_visible_glyph_rect(const nimbel::common::TextLine& line) {
  Rect extent;
  const Char* previous = nullptr;  // its piece waits for the next visible char
  for (const nimbel::common::TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (is_blank(c.code_point) || !c.box.valid()) continue;
      if (previous != nullptr) extent.union_rect(glyph_piece(*previous, &c), false);
      previous = &c;
    }
  }
  if (previous != nullptr) extent.union_rect(glyph_piece(*previous, nullptr), false);
  return extent.valid() ? extent : line.rect;
}

Rect get_visible_glyph_rect(const nimbel::common::TextObject& text) { return get_visible_glyph_rects(text).text; }

VisibleGlyphRects get_visible_glyph_rects(const nimbel::common::TextObject& text) {
  VisibleGlyphRects rects;
  rects.lines.reserve(text.lines.size());
  for (const nimbel::common::TextLine& line : text.lines) {
    rects.lines.push_back(get_visible_glyph_rect(line));
    rects.text.union_rect(rects.lines.back(), false);
  }
  if (!rects.text.valid()) rects.text = text.rect;
  return rects;
}

}  // namespace morvent::utils
