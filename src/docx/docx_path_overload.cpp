#include <algorithm>

#include "docx/docx_page_path_mapping.h"
#include "docx/drawing/path_overload_units.h"
#include "pdf/paths/path_render.h"
#include "utils/vel_cv_utils.h"

// The overload fallback of a crowded page: the groups whose meaning survives rasterising are
// merged into one picture per text plane.
namespace morvent::conversion::docx {

namespace {

using nimbel::common::ImageObject;
using nimbel::common::PathGroup;

// The merged unit as a picture at its drawn place; none when nothing was drawn or its output
// cannot be registered.
std::optional<ImageObject> make_path_group_fallback_image(PagePathTarget& target, const PathOverloadUnit& unit) {
  std::uint64_t token = 0;
  if (target.ownership != nullptr) {
    token = register_source_path_output(*target.ownership, SourceOutputKind::kPathVisual, unit.group);
    if (token == 0) return std::nullopt;
  }
  ImageObject image = base::PDFPathRender::render_path_group_to_image_object(unit.group);
  constexpr std::uint64_t kPathRasterSpillFactor = 512;  // as every group raster kept until saving
  utils::VelCVUtils::spill_image_object_data(image, kPathRasterSpillFactor);
  if (!image.has_data()) return std::nullopt;
  image.path_visual_fallback = true;
  image.source_output_token = token;
  image.overlay_z_order = unit.decision.relative_height;
  image.wrap_type = unit.decision.behind_text ? nimbel::common::ImageWrapType::kBehindText
                                              : nimbel::common::ImageWrapType::kInFrontOfText;
  return image;
}

std::vector<PathOverloadUnit> make_units(const PagePathTarget& target, const std::vector<PathGroup>& groups) {
  std::vector<PathOverloadUnit> units;
  int ordinal = 0;
  for (const PathGroup& group : groups) {
    append_path_overload_units(units, group, ordinal, target.index);
    ordinal += std::max(1, static_cast<int>(group.paths.size()));
  }
  return units;
}

// Emits the units; false when one cannot be emitted.
bool emit_units(PagePathTarget& target, const std::vector<PathOverloadUnit>& units,
                const std::vector<PathOverloadUnit>& merged) {
  for (const PathOverloadUnit& unit : units) {
    if (!unit.consumed && !append_group_as_drawing_or_visual_fallback(target, unit.group, unit.ordinal)) return false;
  }
  for (const PathOverloadUnit& unit : merged) {
    std::optional<ImageObject> image = make_path_group_fallback_image(target, unit);
    if (!image) return false;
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
  settle_path_overload_merge_candidates(units);
  std::vector<PathOverloadUnit> merged;
  for (bool behind : {true, false}) {
    if (auto unit = merge_path_overload_plane(units, behind)) merged.push_back(std::move(*unit));
  }
  const bool emitted = emit_units(target, units, merged);
  const PagePathMeasure after = measure_page_paths(target, snapshot);
  const bool cheaper = after.cost + 2 * after.visuals < before.cost + 2 * before.visuals &&
                       after.visuals + after.added <= before.visuals + before.added;
  if (emitted && !merged.empty() && cheaper) return true;
  roll_back_page_paths(target, snapshot);
  return false;
}

}  // namespace morvent::conversion::docx
