#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

class IntrusionSplit {
 public:
  // Shortens space glyphs that run under the next glyph, then cuts every span whose box
  // stretches over a gap holding another span of the list (a word painted into a wide space,
  // an inline script beside it) into the parts left of, under and right of the intruder.
  // At most four passes, each cutting a span around the first intruder in list order.
  static void split_spans_by_internal_intrusion(std::vector<nimbel::common::TextSpan>& spans);
};

}  // namespace morvent::utils
