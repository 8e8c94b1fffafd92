#include "analysis/lists/list_marker_basics.h"

#include <algorithm>
#include <cstddef>

#include "model/string_utils.h"

namespace morvent::utils {
namespace {

bool is_leading_blank(wchar_t c) { return c == L' ' || c == L'\t' || c == 0x00A0 || c == 0x3000; }

// Dashes also begin ranges and negative numbers: they mark an item only before a blank.
bool is_dash_bullet(wchar_t c) { return c == L'-' || c == 0x2013 || c == 0x2014 || c == 0xFF0D; }

bool is_symbol_bullet(wchar_t c) {
  switch (c) {
    case L'*':
    case 0x00B7:  // middle dot
    case 0x2022:  // bullet
    case 0x2023:  // triangular bullet
    case 0x2043:  // hyphen bullet
    case 0x25A0:  // black square
    case 0x25A1:  // white square
    case 0x25AA:  // small black square
    case 0x25B6:  // black right-pointing triangle
    case 0x25BA:  // black right-pointing pointer
    case 0x25C6:  // black diamond
    case 0x25C7:  // white diamond
    case 0x25CB:  // white circle
    case 0x25CF:  // black circle
    case 0x2605:  // black star
    case 0x2713:  // check mark
    case 0x2714:  // heavy check mark
    case 0x27A2:  // arrowhead
    case 0x30FB:  // katakana middle dot
      return true;
    default:
      return false;
  }
}

constexpr float kMinTabGap = 10.5f;
constexpr float kTabGapPerFontSize = 2.0f;

}  // namespace

std::string DetectSymbolHeadedListMarkerToken(const std::string& text) {
  const std::wstring wide = StringUtils::utf8_to_wide(text);
  const auto start = std::find_if_not(wide.begin(), wide.end(), is_leading_blank);
  if (start == wide.end()) return {};
  const wchar_t marker = *start;
  const bool dash = is_dash_bullet(marker);
  if (!dash && !is_symbol_bullet(marker)) return {};
  const auto after = start + 1;
  if (dash && (after == wide.end() || !is_leading_blank(*after))) return {};
  if (std::find_if_not(after, wide.end(), is_leading_blank) == wide.end()) return {};
  return StringUtils::wide_to_utf8(std::wstring(1, marker));
}

bool lineHasTabPositionedGap(const nimbel::common::TextLine& line, const MatchResult* /*marker*/) {
  for (std::size_t i = 1; i < line.spans.size(); ++i) {
    const nimbel::common::TextSpan& before = line.spans[i - 1];
    const nimbel::common::TextSpan& after = line.spans[i];
    const float larger = std::max(before.style.font_size, after.style.font_size);
    const float limit = std::max(kMinTabGap, kTabGapPerFontSize * larger);
    if (after.rect.left - before.rect.right > limit) return true;
  }
  return false;
}

}  // namespace morvent::utils
