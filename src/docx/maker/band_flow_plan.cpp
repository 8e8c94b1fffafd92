/*
 * Walks the rows from top to bottom with a cursor, turns each distance into the space before a
 * row, and gives up at the first row that does not fit.
 */
#include "docx/maker/band_flow_plan.h"

#include <algorithm>

namespace morvent::conversion::docx {

namespace {

constexpr int kSlackTwips = 10;

// The gap from `cursor` down to `top`: small overlaps become no gap, larger ones none at all.
std::optional<int> gap(int cursor, int top) {
  const int space = top - cursor;
  if (space < -kSlackTwips) return std::nullopt;
  return std::max(space, 0);
}

}  // namespace

std::optional<BandFlowSpacing> plan_band_flow(std::span<const BandFlowRow> rows, const BandFlowPlacement& placement) {
  if (rows.empty()) return std::nullopt;
  BandFlowSpacing spacing;
  // A footer starts the cursor at its own first row, so that row gets no space before it and only
  // the end of the band is fitted to the footer distance.
  int cursor = placement.header ? placement.band_distance : rows.front().top;
  for (const BandFlowRow& row : rows) {
    const std::optional<int> before = gap(cursor, row.top);
    if (!before) return std::nullopt;
    spacing.before.push_back(*before);
    // The cursor follows the placed rows: at 720, a row at 715 of height 240 gets gap 0 and moves
    // it to 960, not 955.
    cursor += *before + row.height;
  }
  if (placement.header) {
    if (cursor > placement.body_edge + kSlackTwips) return std::nullopt;
    return spacing;
  }
  if (rows.front().top < placement.body_edge - kSlackTwips) return std::nullopt;
  const std::optional<int> after = gap(cursor, placement.page_height - placement.band_distance);
  if (!after) return std::nullopt;
  spacing.after_last = *after;
  return spacing;
}

}  // namespace morvent::conversion::docx
