/*
 * Offers each span to up to three splitters in turn and swaps a cut span for its pieces, keeping
 * the order. An empty result from a splitter means that it leaves the span whole, so the next one
 * gets its chance.
 */
#include "analysis/rows/internal_rows.h"

#include <cstddef>
#include <iterator>
#include <utility>

#include "analysis/rows/oversize_edge_split.h"
#include "analysis/rows/rotated_line_split.h"
#include "analysis/rows/visual_row_split.h"

namespace morvent::utils {
namespace {

std::vector<nimbel::common::TextSpan> first_cut(const nimbel::common::TextSpan& span) {
  std::vector<nimbel::common::TextSpan> pieces = split_rotated_span_by_projected_lines(span);
  if (pieces.empty()) pieces = split_span_by_internal_visual_rows(span);
  if (pieces.empty()) pieces = split_oversize_edge_char(span);
  return pieces;
}

}  // namespace

void split_spans_by_internal_visual_rows(std::vector<nimbel::common::TextSpan>& spans) {
  // Spans stay where they are until the first cut; from there the list is rebuilt.
  std::vector<nimbel::common::TextSpan> result;
  bool cut = false;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    std::vector<nimbel::common::TextSpan> pieces = first_cut(spans[i]);
    if (!cut && pieces.empty()) continue;
    if (!cut) {
      cut = true;
      result.reserve(spans.size() + pieces.size());
      // With spans A, B and C and only B cut in two, A is moved here, then B's two pieces and C
      // follow.
      std::move(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(i), std::back_inserter(result));
    }
    if (pieces.empty()) {
      result.push_back(std::move(spans[i]));
    } else {
      std::move(pieces.begin(), pieces.end(), std::back_inserter(result));
    }
  }
  // Without a cut the result is empty and must not replace the list.
  if (cut) spans = std::move(result);
}

}  // namespace morvent::utils
