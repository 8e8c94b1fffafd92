/*
 * Judges a hanging indent from left edges alone, measuring every line against the first.
 */
#include "analysis/geometry/hanging_indent.h"

#include <cmath>

namespace morvent::utils {

std::pair<bool, float> HangingIndent::have_hanging_space(
    const std::vector<nimbel::common::TextLine>& lines) {
  if (lines.size() < 2) return {false, 0.0f};
  const float first_left = lines[0].rect.left;
  const float indent = first_left - lines[1].rect.left;
  for (std::size_t k = 2; k < lines.size(); ++k) {
    const float offset = first_left - lines[k].rect.left;
    // With lefts 100 and 120, a third line at 116 passes and one at 114 fails; starting further in
    // than the second never fails.
    if (std::fabs(indent) - std::fabs(offset) > kIndentSlack || offset > kLeftOfFirstSlack) {
      return {false, indent};
    }
  }
  return {indent < 0.0f, indent};
}

}  // namespace morvent::utils
