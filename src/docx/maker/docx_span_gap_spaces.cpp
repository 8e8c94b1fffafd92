#include "docx/maker/docx_span_gap_spaces.h"

#include <algorithm>

#include "analysis/text/span_word_gaps.h"

namespace morvent::conversion::docx {
namespace {

using nimbel::common::TextSpan;

bool same_row(const TextSpan& a, const TextSpan& b) {
  using nimbel::common::Orientation;
  if (a.orientation != Orientation::kHorizontal || b.orientation != Orientation::kHorizontal) return false;
  return std::min(a.rect.bottom, b.rect.bottom) > std::max(a.rect.top, b.rect.top);
}

}  // namespace

void add_docx_span_gap_spaces(nimbel::common::TextLine& line) {
  if (!line.horizontal) return;
  for (std::size_t i = 0; i + 1 < line.spans.size(); ++i) {
    // A span at a tab stop is set apart by its tab.
    const TextSpan& span = line.spans[i];
    const TextSpan& next = line.spans[i + 1];
    if (next.tabs_before() == 0 && same_row(span, next) && utils::needs_word_space(span, next)) {
      utils::append_word_space(line.spans[i], next);
    }
  }
}

}  // namespace morvent::conversion::docx
