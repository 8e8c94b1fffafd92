#include "analysis/lines/span_lines.h"

#include <algorithm>
#include <cstdint>

#include "analysis/geometry/span_merge_tests.h"
#include "analysis/lines/line_cleanup.h"
#include "analysis/lines/pairwise_groups.h"
#include "analysis/rows/internal_rows.h"
#include "analysis/rows/intrusion_split.h"
#include "analysis/rows/source_flow_breaks.h"
#include "analysis/rows/source_flow_path_context.h"
#include "analysis/rows/source_flow_visual_rows.h"
#include "analysis/rows/span_visual_order.h"

namespace morvent::utils {
namespace {

using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

using Groups = std::vector<std::vector<TextSpan>>;

Groups source_flow_rows(std::vector<TextSpan>& spans, const std::vector<uint32_t>& paint_orders,
                        const std::vector<PathObject>* paths, const std::vector<TextSpan>* page_spans) {
  split_spans_by_discontinuous_source_flow(spans, paint_orders, nullptr, nullptr);
  sort_source_flow_spans_in_visual_order(spans);
  // The context points into the text it was built from, which must outlive the splits below.
  const std::vector<TextSpan> own_text = page_spans != nullptr ? std::vector<TextSpan>{} : spans;
  const SourceFlowPathContext context =
      build_source_flow_path_context(page_spans != nullptr ? *page_spans : own_text, paths, paint_orders);
  split_spans_by_discontinuous_source_flow(spans, paint_orders, paths, &context);
  sort_source_flow_spans_in_visual_order(spans);
  return group_source_continuous_visual_rows(spans, paint_orders, paths, &context);
}

Groups plain_rows(std::vector<TextSpan>& spans) {
  sort_spans_in_visual_order(spans);
  return group_pairwise(spans, SpanMergeTests::should_merge_spans);
}

TextLine make_line(std::vector<TextSpan> group) {
  group.erase(std::remove_if(group.begin(), group.end(),
                             [](const TextSpan& s) { return s.chars.empty() || !s.rect.valid(); }),
              group.end());
  std::stable_sort(group.begin(), group.end(),
                   [](const TextSpan& a, const TextSpan& b) { return a.rect.left < b.rect.left; });
  TextLine line;
  line.rect = Rect{0, 0, 0, 0};
  line.spans = std::move(group);
  line.cleanup(false);
  return line;
}

}  // namespace

std::vector<TextLine> SpanLines::merge_pdf_spans_to_text_lines(std::vector<TextSpan>& spans, bool source_flow,
                                                               const std::vector<PathObject>* paths,
                                                               const std::vector<TextSpan>* page_spans) {
  if (spans.empty()) return {};
  split_spans_by_internal_visual_rows(spans);
  IntrusionSplit::split_spans_by_internal_intrusion(spans);
  const std::vector<uint32_t> paint_orders = collect_text_paint_orders(page_spans != nullptr ? *page_spans : spans);
  Groups groups = source_flow ? source_flow_rows(spans, paint_orders, paths, page_spans) : plain_rows(spans);
  std::vector<TextLine> lines;
  lines.reserve(groups.size());
  for (auto& group : groups) lines.push_back(make_line(std::move(group)));
  LineCleanup::clean_up_textline(lines, false, !source_flow, false, source_flow);
  return lines;
}

}  // namespace morvent::utils
