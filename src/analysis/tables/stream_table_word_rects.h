#pragma once

#include <vector>

#include "analysis/tables/stream_table_types.h"
#include "model/geometry.h"
#include "model/text_model.h"

namespace morvent::utils {

// Cell-sized box lists of a borderless table from the text spans over its region.
class StreamTableWordRects {
 public:
  // The first candidate's boxes, or empty when the spans over `rect` give no candidate. With a
  // candidate, `candidates` (when given) receives them all and `word_rects` (when given) the
  // line-merged span boxes; without one both stay as they were.
  static std::vector<nimbel::common::Rect> get_stream_table_word_rects(
      const nimbel::common::Rect& rect, const std::vector<nimbel::common::TextSpan>& spans,
      std::vector<nimbel::common::Rect>* word_rects,
      std::vector<veltable::StreamTableRectCandidate>* candidates);
};

}  // namespace morvent::utils
