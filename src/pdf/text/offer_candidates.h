#pragma once

#include <cstddef>
#include <vector>

namespace morvent::base {

// What offering a char to the spans reads of a span's index range.
struct SpanRange {
  int first_index = -1;
  int highest_index = -1;
  bool has_chars = false;
};

// The spans that may take an offered char, found without visiting every span: spans are
// grouped in blocks whose index bounds rule most of them out at once.
class OfferCandidates {
 public:
  explicit OfferCandidates(std::vector<SpanRange> ranges);

  std::size_t size() const { return ranges_.size(); }
  const SpanRange& range(std::size_t span) const { return ranges_[span]; }
  // Sets a span's range (a span may also go back to having no chars).
  void update(std::size_t span, const SpanRange& range);

  // The first span from `from` on that may take char `index`; size() when none. It may when its
  // range holds the index (first < index <= highest), or, when `may_join`, when its highest index
  // lies below `index` and the next span that has chars begins after it.
  std::size_t next(std::size_t from, int index, bool may_join) const;

 private:
  // Bounds of one block's spans: the lowest first and the highest highest index of the spans with
  // a first index, and the lowest highest index and the highest join end of those with a highest.
  struct Bounds {
    int range_low = 0;
    int range_high = -1;
    int join_low = 0;
    int join_high = -1;
  };

  bool may_take(std::size_t span, int index, bool may_join) const;
  void bound_block(std::size_t block);
  void find_join_ends();

  std::vector<SpanRange> ranges_;
  // Per span: the first index of the next span after it that has chars; -1 when none.
  std::vector<int> join_ends_;
  std::vector<Bounds> bounds_;
};

}  // namespace morvent::base
