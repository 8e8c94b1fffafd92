#include "analysis/lists/list_marker_basics.h"

#include <algorithm>
#include <cstddef>

namespace morvent::utils {
namespace {

constexpr float kMinTabGap = 10.5f;
constexpr float kTabGapPerFontSize = 2.0f;

}  // namespace

bool lineHasTabPositionedGap(const nimbel::common::TextLine& line, const MatchResult* /*marker*/) {
  for (std::size_t i = 1; i < line.spans.size(); ++i) {
    const nimbel::common::TextSpan& before = line.spans[i - 1];
    const nimbel::common::TextSpan& after = line.spans[i];
    const float larger = std::max(before.style.font_size, after.style.font_size);
    const float limit = std::max(kMinTabGap, kTabGapPerFontSize * larger);
    if (after.rect.left - before.rect.right > limit) return true;
  }
  return false;
}

}  // namespace morvent::utils
