/*
 * Cuts an ordered list of spans into rows in one forward pass that keeps a single open row. Each
 * span is tested against that open row only, so a closed row is not reopened and the input order
 * shapes the result. The open row closes when none of its members accepts the span, or when the
 * source characters at the facing edges are discontinuous.
 */
#include "analysis/rows/source_flow_visual_rows.h"

#include <algorithm>

#include "analysis/geometry/span_merge_tests.h"
#include "analysis/geometry/visible_glyphs.h"
#include "analysis/rows/source_flow_breaks.h"
#include "analysis/rows/source_flow_row_tests.h"
#include "model/layout_chars.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

// A visible span must merge with a visible member, so a blank member cannot bridge it into the
// row; a blank span may join through either kind.
bool accepts(const std::vector<TextSpan>& row, const TextSpan& span) {
  const bool visible = span_has_meaningful_layout_char(span);
  return std::any_of(row.begin(), row.end(), [&](const TextSpan& member) {
    if (visible && !span_has_meaningful_layout_char(member)) return false;
    return SpanMergeTests::should_merge_spans(member, span) &&
           source_flow_spans_share_visual_row(member, span);
  });
}

// The row's visible character with a source identity that reaches furthest right.
const Char* right_edge_of(const std::vector<TextSpan>& row) {
  const Char* edge = nullptr;
  for (const TextSpan& member : row) {
    const Char* c = positioned_edge_char(member, true);
    if (c != nullptr && (edge == nullptr || c->box.right > edge->box.right)) edge = c;
  }
  return edge;
}

}  // namespace

bool source_edges_are_discontinuous(const Char* left, const Char* right,
                                    const std::vector<uint32_t>& paint_orders,
                                    const std::vector<nimbel::common::PathObject>* paths,
                                    const SourceFlowPathContext* context) {
  // Overlapping edges are not a break: a left box ending at 50 and a right box starting at 48
  // return false, while boxes that just touch go on to the source test.
  if (left == nullptr || right == nullptr || left->box.right > right->box.left) return false;
  return source_sequence_is_discontinuous(left, right, paint_orders, paths, context);
}

std::vector<std::vector<TextSpan>> group_source_continuous_visual_rows(
    const std::vector<TextSpan>& spans, const std::vector<uint32_t>& paint_orders,
    const std::vector<nimbel::common::PathObject>* paths, const SourceFlowPathContext* context) {
  std::vector<std::vector<TextSpan>> rows;
  std::vector<TextSpan> row;
  for (const TextSpan& span : spans) {
    // An empty row has a null right edge, so this is false for the first span and no empty row is
    // stored.
    const bool breaks = source_edges_are_discontinuous(
        right_edge_of(row), positioned_edge_char(span, false), paint_orders, paths, context);
    if ((!row.empty() && !accepts(row, span)) || breaks) {
      rows.push_back(std::move(row));
      row.clear();
    }
    row.push_back(span);
  }
  if (!row.empty()) rows.push_back(std::move(row));
  return rows;
}

}  // namespace morvent::utils
