/*
 * Joins pieces of vertical text lying in one column. The pass hands a pair test and a merge to
 * merge_first_partner_pass: the test filters by object number, candidacy, type, style, column and
 * gap and returns the gap as score, and the merge folds the second object's text into the first. A
 * reach object caches which slots hold candidates, which narrows the partners offered. Its flags
 * describe the objects' state when last computed, so a slot must be flagged again after its object
 * changes.
 */
#include "analysis/merging/vertical_text_merge.h"

#include <algorithm>
#include <cmath>

#include "analysis/merging/flow_candidates.h"
#include "analysis/merging/merge_scans.h"
#include "analysis/merging/non_blank_text.h"
#include "analysis/merging/vertical_punctuation.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

// Reads the first span without a check, so the line must have spans; the caller filters with
// is_valid_text_line first.
bool line_reads_vertically(const nimbel::common::TextLine& line) {
  switch (line.spans.front().orientation) {
    case nimbel::common::Orientation::kVertical:
      return true;
    case nimbel::common::Orientation::kHorizontal:
      return false;
    default:
      return box_reads_vertically(line.rect);
  }
}

// A size of 0 for text without a representative span leaves the fixed minimum gap in force in the
// pair test.
float representative_size(const nimbel::common::TextObject& text) {
  const nimbel::common::TextSpan* span = get_representative_span(text);
  return span == nullptr ? 0.0f : span->style.font_size;
}

// The pair test fails unless both objects are merge candidates, so only candidates are offered
// as partners; whether a slot holds one is found once per object state.
class VerticalCandidateReach {
 public:
  explicit VerticalCandidateReach(const std::vector<nimbel::common::PageObject>& objects)
      : objects_(objects), candidate_(objects.size(), false) {
    for (std::size_t k = 0; k < objects.size(); ++k) changed(k);
  }

  std::vector<std::size_t> later(std::size_t k) const { return candidates(k, k + 1, candidate_.size()); }
  std::vector<std::size_t> earlier(std::size_t k) const { return candidates(k, 0, k); }
  // Recomputes one flag from the object as it is now; a merge can alter the text that decides it.
  void changed(std::size_t k) { candidate_[k] = is_vertical_merge_candidate(objects_[k]); }

 private:
  // Slots come back in ascending order and exclude k itself through the ranges passed in. A k that
  // is no candidate gets no partners, whatever the others are.
  std::vector<std::size_t> candidates(std::size_t k, std::size_t first, std::size_t last) const {
    std::vector<std::size_t> slots;
    if (!candidate_[k]) return slots;
    for (std::size_t i = first; i < last; ++i) {
      if (candidate_[i]) slots.push_back(i);
    }
    return slots;
  }

  // Held by reference so that changed() sees merged contents. Flags are matched to objects by
  // index, so objects must keep their positions while this is in use.
  const std::vector<nimbel::common::PageObject>& objects_;
  std::vector<bool> candidate_;
};

}  // namespace

bool is_vertical_text_object_for_merge(const nimbel::common::PageObject& object) {
  const nimbel::common::TextObject* text = object.get_text();
  if (text == nullptr || text->lines.empty() || !text_object_is_unrotated(*text)) {
    return false;
  }
  int counted = 0;
  int vertical = 0;
  for (const nimbel::common::TextLine& line : text->lines) {
    if (!is_valid_text_line(line)) continue;
    ++counted;
    if (line_reads_vertically(line)) ++vertical;
  }
  // An even split counts as vertical: 1 of 2 lines passes, 1 of 3 does not (2 < 3). Without a
  // countable line the object is refused, since 0 >= 0 would otherwise pass.
  return counted > 0 && 2 * vertical >= counted;
}

bool is_vertical_merge_candidate(const nimbel::common::PageObject& object) {
  const nimbel::common::TextObject* text = object.get_text();
  return text != nullptr &&
         (is_vertical_punctuation_object(*text) || is_vertical_text_object_for_merge(object));
}

bool vertical_objects_share_column(const nimbel::common::TextObject& a,
                                   const nimbel::common::TextObject& b) {
  constexpr float kOverlapSlackPerWidth = 0.15f;
  constexpr float kMinOverlapSlack = 4.0f;
  constexpr float kCentreSlackPerWidth = 0.55f;
  constexpr float kMinCentreSlack = 10.0f;
  // Both slacks scale with the wider box, so a narrow bracket is measured by its neighbour's
  // width. For widths 20 and 40 the overlap slack is max(6, 4) = 6 and the centre slack max(22,
  // 10) = 22.
  const float wider = std::max(a.rect.width(), b.rect.width());
  const float slack = std::max(kOverlapSlackPerWidth * wider, kMinOverlapSlack);
  if (a.rect.is_overlap_on_x(b.rect, slack)) return true;
  const float centre_a = (a.rect.left + a.rect.right) * 0.5f;
  const float centre_b = (b.rect.left + b.rect.right) * 0.5f;
  return std::fabs(centre_a - centre_b) <= std::max(kCentreSlackPerWidth * wider, kMinCentreSlack);
}

