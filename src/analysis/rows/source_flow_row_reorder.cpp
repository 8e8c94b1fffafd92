#include "analysis/rows/source_flow_row_reorder.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "analysis/geometry/span_baseline.h"
#include "analysis/rows/source_flow_row_tests.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

using nimbel::common::TextSpan;

// What the pass reads of a span, read once.
struct RowFacts {
  bool movable = false;  // unrotated with a valid box
  bool has_baseline = false;
  float baseline = 0.0f;
  float char_height = 0.0f;
  float left = 0.0f;
};

RowFacts row_facts(const TextSpan& span) {
  RowFacts facts;
  facts.movable = !has_nonzero_rotation(span) && span.rect.valid();
  if (!facts.movable) return facts;
  facts.left = span.rect.left;
  facts.has_baseline = get_span_baseline_y(span, &facts.baseline);
  if (facts.has_baseline) facts.char_height = representative_source_flow_char_height(span);
  return facts;
}

// source_flow_spans_share_visual_row for two movable spans.
bool share_row(const RowFacts& a, const RowFacts& b) {
  if (!a.has_baseline || !b.has_baseline) return true;
  return source_flow_baselines_share_row(a.baseline, b.baseline, std::min(a.char_height, b.char_height));
}

bool stands_before(const RowFacts& c, const RowFacts& p) { return share_row(p, c) && c.left < p.left; }

// The pass over order[first, last), a run of movable spans. Without baselines every pair shares
// a row and the pass is a stable sort by left edge (valid boxes have finite lefts).
void order_run(std::vector<std::size_t>& order, std::size_t first, std::size_t last,
               const std::vector<RowFacts>& facts) {
  const auto begin = order.begin() + static_cast<std::ptrdiff_t>(first);
  const auto end = order.begin() + static_cast<std::ptrdiff_t>(last);
  if (std::none_of(begin, end, [&](std::size_t i) { return facts[i].has_baseline; })) {
    std::stable_sort(begin, end, [&](std::size_t a, std::size_t b) { return facts[a].left < facts[b].left; });
    return;
  }
  for (std::size_t i = first + 1; i < last; ++i) {
    for (std::size_t j = i; j > first && stands_before(facts[order[j]], facts[order[j - 1]]); --j) {
      std::swap(order[j], order[j - 1]);
    }
  }
}

}  // namespace

void move_row_mates_forward_by_left(std::vector<TextSpan>& spans) {
  std::vector<RowFacts> facts;
  facts.reserve(spans.size());
  for (const TextSpan& span : spans) facts.push_back(row_facts(span));
  std::vector<std::size_t> order(spans.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // A span that cannot move is passed by none, so the runs between such spans order alone.
  for (std::size_t first = 0; first < order.size();) {
    std::size_t last = first;
    while (last < order.size() && facts[last].movable) ++last;
    order_run(order, first, last, facts);
    first = last + 1;
  }
  std::vector<TextSpan> ordered;
  ordered.reserve(spans.size());
  for (const std::size_t i : order) ordered.push_back(std::move(spans[i]));
  spans = std::move(ordered);
}

}  // namespace morvent::utils
