#pragma once

#include <optional>
#include <vector>

#include "model/page_object.h"
#include "model/path_records.h"

namespace morvent::utils {

class InlineRowMerge {
 public:
  // Joins two one-line objects on one visual row into one line when the gap between their
  // texts is at most one font size (wider only inside one source text fragment), the closest
  // pair of the list first, until no pair qualifies. A list whose last item is one line takes
  // the paragraph that continues that line.
  static void merge_adjacent_horizontal_inline_text_objects(
      std::vector<nimbel::common::PageObject>& objects,
      const std::vector<nimbel::common::PathObject>* paths);
};

// Whether the one-line paragraph `right` continues the one-line object `left` (or the one-line
// last item of the list `left`) on its row; the gap
// between their texts (at least 0) goes to *gap_out when given.
bool should_merge_adjacent_horizontal_inline_text_objects(
    const nimbel::common::PageObject& left, const nimbel::common::PageObject& right, float* gap_out,
    const std::vector<nimbel::common::PathObject>* paths);

// The pass's merge: whitespace spans kept, right's line joined into left's (a list's last item
// and its block's matching line), left cleaned and given the merged rectangle, and a paragraph
// left taking right's other type.
void merge_inline_text_objects(nimbel::common::PageObject& left, nimbel::common::PageObject& right);

}  // namespace morvent::utils
