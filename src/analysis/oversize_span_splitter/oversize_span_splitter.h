#pragma once

#include <cstdint>

#include "model/page.h"

namespace morvent::core {

// Moves the few, short spans of a text object that are far larger than its body text (drop
// capitals, big initials) out of their lines into floating frames of their own.
class OversizeSpanSplitter {
 public:
  OversizeSpanSplitter() = delete;

  struct Thresholds {
    float size_ratio = 1.8f;          // font size at least this multiple of the dominant size
    float min_font_size = 18.0f;      // and at least this many points
    float max_oversize_share = 0.5f;  // oversize share of the object's character weight
    int32_t max_spans = 2;            // oversize spans in one object
    int32_t max_total_chars = 4;      // characters in all of them
    int32_t max_span_chars = 3;       // characters in any one of them
  };

  static void split_to_fat(nimbel::common::Page& page);
  static void split_to_fat(nimbel::common::Page& page, const Thresholds& thresholds);
};

}  // namespace morvent::core