float vertical_gap_between(const nimbel::common::Rect& a, const nimbel::common::Rect& b) {
  // Works in either argument order, with y growing downwards. Boxes spanning 100-200 and 210-260
  // give 10; a box at 120-150 inside 100-200 gives 120 - 200 = -80.
  const bool b_lower = b.top >= a.top;
  const nimbel::common::Rect& lower = b_lower ? b : a;
  const nimbel::common::Rect& upper = b_lower ? a : b;
  return lower.top - upper.bottom;
}

bool vertical_object_styles_are_compatible(const nimbel::common::TextObject& a,
                                           const nimbel::common::TextObject& b) {
  return horizontal_flow_styles_are_compatible(a, b, true);
}

bool should_merge_adjacent_vertical_text_objects(const nimbel::common::PageObject& a,
                                                 const nimbel::common::PageObject& b) {
  constexpr float kPunctuationMinGap = 24.0f;
  constexpr float kPunctuationGapPerSize = 1.2f;
  constexpr float kMinGap = 14.0f;
  constexpr float kGapPerSize = 0.7f;
  // Differing numbers block a merge when both are set; a negative number on either side leaves the
  // pair open.
  if (a.num >= 0 && b.num >= 0 && a.num != b.num) return false;
  if (!is_vertical_merge_candidate(a) || !is_vertical_merge_candidate(b) ||
      !text_object_types_are_mergeable(a, b)) {
    return false;
  }
  // Both pointers are non-null here, because a candidate must have text.
  const nimbel::common::TextObject* ta = a.get_text();
  const nimbel::common::TextObject* tb = b.get_text();
  if (!ta->rect.valid() || !tb->rect.valid() || !vertical_object_styles_are_compatible(*ta, *tb) ||
      !vertical_objects_share_column(*ta, *tb)) {
    return false;
  }
  const bool punctuation =
      is_vertical_punctuation_object(*ta) || is_vertical_punctuation_object(*tb);
  const float size = std::max(representative_size(*ta), representative_size(*tb));
  // The size terms overtake the fixed minimums above size 20 in both cases. At size 30 a pair with
  // a bracket may be 36 apart, other text 21. Overlapping boxes have a negative gap and pass this
  // limit.
  const float limit = punctuation ? std::max(kPunctuationMinGap, kPunctuationGapPerSize * size)
                                  : std::max(kMinGap, kGapPerSize * size);
  return vertical_gap_between(ta->rect, tb->rect) <= limit;
}

std::optional<float> vertical_text_merge_gap(const nimbel::common::PageObject& a,
                                             const nimbel::common::PageObject& b) {
  if (!should_merge_adjacent_vertical_text_objects(a, b)) return std::nullopt;
  // Clamping gives all overlapping pairs the same score of 0, so a deeper overlap does not rank
  // ahead.
  return std::max(0.0f, vertical_gap_between(a.get_text()->rect, b.get_text()->rect));
}

void merge_vertical_text_objects(nimbel::common::PageObject& a, nimbel::common::PageObject& b) {
  nimbel::common::TextObject* text = a.get_text();
  // Brackets must be turned before the join: afterwards the text usually holds more than one
  // character and would no longer be recognised as a lone bracket. The caller must have accepted
  // the pair, as a's text is used unchecked.
  force_punctuation_object_vertical(text);
  force_punctuation_object_vertical(b.get_text());
  text->merge(b.get_text(), true);
  text->cleanup(false);
  // Copied after merge and cleanup, so that the object's box matches its final text.
  a.rect = text->rect;
  adopt_merged_object_type(a, b);
}

void VerticalTextMerge::merge_adjacent_vertical_text_objects(
    std::vector<nimbel::common::PageObject>& objects) {
  auto test = [](const nimbel::common::PageObject& a,
                 const nimbel::common::PageObject& b) -> std::optional<ScoredMatch<bool>> {
    const std::optional<float> gap = vertical_text_merge_gap(a, b);
    if (!gap) return std::nullopt;
    // The gap is the score; the bool is a placeholder payload that the merge ignores.
    return ScoredMatch<bool>{*gap, true};
  };
  auto merge = [](nimbel::common::PageObject& a, nimbel::common::PageObject& b, bool) {
    merge_vertical_text_objects(a, b);
  };
  VerticalCandidateReach reach(objects);
  merge_first_partner_pass<bool>(objects, test, merge, reach);
}

}  // namespace morvent::utils
