#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// Short spans (at most three glyphs) and blank spans that the source painted as runs of their
// own join a span of the same style on the same line nearby, unless another span's glyph stands
// in the gap between them; a tiny blank span with no such neighbour is emptied. Emptied spans
// get a zero box and no glyphs for the caller to drop. Rotated and tab-stop spans stay.
class StraySymbolSpans {
 public:
  static void merge_stray_symbol_spans(std::vector<nimbel::common::TextSpan>& spans);

  static constexpr int kMaxStrayGlyphs = 3;
  // Only spans this many positions apart in the list are compared.
  static constexpr int kNeighbourWindow = 30;
  // A blank span smaller than this (points) on both sides is dropped.
  static constexpr float kTinyBlank = 2.0f;
};

}  // namespace morvent::utils
