#pragma once

#include <cstdint>
#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// Folds spans of one page that the source painted twice or in overlapping pieces into each
// other before lines are built: a span inside another gives it its glyphs, two overlapping
// spans of one run hand the shared glyphs to the larger one. Rotated, OCR and tab-stop spans
// are never merged; spans left without glyphs or a valid box leave the list, the rest go back
// into visual order. The glyphs painted twice stay for the line clean-up to drop.
class OverlappingSpanMerge {
 public:
  static void merge_overlapping_textspans(std::vector<nimbel::common::TextSpan>& spans);
};

// Two spans belong to one run: same style and source font, size and scale, same row, no
// inline overlays, and the source painted nothing between their leftmost glyphs.
bool overlapping_spans_share_run_semantics(const nimbel::common::TextSpan& a,
                                           const nimbel::common::TextSpan& b,
                                           const std::vector<uint32_t>& paint_orders);

}  // namespace morvent::utils
