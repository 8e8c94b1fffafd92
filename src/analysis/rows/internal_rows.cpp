#include "analysis/rows/internal_rows.h"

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
  if (spans.empty()) return;
  std::vector<nimbel::common::TextSpan> result;
  result.reserve(spans.size());
  for (nimbel::common::TextSpan& span : spans) {
    std::vector<nimbel::common::TextSpan> pieces = first_cut(span);
    if (pieces.empty()) {
      result.push_back(std::move(span));
    } else {
      std::move(pieces.begin(), pieces.end(), std::back_inserter(result));
    }
  }
  spans = std::move(result);
}

}  // namespace morvent::utils
