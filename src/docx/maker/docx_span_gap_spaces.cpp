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

// A span at a tab stop is set apart by its tab.
bool needs_gap_space(const TextSpan& span, const TextSpan& next) {
  return next.tabs_before() == 0 && same_row(span, next) && utils::needs_word_space(span, next);
}

}  // namespace

// Each pair is judged on spans the loop has not changed yet: only the first of a pair changes.
void add_docx_span_gap_spaces(nimbel::common::TextLine& line) {
  if (!line.horizontal) return;
  for (std::size_t i = 0; i + 1 < line.spans.size(); ++i) {
    if (needs_gap_space(line.spans[i], line.spans[i + 1])) utils::append_word_space(line.spans[i], line.spans[i + 1]);
  }
}

bool has_docx_span_gap_space(const nimbel::common::TextLine& line) {
  if (!line.horizontal) return false;
  for (std::size_t i = 0; i + 1 < line.spans.size(); ++i) {
    if (needs_gap_space(line.spans[i], line.spans[i + 1])) return true;
  }
  return false;
}

}  // namespace morvent::conversion::docx
