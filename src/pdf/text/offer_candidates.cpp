/*
 * Answers which span may take a char index, skipping whole blocks of spans whose bounds exclude
 * it. A span qualifies through its own index range or through the gap up to the next span with
 * chars. The ranges are the source; join ends derive from them and block bounds from both, so a
 * change must refresh them in that order.
 */
#include "pdf/text/offer_candidates.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace morvent::base {
namespace {

constexpr std::size_t kBlockSpans = 32;

}  // namespace

// ranges_ is declared first and so is filled before the other members read its size. The block
// count rounds up: 33 spans need 2 blocks.
OfferCandidates::OfferCandidates(std::vector<SpanRange> ranges)
    : ranges_(std::move(ranges)), join_ends_(ranges_.size(), -1),
      bounds_((ranges_.size() + kBlockSpans - 1) / kBlockSpans) {
  find_join_ends();
}

void OfferCandidates::update(std::size_t span, const SpanRange& range) {
  const bool chars_changed = ranges_[span].has_chars != range.has_chars;
  ranges_[span] = range;
  std::size_t first_changed = span;
  if (chars_changed) {
    // The spans whose next span with chars this one was or now is: back to the first with chars.
    const int join_end = range.has_chars ? range.first_index : join_ends_[span];
    // The walk stops after the first span with chars, because spans before that one join up to it
    // instead. If the span lost its chars, its own join end passes to those before it.
    while (first_changed > 0) {
      --first_changed;
      join_ends_[first_changed] = join_end;
      if (ranges_[first_changed].has_chars) break;
    }
  }
  // The walk back may have crossed into earlier blocks, and their join bounds changed too.
  for (std::size_t block = first_changed / kBlockSpans; block <= span / kBlockSpans; ++block) bound_block(block);
}

std::size_t OfferCandidates::next(std::size_t from, int index, bool may_join) const {
  std::size_t span = from;
  while (span < ranges_.size()) {
    const std::size_t block = span / kBlockSpans;
    const Bounds& b = bounds_[block];
    const std::size_t end = std::min(ranges_.size(), (block + 1) * kBlockSpans);
    // The bounds may admit too much but never too little. Ranges 2 to 5 and 20 to 25 give bounds
    // that let index 10 through, so each span is still checked.
    const bool in_block = (b.range_low < index && index <= b.range_high) ||
                          (may_join && b.join_low < index && index < b.join_high);
    for (; in_block && span < end; ++span) {
      if (may_take(span, index, may_join)) return span;
    }
    span = end;
  }
  return ranges_.size();
}

bool OfferCandidates::may_take(std::size_t span, int index, bool may_join) const {
  const SpanRange& r = ranges_[span];
  // The first index itself is excluded: a range of 5 to 9 takes 6 to 9. If the next span with
  // chars begins at 14, joining adds 10 to 13.
  if (r.first_index >= 0 && r.first_index < index && index <= r.highest_index) return true;
  return may_join && r.highest_index >= 0 && r.highest_index < index && index < join_ends_[span];
}

void OfferCandidates::bound_block(std::size_t block) {
  Bounds b;
  // Starting at the maximum makes a block without indexed spans match no index.
  b.range_low = std::numeric_limits<int>::max();
  b.join_low = std::numeric_limits<int>::max();
  const std::size_t end = std::min(ranges_.size(), (block + 1) * kBlockSpans);
  for (std::size_t span = block * kBlockSpans; span < end; ++span) {
    const SpanRange& r = ranges_[span];
    if (r.first_index >= 0) {
      b.range_low = std::min(b.range_low, r.first_index);
      b.range_high = std::max(b.range_high, r.highest_index);
    }
    if (r.highest_index >= 0) {
      b.join_low = std::min(b.join_low, r.highest_index);
      b.join_high = std::max(b.join_high, join_ends_[span]);
    }
  }
  bounds_[block] = b;
}

void OfferCandidates::find_join_ends() {
  int next_first = -1;
  for (std::size_t span = ranges_.size(); span-- > 0;) {
    // Stored before the span's own first index replaces next_first, so that a span never joins up
    // to itself.
    join_ends_[span] = next_first;
    if (ranges_[span].has_chars) next_first = ranges_[span].first_index;
  }
  for (std::size_t block = 0; block < bounds_.size(); ++block) bound_block(block);
}

}  // namespace morvent::base
