#include "docx/maker/docx_span_gap_spaces.h"

#include <algorithm>

#include "analysis/text/span_word_gaps.h"

namespace morvent::conversion::docx {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

bool same_row(const TextSpan& a, const TextSpan& b) {
  using nimbel::common::Orientation;
  if (a.orientation != Orientation::kHorizontal || b.orientation != Orientation::kHorizontal) return false;
  return std::min(a.rect.bottom, b.rect.bottom) > std::max(a.rect.top, b.rect.top);
}

// The space fills the gap between the span (from its last glyph when the next span lies on its
// right) and the next span.
void append_space(TextSpan& span, const TextSpan& next) {
  Char space = span.chars.back();
  space.char_code = space.code_point = space.alt_code = ' ';
  space.generated = true;
  space.hyphen = false;
  const bool next_on_right = next.rect.left >= span.rect.right;
  space.box.left = next_on_right ? span.chars.back().box.right : next.rect.right;
  space.box.right = next_on_right ? next.rect.left : span.rect.left;
  span.chars.push_back(space);
  span.text += ' ';
}

}  // namespace

void add_docx_span_gap_spaces(nimbel::common::TextLine& line) {
  if (!line.horizontal) return;
  for (std::size_t i = 0; i + 1 < line.spans.size(); ++i) {
    // A span at a tab stop is set apart by its tab.
    const TextSpan& span = line.spans[i];
    const TextSpan& next = line.spans[i + 1];
    if (next.tabs_before() == 0 && same_row(span, next) && utils::needs_word_space(span, next)) {
      append_space(line.spans[i], next);
    }
  }
}

}  // namespace morvent::conversion::docx
