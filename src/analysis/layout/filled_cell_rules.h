#pragma once

#include <vector>

#include "model/path_records.h"

namespace morvent::core {

// Tables drawn without rules, as a grid of filled cells: the edges that adjacent cells share
// (touching, or with a narrow gap between them) and the grid's outer edges are its rules.
class FilledCellRules {
 public:
  // Neighbouring cells this far apart (points) or closer share an edge.
  static constexpr float kMaxCellGap = 3.0f;

  // The rules of every grid of at least two by two filled rectangles among `paths` that meet
  // none of the `ruled` boxes (tables whose rules are drawn), as two-point stroked lines (one
  // per run of collinear cell edges). They are evidence for table detection only: no source
  // path stands behind them and nothing draws them.
  static std::vector<nimbel::common::PathObject> rules_of(const std::vector<nimbel::common::PathObject>& paths,
                                                          const std::vector<nimbel::common::Rect>& ruled);
};

}  // namespace morvent::core
