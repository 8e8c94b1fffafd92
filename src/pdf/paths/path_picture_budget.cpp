/*
 * Bounds the work of drawing a page's paths as pictures. page_groups tests the path count before
 * the costly grouping, then the number of groups and their summed area; a page that fails one test
 * falls back to a single group of its drawn paths. draw takes one group at a time and shrinks the
 * raster budget when the group holds many commands. No state is kept between calls.
 */
#include "pdf/paths/path_picture_budget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "model/vel_logger.h"
#include "pdf/paths/path_groups.h"
#include "pdf/paths/path_render.h"

namespace morvent::base {
namespace {

using nimbel::common::PathComponents;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;

constexpr double kBytesPerPixel = 4.0;

// Overlapping boxes count in full, as each group gets a raster of its own. Boxes with a NaN,
// infinite, zero or negative side are left out; a single NaN would spread to the sum and make the
// caller's area comparison false for the whole page.
double summed_box_area(const std::vector<PathGroup>& groups) {
  double area = 0.0;
  for (const PathGroup& group : groups) {
    const double w = group.bbox.width();
    const double h = group.bbox.height();
    if (std::isfinite(w) && std::isfinite(h) && w > 0.0 && h > 0.0) area += w * h;
  }
  return area;
}

std::size_t command_count(const PathGroup& group) {
  std::size_t count = 0;
  for (const PathObject& path : group.paths) count += path.commands.size();
  return count;
}

// The page's paths that get drawn (not clipped away), both lists, in ascending paint order.
std::vector<PathObject> drawn_paths(const PathComponents& components) {
  std::vector<PathObject> paths;
  for (const auto* list : {&components.non_line_paths, &components.line_segments}) {
    for (const PathObject& path : *list) {
      if (path.clip_state != nimbel::common::PathClipState::kClippedAway) paths.push_back(path);
    }
  }
  // Paths with equal layer indices keep their list order, non-line paths before line segments,
  // which an unstable sort would not promise.
  std::stable_sort(paths.begin(), paths.end(), [](const PathObject& a, const PathObject& b) {
    return a.layer_index < b.layer_index;
  });
  return paths;
}

std::vector<PathGroup> one_picture(const PathComponents& components, std::string_view reason) {
  log_format(kLogWarning, "Page paths drawn as one picture: {}", reason);
  const std::vector<PathObject> paths = drawn_paths(components);
  if (paths.empty()) return {};
  return {PathGrouping::setup_path_group(paths)};
}

}  // namespace

std::vector<PathGroup> PathPictureBudget::page_groups(const PathComponents& components,
                                                      float page_area) {
  const std::size_t count = components.non_line_paths.size() + components.line_segments.size();
  if (count > kMaxGroupedPaths) return one_picture(components, "too many paths to group");
  std::vector<PathGroup> groups = PathGrouping::get_path_groups_for_page(components, page_area);
  if (groups.size() > kMaxPicturesPerPage) return one_picture(components, "too many groups");
  // A page area that is zero, negative or not finite gives no yardstick, so the area test is
  // skipped. For 600 by 800 points the limit is 8 * 480000 = 3840000 square points.
  const bool too_large = std::isfinite(page_area) && page_area > 0.0f &&
                         summed_box_area(groups) > kMaxPictureAreaInPages * page_area;
  if (too_large) return one_picture(components, "group pictures too large together");
  return groups;
}

nimbel::common::ImageObject PathPictureBudget::draw(const PathGroup& group, std::uint64_t spill_factor) {
  const std::size_t commands = command_count(group);
  if (commands <= kMaxCommandsAtFullScale) {
    return PDFPathRender::render_path_group_to_image_object(group, PDFPathRender::kDefaultRasterBudget, 1.0f,
                                                            spill_factor);
  }
  log_format(kLogDebug, "Path picture of {} commands drawn at {} pixels per point", commands,
             kManyCommandsScale);
  // The bytes of the group's raster at that scale, as its budget, bring the scale down to it.
  const double w = std::ceil((static_cast<double>(group.bbox.width()) + 1.0) * kManyCommandsScale);
  const double h = std::ceil((static_cast<double>(group.bbox.height()) + 1.0) * kManyCommandsScale);
  const double bytes = std::max(1.0, w) * std::max(1.0, h) * kBytesPerPixel;
  const double cap = static_cast<double>(PDFPathRender::kDefaultRasterBudget);
  // A box of 99 by 49 points gives 200 * 100 * 4 = 80000 bytes. The cap also keeps the double
  // within the integer's range before the cast, and a non-finite size takes the cap itself.
  const auto budget = static_cast<std::uint64_t>(std::isfinite(bytes) ? std::min(bytes, cap) : cap);
  return PDFPathRender::render_path_group_to_image_object(group, budget, kManyCommandsScale, spill_factor);
}

}  // namespace morvent::base
