#pragma once

#include <limits>
#include <string>
#include <vector>

#include "model/geometry.h"

namespace veltable {

// One alternative list of cell-sized boxes for a borderless table.
struct StreamTableRectCandidate {
  std::string label;                      // "semantic-prefix", "visual-gap", ...
  std::vector<nimbel::common::Rect> rects;  // at least two, page points
  float weight = 1.0f;  // share of currency signs attached to an amount
};

// How well a grid places a list of word boxes.
struct StreamCandidateEvaluation {
  float score = std::numeric_limits<float>::lowest();
  float word_hit_ratio = 0.0f;
  float word_inside_ratio = 0.0f;
  float cell_per_word_ratio = 0.0f;
  float cell_fill_ratio = 0.0f;
  float narrow_column_ratio = 0.0f;
  float sparse_column_ratio = 0.0f;
  float irregular_row_ratio = 0.0f;
  float sparse_row_excess = 0.0f;
};

}  // namespace veltable
