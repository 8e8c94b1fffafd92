/*
 * Compares each line with the ones after it and folds a later line into the earlier one when both
 * are horizontal, have valid boxes, overlap in x and share a visual row.
 */
#include "analysis/object_union/visual_row_merge.h"

#include <algorithm>
#include <iterator>

#include "analysis/merging/visual_line.h"

namespace morvent::core {
namespace {

using nimbel::common::TextLine;

bool takes_part(const TextLine& line) { return line.horizontal && line.rect.valid(); }

bool overlap_on_row(const TextLine& a, const TextLine& b) {
  // Both x tests are strict, so boxes that merely touch, such as 0 to 50 and 50 to 90, do not
  // overlap.
  return b.rect.left < a.rect.right && a.rect.left < b.rect.right && utils::VisualLine::is_same_visual_line(a, b);
}

void absorb(TextLine& into, TextLine& from) {
  std::move(from.spans.begin(), from.spans.end(), std::back_inserter(into.spans));
  if (from.line_end_flag != 0) into.line_end_flag = from.line_end_flag;
  // The stable sort keeps spans with equal left edges in their order, the earlier line's first.
  std::stable_sort(into.spans.begin(), into.spans.end(),
                   [](const auto& x, const auto& y) { return x.rect.left < y.rect.left; });
  into.cleanup(false);
}

}  // namespace

bool merge_overlapping_same_visual_text_lines(std::vector<TextLine>& lines) {
  bool merged = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (std::size_t j = i + 1; j < lines.size();) {
      if (takes_part(lines[i]) && takes_part(lines[j]) && overlap_on_row(lines[i], lines[j])) {
        absorb(lines[i], lines[j]);
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      } else {
        // The index advances only without a merge, because erasing already brings the next line to
        // position j.
        ++j;
      }
    }
  }
  return merged;
}

}  // namespace morvent::core
