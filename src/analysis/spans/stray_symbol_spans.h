#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// Short spans (at most three glyphs) and blank spans that the source painted as runs of their
// own join a span of the same style on the same line nearby, unless another span's glyph stands
// between them or, for a span with text, a word space separates them; a tiny blank span with no
// such neighbour is emptied. Emptied spans get a zero box and no glyphs for the caller to drop.
// Rotated and tab-stop spans stay.
class StraySymbolSpans {
 public:
  static void merge_stray_symbol_spans(std::vector<nimbel::common::TextSpan>& spans);

  static constexpr int kMaxStrayGlyphs = 3;
  // Only spans this many positions apart in the list are compared.
  static constexpr int kNeighbourWindow = 30;
  // A blank span smaller than this (points) on both sides is dropped.
  static constexpr float kTinyBlank = 2.0f;
  // A gap of this share of the font size reads as a word space (spaces are 0.2 to 0.33 em wide,
  // kerned letters of one word stand closer).
  static constexpr float kWordGapShare = 0.15f;
};

}  // namespace morvent::utils
