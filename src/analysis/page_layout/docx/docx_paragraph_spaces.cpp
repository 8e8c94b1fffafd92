// Paragraph indents that the DOCX line fitting settles against measured gaps and line extents.
#include <algorithm>
#include <cmath>

#include "analysis/page_layout/page_layout.h"

namespace morvent::core {

namespace {

// A NaN or negative gap leaves no room. With gap 12, indent 20 becomes 12 while -5 stays -5, since
// only the upper side is bounded.
void limit_to_gap(float* indent, float gap) {
  if (indent == nullptr) return;
  const float room = std::isnan(gap) ? 0.0f : std::max(gap, 0.0f);
  *indent = std::min(room, *indent);
}

}  // namespace

void PageLayout::constrain_docx_paragraph_boundary_spaces(float* left, float* right, float left_gap, float right_gap) {
  limit_to_gap(left, left_gap);
  limit_to_gap(right, right_gap);
}

// The result can turn negative: available 100 and extent 110 pull an indent of 4 down to -10.
void PageLayout::expand_docx_paragraph_right_space_for_source_extent(float* right, float available, float extent) {
  if (right == nullptr || !std::isfinite(*right) || !std::isfinite(available) || !(available > 0.0f) ||
      !(extent > 0.0f) || !std::isfinite(extent)) {
    return;
  }
  *right = std::min(*right, available - extent);
}

}  // namespace morvent::core
