#include <algorithm>

#include "docx/docx_page_path_mapping.h"
#include "docx/drawing/path_overload_units.h"
#include "pdf/images/image_like.h"

// The overload fallback of a crowded page: the groups whose meaning survives rasterising are
// merged into one picture per text plane.
namespace morvent::conversion::docx {

namespace {

using nimbel::common::ImageObject;
using nimbel::common::PathGroup;
using nimbel::common::Rect;

std::vector<PathOverloadUnit> make_units(const PagePathTarget& target, const std::vector<PathGroup>& groups) {
  std::vector<PathOverloadUnit> units;
  int ordinal = 0;
  for (const PathGroup& group : groups) {
    append_path_overload_units(units, group, ordinal, target.index);
    ordinal += std::max(1, static_cast<int>(group.paths.size()));
  }
  return units;
}

float area(const Rect& rect) { return rect.width() * rect.height(); }

// Every path of the group is one of the image's sources.
bool image_shows_group(const ImageObject& image, const PathGroup& group) {
  const auto& sources = image.source_object_ids;
  return !group.paths.empty() && std::all_of(group.paths.begin(), group.paths.end(), [&sources](const auto& path) {
    return path.source_object_id != 0 && std::find(sources.begin(), sources.end(), path.source_object_id) != sources.end();
  });
}

// The page image that may stand for a visual unit: a grouped image with pixels, not a path
// picture, annotation or OCR background, whose box holds the bounds and whose sources hold the
// group's; the smallest one.
ImageObject* grouped_image_containing(nimbel::common::Page& page, const PathGroup& group, const Rect& bounds) {
  ImageObject* chosen = nullptr;
  for (ImageObject& image : page.images) {
    if ((image.source_kind & base::kSourceKindGroup) == 0 || image.path_visual_fallback || image.is_annotation ||
        image.is_background || !image.rect.valid(-1.0f) || !image.has_data() || !image.rect.contain_rect(bounds) ||
        !image_shows_group(image, group)) {
      continue;
    }
    if (chosen == nullptr || area(image.rect) < area(chosen->rect)) chosen = &image;
  }
  return chosen;
}

// Visual units clear of text that a grouped page image already shows are left to that image;
// the number adopted.
int adopt_visual_units(PagePathTarget& target, std::vector<PathOverloadUnit>& units) {
  int adopted = 0;
  for (PathOverloadUnit& unit : units) {
    if (unit.overload_class != PathOverloadUnit::kVisual || unit.decision.overlaps_text ||
        unit.decision.overlaps_image) {
      continue;
    }
    const Rect bounds = path_group_visual_bounds(unit.group);
    if (!bounds.valid(-1.0f)) continue;
    if (adopt_visual_image_for_path_group(grouped_image_containing(target.page, unit.group, bounds), unit.group,
                                          target.ownership)) {
      unit.consumed = true;
      unit.merge_candidate = false;
      ++adopted;
    }
  }
  return adopted;
}

// Emits the units; false when one cannot be emitted.
bool emit_units(PagePathTarget& target, const std::vector<PathOverloadUnit>& units,
                const std::vector<PathOverloadUnit>& merged) {
  for (const PathOverloadUnit& unit : units) {
    if (!unit.consumed && !append_group_as_drawing_or_visual_fallback(target, unit.group, unit.ordinal)) return false;
  }
  for (const PathOverloadUnit& unit : merged) {
    std::optional<ImageObject> image =
        make_path_group_fallback_image(target, unit.group, unit.decision.behind_text, unit.decision.relative_height);
    if (!image || !image->has_data()) return false;
    target.visuals.push_back(std::move(*image));
  }
  return true;
}

}  // namespace

bool apply_path_overload_fallback(PagePathTarget& target, const std::vector<PathGroup>& groups,
                                  const PagePathSnapshot& snapshot, const PagePathMeasure& before) {
  roll_back_page_paths(target, snapshot);
  prepare_page_path_mapping(target, groups);
  std::vector<PathOverloadUnit> units = make_units(target, groups);
  const int adopted = adopt_visual_units(target, units);
  settle_path_overload_merge_candidates(units);
  std::vector<PathOverloadUnit> merged;
  for (bool behind : {true, false}) {
    if (auto unit = merge_path_overload_plane(units, behind)) merged.push_back(std::move(*unit));
  }
  const bool emitted = emit_units(target, units, merged);
  const PagePathMeasure after = measure_page_paths(target, snapshot);
  const bool cheaper = after.cost + 2 * after.visuals < before.cost + 2 * before.visuals &&
                       after.visuals + after.added <= before.visuals + before.added;
  if (emitted && (!merged.empty() || adopted > 0) && cheaper) return true;
  roll_back_page_paths(target, snapshot);
  return false;
}

}  // namespace morvent::conversion::docx
