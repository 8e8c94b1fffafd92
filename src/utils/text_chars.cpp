#include "utils/text_chars.h"

#include <algorithm>

namespace morvent::utils {
namespace {

struct CodeRange {
  unsigned first;
  unsigned last;
};

// Blocks whose characters are as wide as they are tall: CJK ideographs and compatibility
// ideographs, kana, Hangul syllables, CJK punctuation, full-width forms and signs.
constexpr CodeRange kFullWidthRanges[] = {
    {0xFF00, 0xFF60}, {0xF900, 0xFAFF}, {0xFFE0, 0xFFE6}, {0x4E00, 0x9FFF},
    {0x3040, 0x309F}, {0x30A0, 0x30FF}, {0xAC00, 0xD7AF}, {0x3000, 0x303F}};
constexpr CodeRange kHalfWidthForms = {0xFF61, 0xFFDC};
// Cyrillic and every later block not listed above count as full width.
constexpr unsigned kFirstWideScript = 0x0400;

bool in_range(unsigned c, const CodeRange& range) { return c >= range.first && c <= range.last; }

// Estimated advance of a character in em.
float width_weight(unsigned c) {
  if (c < 128) return 0.5f;
  for (const CodeRange& range : kFullWidthRanges) {
    if (in_range(c, range)) return 1.0f;
  }
  if (in_range(c, kHalfWidthForms)) return 0.5f;
  return c < kFirstWideScript ? 0.55f : 1.0f;
}

}  // namespace

void TextChars::wstring2chars(const std::wstring& text, const nimbel::common::Rect& rect,
                              std::vector<nimbel::common::Char>& chars) {
  if (text.empty()) return;
  float total = 0.0f;
  for (const wchar_t c : text) total += width_weight(static_cast<unsigned>(c));
  if (total <= 0.0f) total = static_cast<float>(text.size());
  const float width_per_weight = (rect.right - rect.left) / total;
  float left = rect.left;
  chars.reserve(chars.size() + text.size());
  for (const wchar_t c : text) {
    nimbel::common::Char glyph;
    glyph.code_point = static_cast<uint32_t>(c);
    const float right = left + width_weight(glyph.code_point) * width_per_weight;
    glyph.box = {left, rect.top, right, rect.bottom};
    chars.push_back(glyph);
    left = right;
  }
}

void TextChars::update_chars(const std::wstring& text, std::vector<nimbel::common::Char>& chars) {
  const std::size_t count = std::min(text.size(), chars.size());
  chars.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    chars[i].code_point = static_cast<uint32_t>(text[i]);
    chars[i].keep = true;
  }
}

}  // namespace morvent::utils
