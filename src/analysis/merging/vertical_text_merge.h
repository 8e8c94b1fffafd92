#pragma once

#include <optional>
#include <vector>

#include "model/page_object.h"

namespace morvent::utils {

class VerticalTextMerge {
 public:
  // Joins vertical text objects of one column whose styles agree and whose vertical gap is
  // small (lone corner brackets turned vertical first), one pair at a time, until no pair
  // qualifies.
  static void merge_adjacent_vertical_text_objects(
      std::vector<nimbel::common::PageObject>& objects);
};

// Text set in columns: at least half of the object's lines with spans and a valid box read
// vertically (by their first span's orientation, else by a tall box).
bool is_vertical_text_object_for_merge(const nimbel::common::PageObject& object);
// Vertical text, or a lone corner bracket.
bool is_vertical_merge_candidate(const nimbel::common::PageObject& object);

// The rectangles overlap horizontally within max(0.15 x the larger width, 4), or their centres
// are within max(0.55 x the larger width, 10).
bool vertical_objects_share_column(const nimbel::common::TextObject& a,
                                   const nimbel::common::TextObject& b);
// The lower rectangle's top minus the upper one's bottom; negative when they overlap.
float vertical_gap_between(const nimbel::common::Rect& a, const nimbel::common::Rect& b);
// The horizontal-flow style test with font families compared.
bool vertical_object_styles_are_compatible(const nimbel::common::TextObject& a,
                                           const nimbel::common::TextObject& b);

bool should_merge_adjacent_vertical_text_objects(const nimbel::common::PageObject& a,
                                                 const nimbel::common::PageObject& b);

// The pass's pair test: max(0, vertical gap) when the predicate accepts the pair.
std::optional<float> vertical_text_merge_gap(const nimbel::common::PageObject& a,
                                             const nimbel::common::PageObject& b);
// The pass's merge: punctuation turned vertical, b's lines joined into a's by column, a
// cleaned and given the merged rectangle, and a paragraph a taking b's other type.
void merge_vertical_text_objects(nimbel::common::PageObject& a, nimbel::common::PageObject& b);

}  // namespace morvent::utils
