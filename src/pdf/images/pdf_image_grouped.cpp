/*
 * Merges overlapping records into groups and makes one picture per group. A group is either drawn
 * alone, with just its members' branches active and at a finer scale, or cropped from a shared
 * page raster at the plain Word page scale. render_images_grouped holds the engine lock and keeps
 * text switched off for the whole run, so both routes give pictures without text.
 */
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/images/image_groups.h"
#include "pdf/images/image_provenance.h"
#include "pdf/images/object_branch.h"
#include "pdf/images/page_region_raster.h"
#include "pdf/images/pdf_image.h"
#include "pdf/images/pdf_image_pixmaps.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace morvent::base {
namespace {

using nimbel::common::ImageObject;

// Group rasters are drawn at this many times the Word page scale.
constexpr float kGroupRasterFactor = 2.5f;

// Each side is rounded up to whole pixels first: 10.2 by 4 at scale 1 counts as 11 * 4 = 44.
double pixel_area(const nimbel::common::Rect& rect, double scale) {
  return std::ceil(rect.width() * scale) * std::ceil(rect.height() * scale);
}

// Whether every group may be rendered alone: the sum of their pixel areas stays within the
// page's own pixel area, checked as each group is added.
bool groups_fit_page_budget(const std::vector<std::vector<ImageLike>>& groups,
                            const PageSize& page, double scale) {
  const double page_area = static_cast<double>(scaled_side(page.width, scale)) *
                           scaled_side(page.height, scale);
  if (!(page_area > 0.0)) return false;
  double sum = 0.0;
  for (const std::vector<ImageLike>& group : groups) {
    const nimbel::common::Rect union_rect = group_union(group);
    if (!union_rect.valid()) continue;
    sum += pixel_area(union_rect, scale);
    // On a page of 1,000,000 pixels, two groups of 600,000 each fail at the second one, and then
    // no group is drawn alone.
    if (sum > page_area) return false;
  }
  return true;
}

bool any_member(const std::vector<ImageLike>& group, bool (*test)(const ImageLike&)) {
  return std::any_of(group.begin(), group.end(), test);
}

}  // namespace

cv::Mat PDFImage::make_group_pixmap(engine::FPDF_PAGE page, const std::vector<ImageLike>& group,
                                    const nimbel::common::Rect& region_rect, float scale) {
  // Written as a negated comparison so that a NaN scale is rejected too.
  if (page == nullptr || group.empty() || !region_rect.valid() || !(scale > 0.0f)) return {};
  engine::EngineLock lock;
  const PageSize size = engine_page_size(page);
  const int page_width = scaled_side(size.width, scale);
  const int page_height = scaled_side(size.height, scale);
  if (page_width < 1 || page_height < 1) return {};
  const cv::Rect region = pixel_region(region_rect, scale, page_width, page_height);
  if (region.width < 1 || region.height < 1) return {};
  std::vector<ObjectBranch> branches;
  for (const ImageLike& member : group) {
    // The branch points into `group`, which must stay unchanged until the drawing is done.
    if (member.object != nullptr) branches.push_back({&member.ancestor_forms, member.object});
  }
  // Undone on return, which leaves the caller's own flag changes, such as text switched off, in
  // place.
  ScopedActiveFlags flags;
  if (!select_object_branches(page, branches, flags)) return {};
  return render_page_region(page, scale, region);
}

std::vector<ImageObject> PDFImage::render_images_grouped(engine::FPDF_PAGE page,
                                                         const std::vector<ImageLike>& likes,
                                                         bool render_groups) {
  std::vector<ImageObject> out;
  if (page == nullptr) return out;
  engine::EngineLock lock;
  const float scale = word_page_scale(page);
  const float group_scale = kGroupRasterFactor * scale;
  ScopedActiveFlags text_off;
  switch_text_off(page, text_off);

  std::vector<std::vector<ImageLike>> groups = group_by_overlap(likes);
  const bool direct = render_groups && groups_fit_page_budget(groups, engine_page_size(page), group_scale);
  std::optional<cv::Mat> page_raster;
  for (std::vector<ImageLike>& group : groups) {
    const nimbel::common::Rect union_rect = group_union(group);
    sort_by_walk_index(group);
    cv::Mat raster;
    // A non-normal blend needs the backdrop, which is absent when the group is drawn alone, so
    // such a group is cropped from the page raster.
    if (direct && !any_member(group, [](const ImageLike& m) { return m.non_normal_blend; })) {
      raster = make_group_pixmap(page, group, union_rect, group_scale);
      // A group that shows nothing visible by itself is released here, which sends it to the crop
      // below.
      if (!image_pixmap_paints_visible_ink(raster)) raster.release();
    }
    if (raster.empty()) {
      // Drawn at most once, and just when some group needs it. An empty result also counts as
      // made, so a failed page drawing is not repeated for later groups.
      if (!page_raster) page_raster = make_page_pixmap(page);
      // The region uses `scale`, not `group_scale`, because the page raster is drawn at the plain
      // Word page scale.
      raster = make_roi_pixmap(*page_raster, group,
                               pixel_region(union_rect, scale, page_raster->cols, page_raster->rows));
    }
    if (raster.empty()) continue;
    const bool from_path =
        any_member(group, [](const ImageLike& m) { return m.kind == ImageLikeKind::kAdvancedPath; });
    out.push_back(make_group_image(raster, group, union_rect, from_path));
  }
  return out;
}

}  // namespace morvent::base
