#pragma once

#include <cstdint>
#include <vector>

#include "docx/drawing/path_contour_analysis.h"
#include "docx/drawing/vector_path_shape.h"

// A compound fill rewritten as the outlines of the area its fill rule paints.
namespace morvent::conversion::common {

struct FillRuleBooleanPath {
  std::vector<VectorPathCommand> commands;
  nimbel::common::Rect bounds;
  bool has_bounds = false;
  std::uint64_t subpath_count = 0;
};

// The union of the path's flattened subpaths under its fill rule (curves in 20 steps, 0.01 pt
// precision); false unless the path is filled, not stroked, has 1 to 192 subpaths and a blocker
// the union can resolve, and the union leaves outlines with area.
bool build_fill_rule_boolean_path(const nimbel::common::PathObject& path, std::uint64_t subpath_count,
                                  const VectorPathFillRuleDiagnostics& diagnostics, FillRuleBooleanPath& out);

}  // namespace morvent::conversion::common
