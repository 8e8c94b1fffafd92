/*
 * Tests a line for a wide gap between neighbouring spans, either as it stands or on a copy
 * stripped of its numbered marker; both ways end in the same span test.
 */
#include "analysis/lists/list_marker_basics.h"

#include <algorithm>
#include <cstddef>

#include "analysis/lists/marker_removal.h"

namespace morvent::utils {
namespace {

constexpr float kMinTabGap = 10.5f;
constexpr float kTabGapPerFontSize = 2.0f;

bool spans_have_tab_gap(const std::vector<nimbel::common::TextSpan>& spans) {
  for (std::size_t i = 1; i < spans.size(); ++i) {
    const nimbel::common::TextSpan& before = spans[i - 1];
    const nimbel::common::TextSpan& after = spans[i];
    // For 12 pt text the gap must exceed max(10.5, 24) = 24; the 10.5 floor decides only for sizes
    // below 5.25.
    const float larger = std::max(before.style.font_size, after.style.font_size);
    const float gap = after.rect.left - before.rect.right;
    if (gap > 0.0f && gap > std::max(kMinTabGap, kTabGapPerFontSize * larger)) return true;
  }
  return false;
}

}  // namespace

bool lineHasTabPositionedGap(const nimbel::common::TextLine& line, const MatchResult* marker) {
  if (marker == nullptr || !marker->matched || marker->format == LevelNumFmt::kBullet) {
    return spans_have_tab_gap(line.spans);
  }
  nimbel::common::TextLine body = line;
  nimbel::common::TextObject scratch;
  removeListPrefixWithMatcher(body, *marker, scratch);
  return spans_have_tab_gap(body.spans);
}

}  // namespace morvent::utils
