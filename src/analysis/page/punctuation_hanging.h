#pragma once

#include <cstdint>
#include <vector>

#include "model/page.h"

namespace morvent::utils {

// Whether the source lets line-end punctuation hang beyond the right margin.
class PunctuationHanging {
 public:
  static constexpr int32_t kNoEvidence = -1;
  static constexpr int32_t kFlush = 0;
  static constexpr int32_t kHangs = 1;

  // Judges every hanging-capable last character of a multi-line paragraph (of the pages'
  // objects, then of their section columns) against the median right edge of the paragraph's
  // other lines: kHangs when more of them start at that margin than end at it, kFlush otherwise,
  // kNoEvidence when no paragraph has such a line and a margin.
  static int32_t source_line_end_punctuation_hanging_decision(
      const std::vector<nimbel::common::Page>& pages);
};

}  // namespace morvent::utils
