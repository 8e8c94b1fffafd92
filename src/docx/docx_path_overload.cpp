/*
 * Replaces the ordinary mapping of a crowded page with a cheaper one, or leaves the page as it was
 * at the snapshot. Groups are split into units, units that an existing image shows are left to it,
 * and the remaining candidates are merged into at most one picture behind the text and one in
 * front. Everything else is emitted as usual. The result is then measured from the same snapshot
 * as the earlier mapping, which makes the two comparable.
 */
#include <algorithm>

#include "docx/docx_page_path_mapping.h"
#include "docx/drawing/path_group_fallback_picture.h"
#include "docx/drawing/path_overload_units.h"

// The overload fallback of a crowded page: the groups whose meaning survives rasterising are
// merged into one picture per text plane.
namespace morvent::conversion::docx {

namespace {

using nimbel::common::ImageObject;
using nimbel::common::PathGroup;

std::vector<PathOverloadUnit> make_units(const PagePathTarget& target, const std::vector<PathGroup>& groups) {
  std::vector<PathOverloadUnit> units;
  std::int32_t z_base = 0;
  for (const PathGroup& group : groups) {
    append_path_overload_units(units, group, z_base, target.page, target.regions, target.index, target.text_anchors);
    // An empty group still takes one step, so no two groups share a base: groups of 3, 0 and 2
    // paths start at 0, 3 and 4.
    z_base += std::max(1, static_cast<int>(group.paths.size()));
  }
  return units;
}

// Units that are pictures anyway, clear of text, that an image of the page already shows are
// left to that image; the number adopted.
int adopt_visual_units(PagePathTarget& target, std::vector<PathOverloadUnit>& units) {
  int adopted = 0;
  for (PathOverloadUnit& unit : units) {
    const bool picture = unit.overload_class == PathOverloadUnit::kImageOrderUnknown ||
                         unit.overload_class == PathOverloadUnit::kNotPreservable;
    if (!picture || unit.decision.text_overlaps > 0 || !unit.group.bbox.valid(-1.0f)) continue;
    ImageObject* image = find_image_showing_path_group(target.page, unit.group, unit.group.bbox, target.index);
    if (adopt_visual_image_for_path_group(image, unit.group, target.ownership)) {
      // Makes emit_units skip the unit, which would otherwise be drawn a second time over the
      // image.
      unit.consumed = true;
      unit.vector_preservable = false;
      ++adopted;
    }
  }
  return adopted;
}

// Emits the units; false when one cannot be emitted.
bool emit_units(PagePathTarget& target, const std::vector<PathOverloadUnit>& units,
                const std::vector<PathOverloadUnit>& merged) {
  for (const PathOverloadUnit& unit : units) {
    if (!unit.consumed && !append_group_as_drawing_or_visual_fallback(target, unit.group, unit.z_base)) return false;
  }
  for (const PathOverloadUnit& unit : merged) {
    std::optional<ImageObject> image =
        make_path_group_fallback_image(unit.group, target.ownership, unit.z_base, unit.group.bbox,
                                       VisualFallbackKind::kRaster, unit.decision.behind_text, unit.decision.z_order);
    // A picture without data would lose every path merged into it, so the whole attempt fails
    // instead.
    if (!image || !image->has_data()) return false;
    target.visuals.push_back(std::move(*image));
  }
  return true;
}

}  // namespace

bool apply_path_overload_fallback(PagePathTarget& target, const std::vector<PathGroup>& groups,
                                  const PagePathSnapshot& snapshot, const PagePathMeasure& before) {
  // The earlier mapping is still in the target; leaving it there would output its paths twice and
  // spoil the measurement.
  roll_back_page_paths(target, snapshot);
  prepare_page_path_mapping(target, groups);
  std::vector<PathOverloadUnit> units = make_units(target, groups);
  const int adopted = adopt_visual_units(target, units);
  // Runs after adoption, so units already left to an image are marked before the merge candidates
  // are settled.
  settle_path_overload_merge_candidates(units);
  std::vector<PathOverloadUnit> merged;
  for (bool behind : {true, false}) {
    if (auto unit = merge_path_overload_plane(units, behind)) merged.push_back(std::move(*unit));
  }
  const bool emitted = emit_units(target, units, merged);
  const PagePathMeasure after = measure_page_paths(target, snapshot);
  // Cost has to drop, while the number of drawings and pictures may stay equal. Cost 5000 with 10
  // pictures weighs 5020; 4000 with 12 weighs 4024 and passes, provided pictures plus groups did
  // not grow.
  const bool cheaper = after.cost + 2 * after.visuals < before.cost + 2 * before.visuals &&
                       after.visuals + after.added <= before.visuals + before.added;
  if (emitted && (!merged.empty() || adopted > 0) && cheaper) return true;
  roll_back_page_paths(target, snapshot);
  return false;
}

}  // namespace morvent::conversion::docx
