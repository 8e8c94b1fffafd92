#include "docx/maker/docx_span_gap_spaces.h"

#include <algorithm>
#include <cstdint>

#include "model/text_code_points.h"

namespace morvent::conversion::docx {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

// A gap of at least this share of the larger font size is a word gap; kerning stays below it.
constexpr float kWordGapShare = 0.2f;
// Scripts from here on (CJK and later blocks) set no spaces between words.
constexpr std::uint32_t kFirstSpacelessScript = 0x2E80;

bool is_blank(std::uint32_t cp) {
  return utils::is_blank_code_point(cp, utils::BlankSet::kWordSpaces) ||
         utils::is_blank_code_point(cp, utils::BlankSet::kLayoutBlanks);
}

bool takes_space(std::uint32_t cp) { return !is_blank(cp) && cp < kFirstSpacelessScript; }

bool same_row(const TextSpan& a, const TextSpan& b) {
  using nimbel::common::Orientation;
  if (a.orientation != Orientation::kHorizontal || b.orientation != Orientation::kHorizontal) return false;
  return std::min(a.rect.bottom, b.rect.bottom) > std::max(a.rect.top, b.rect.top);
}

bool needs_gap_space(const TextSpan& a, const TextSpan& b) {
  if (a.chars.empty() || b.chars.empty() || b.tabs_before() > 0 || !a.rect.valid() || !b.rect.valid()) return false;
  if (!takes_space(a.chars.back().code_point) || !takes_space(b.chars.front().code_point)) return false;
  const float size = std::max(a.style.font_size, b.style.font_size);
  return size > 0.0f && same_row(a, b) && b.rect.left - a.rect.right >= kWordGapShare * size;
}

void append_space(TextSpan& span, float gap_right) {
  Char space = span.chars.back();
  space.char_code = space.code_point = space.alt_code = ' ';
  space.generated = true;
  space.hyphen = false;
  space.box.left = span.chars.back().box.right;
  space.box.right = gap_right;
  span.chars.push_back(space);
  span.text += ' ';
}

}  // namespace

void add_docx_span_gap_spaces(nimbel::common::TextLine& line) {
  if (!line.horizontal) return;
  for (std::size_t i = 0; i + 1 < line.spans.size(); ++i) {
    if (needs_gap_space(line.spans[i], line.spans[i + 1])) append_space(line.spans[i], line.spans[i + 1].rect.left);
  }
}

}  // namespace morvent::conversion::docx
