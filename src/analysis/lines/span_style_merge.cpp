#include "analysis/lines/span_style_merge.h"

#include <algorithm>

#include "analysis/text/span_word_gaps.h"

namespace morvent::utils {
namespace {

using nimbel::common::TextSpan;

bool starts_new_target(const TextSpan& span, const TextSpan& target) {
  return span.is_ocr || span.is_split_piece || span.tab_count != 0 || span.rotation != target.rotation;
}

// Gap along the line between the two spans, from the one that comes first (target on ties).
float gap_along(const TextSpan& target, const TextSpan& span, bool horizontal) {
  if (horizontal) {
    const bool target_first = target.rect.left <= span.rect.left;
    return target_first ? span.rect.left - target.rect.right : target.rect.left - span.rect.right;
  }
  const bool span_upper = span.rect.top < target.rect.top;
  return span_upper ? target.rect.top - span.rect.bottom : span.rect.top - target.rect.bottom;
}

bool can_merge(const TextSpan& target, const TextSpan& span, bool has_vertical_span, bool horizontal) {
  if (!(target.style == span.style)) return false;
  if (!has_vertical_span) return span.rect.left < target.rect.right + target.style.font_size;
  return std::max(target.style.font_size, span.style.font_size) > gap_along(target, span, horizontal);
}

}  // namespace

void merge_same_style_spans(nimbel::common::TextLine& line, bool has_vertical_span) {
  if (line.spans.size() < 2) return;
  std::size_t target = 0;
  for (std::size_t i = 1; i < line.spans.size(); ++i) {
    TextSpan& span = line.spans[i];
    if (!starts_new_target(span, line.spans[target]) &&
        can_merge(line.spans[target], span, has_vertical_span, line.horizontal)) {
      // The word gap between them stays a space inside the merged span.
      if (line.horizontal && !has_vertical_span && needs_word_space(line.spans[target], span)) {
        append_word_space(line.spans[target], span);
      }
      line.spans[target].merge(span);
    } else {
      target = i;
    }
  }
}

}  // namespace morvent::utils
