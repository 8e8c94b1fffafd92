/*
 * Cuts spans where neighbouring characters do not follow each other in the page's source, and
 * supplies the tests that decide this. collect_text_paint_orders must run first, since the
 * continuity test searches its sorted list. A break comes either from a vertical rule between two
 * glyphs, unless the context exempts that crossing, or from other text painted between their two
 * objects. The splitter walks each span with the last identified glyph as anchor and closes a
 * piece at each break.
 */
#include "analysis/rows/source_flow_breaks.h"

#include <algorithm>
#include <utility>

#include "analysis/rows/span_rebuild.h"
#include "analysis/rows/vertical_rule.h"
#include "model/layout_chars.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::PathObject;
using nimbel::common::TextSpan;

// The path is matched by address, so the context must have been built from the same path vector
// that is passed here. The characters are matched by value, and in order: a crossing stored for
// (a, b) does not exempt (b, a).
bool is_exempt_crossing(const SourceFlowPathContext& context, const PathObject& path, const Char& a,
                        const Char& b) {
  const SourceFlowCharIdentity left = source_flow_identity(a);
  const SourceFlowCharIdentity right = source_flow_identity(b);
  return std::any_of(context.crossings.begin(), context.crossings.end(),
                     [&](const SourceFlowPathCrossing& crossing) {
                       return crossing.path == &path && crossing.left == left &&
                              crossing.right == right;
                     });
}

void close_piece(TextSpan& piece, std::vector<TextSpan>& out) {
  finalize_source_flow_span(piece);
  if (is_retained_piece(piece)) out.push_back(std::move(piece));
}

// The span's characters are moved out; each piece is a copy of the rest of the span.
void split_at_breaks(TextSpan& span, const std::vector<uint32_t>& paint_orders,
                     const std::vector<PathObject>* paths, const SourceFlowPathContext* context,
                     std::vector<TextSpan>& out) {
  // Emptying the span first turns it into a template: each new piece copies its other fields
  // without copying any glyphs.
  const std::vector<Char> chars = std::move(span.chars);
  span.chars.clear();
  TextSpan piece = span;
  const Char* anchor = nullptr;
  for (const Char& c : chars) {
    const bool blank = is_layout_whitespace(c.code_point);
    // A blank never opens a piece, so blanks before a break stay at the end of the piece on its
    // left.
    if (!blank && source_sequence_is_discontinuous(anchor, &c, paint_orders, paths, context)) {
      close_piece(piece, out);
      piece = span;
    }
    piece.chars.push_back(c);
    // Glyphs without a source identity do not move the anchor, so the next glyph is still compared
    // with the last identified one. The pointer stays valid because chars is not changed during
    // the loop.
    if (!blank && c.has_source_flow_identity()) anchor = &c;
  }
  close_piece(piece, out);
}

}  // namespace

bool paint_orders_are_source_continuous(uint32_t a, uint32_t b,
                                        const std::vector<uint32_t>& paint_orders) {
  const uint32_t lo = std::min(a, b);
  const uint32_t hi = std::max(a, b);
  // Finds the first text order above the lower one. With orders 3, 5, 9 the pair (3, 5) is
  // continuous, while (3, 9) is not, because 5 lies between. Equal orders always pass.
  const auto next = std::upper_bound(paint_orders.begin(), paint_orders.end(), lo);
  return next == paint_orders.end() || *next >= hi;
}

std::vector<uint32_t> collect_text_paint_orders(const std::vector<TextSpan>& spans) {
  std::vector<uint32_t> orders;
  for (const TextSpan& span : spans) {
    for (const Char& c : span.chars) {
      if (is_layout_whitespace(c.code_point) || !c.has_source_flow_identity()) continue;
      // The glyphs of one text object come in runs: a repeat of the last order adds nothing.
      const auto order = static_cast<uint32_t>(c.source_order);
      if (orders.empty() || orders.back() != order) orders.push_back(order);
    }
  }
  // The binary searches over this list need it sorted; sorting also brings together repeats that
  // were not adjacent in the spans.
  std::sort(orders.begin(), orders.end());
  orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
  return orders;
}

uint64_t source_flow_char_key(const Char& c) {
  // The order goes through 32 bits unsigned before widening. Otherwise -1 would be sign-extended
  // and overwrite the object id in the upper half. Object 2 with order 7 gives 0x0000000200000007.
  return (static_cast<uint64_t>(c.source_object_id) << 32) |
         static_cast<uint64_t>(static_cast<uint32_t>(c.source_order));
}

bool vertical_path_separates(const Char& a, const Char& b, const std::vector<PathObject>* paths,
                             const SourceFlowPathContext* context) {
  if (paths == nullptr) return false;
  for (const PathObject& path : *paths) {
    if (!vertical_path_separates(a, b, path)) continue;
    // An exempt path does not end the search, since another path may still separate the same two
    // characters.
    if (context == nullptr || !is_exempt_crossing(*context, path, a, b)) return true;
  }
  return false;
}

bool source_sequence_is_discontinuous(const Char* a, const Char* b,
                                      const std::vector<uint32_t>& paint_orders,
                                      const std::vector<PathObject>* paths,
                                      const SourceFlowPathContext* context) {
  // The splitter passes a null anchor until it has met an identified glyph, so a span cannot break
  // before that.
  if (a == nullptr || b == nullptr) return false;
  // Rules are tested before the object ids, so a rule can also cut between two glyphs of one text
  // object.
  if (vertical_path_separates(*a, *b, paths, context)) return true;
  // Object id 0 and order -1 count as unknown and give no break. This also keeps -1 from being
  // cast to the largest unsigned order below.
  if (a->source_object_id == 0 || b->source_object_id == 0 ||
      a->source_object_id == b->source_object_id || a->source_order == -1 ||
      b->source_order == -1) {
    return false;
  }
  return !paint_orders_are_source_continuous(static_cast<uint32_t>(a->source_order),
                                             static_cast<uint32_t>(b->source_order), paint_orders);
}

void split_spans_by_discontinuous_source_flow(std::vector<TextSpan>& spans,
                                              const std::vector<uint32_t>& paint_orders,
                                              const std::vector<PathObject>* paths,
                                              const SourceFlowPathContext* context) {
  std::vector<TextSpan> result;
  result.reserve(spans.size());
  for (TextSpan& span : spans) split_at_breaks(span, paint_orders, paths, context, result);
  spans = std::move(result);
}

}  // namespace morvent::utils
