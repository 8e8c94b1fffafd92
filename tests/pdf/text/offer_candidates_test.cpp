#include "pdf/text/offer_candidates.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace morvent::base {
namespace {

// Whether a span may take char `index`, read straight off the ranges: its range holds the
// index, or (joining) its highest index lies below it and the next span with chars begins after it.
bool may_take(const std::vector<SpanRange>& ranges, std::size_t span, int index, bool may_join) {
  const SpanRange& r = ranges[span];
  if (r.first_index >= 0 && r.first_index < index && index <= r.highest_index) return true;
  if (!may_join || r.highest_index < 0 || r.highest_index >= index) return false;
  for (std::size_t v = span + 1; v < ranges.size(); ++v) {
    if (ranges[v].has_chars) return ranges[v].first_index > index;
  }
  return false;
}

std::vector<std::size_t> found_by_index(const OfferCandidates& candidates, int index, bool may_join) {
  std::vector<std::size_t> found;
  for (std::size_t s = candidates.next(0, index, may_join); s < candidates.size();
       s = candidates.next(s + 1, index, may_join)) {
    found.push_back(s);
  }
  return found;
}

std::vector<std::size_t> found_by_scan(const std::vector<SpanRange>& ranges, int index, bool may_join) {
  std::vector<std::size_t> found;
  for (std::size_t s = 0; s < ranges.size(); ++s) {
    if (may_take(ranges, s, index, may_join)) found.push_back(s);
  }
  return found;
}

// A random span: mostly index ranges in span order (as a text page gives them), some out of
// order, some without a first index, some without chars.
SpanRange random_range(std::mt19937& random, std::size_t span) {
  std::uniform_int_distribution<int> roll(0, 9);
  SpanRange r;
  const int base = roll(random) < 8 ? static_cast<int>(span) * 6 : std::uniform_int_distribution<int>(0, 600)(random);
  if (roll(random) > 0) {
    r.first_index = base;
    r.highest_index = base + roll(random);
  } else if (roll(random) < 5) {
    r.highest_index = base;  // chars placed into a span that took none at first
  }
  r.has_chars = roll(random) > 1;
  return r;
}

TEST(OfferCandidatesTest, FindsEverySpanTheFullScanFindsAsSpansChange) {
  std::mt19937 random(17);
  for (int round = 0; round < 300; ++round) {
    const std::size_t count = std::uniform_int_distribution<std::size_t>(0, 140)(random);
    std::vector<SpanRange> ranges;
    for (std::size_t s = 0; s < count; ++s) ranges.push_back(random_range(random, s));
    OfferCandidates candidates(ranges);
    for (int step = 0; step < 40; ++step) {
      const int index = std::uniform_int_distribution<int>(0, static_cast<int>(count) * 6 + 20)(random);
      for (const bool may_join : {false, true}) {
        ASSERT_EQ(found_by_index(candidates, index, may_join), found_by_scan(ranges, index, may_join))
            << "round " << round << " step " << step << " index " << index << " join " << may_join;
      }
      if (count == 0) continue;
      // A placement: the span's highest index rises to the char's, and its chars may appear or,
      // after a clean-up, all go.
      const std::size_t span = std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
      SpanRange& r = ranges[span];
      r.highest_index = std::max(r.highest_index, index);
      r.has_chars = std::uniform_int_distribution<int>(0, 5)(random) > 0;
      candidates.update(span, r);
    }
  }
}

TEST(OfferCandidatesTest, NextStartsAtTheGivenSpan) {
  const std::vector<SpanRange> ranges = {{0, 9, true}, {10, 19, true}, {0, 30, true}};
  const OfferCandidates candidates(ranges);
  EXPECT_EQ(candidates.next(0, 5, false), 0u);
  EXPECT_EQ(candidates.next(1, 5, false), 2u);
  EXPECT_EQ(candidates.next(3, 5, false), 3u);
  EXPECT_EQ(candidates.next(0, 0, false), 3u);  // a range holds the indices after its first
}

}  // namespace
}  // namespace morvent::base
