/*
 * Finds or makes the picture that stands in for a path group. Appending first looks for an image
 * of the page that has the group among its sources and covers its bounds, and lets that image take
 * the group over; otherwise the group is drawn to a new image. With a valid ownership state, a new
 * image that has pixels is registered before it is handed back. The paint order and the
 * registration use the caller's group, while the drawing uses a copy whose box may be replaced.
 */
#include "docx/drawing/path_group_fallback_picture.h"

#include <algorithm>

#include "docx/evidence/word_overlay_z_order.h"
#include "docx/drawing/path_overload_units.h"
#include "pdf/images/image_source_bits.h"
#include "pdf/paths/path_picture_budget.h"
#include "pdf/paths/path_render.h"
#include "pdf/source/pdf_source_page_objects.h"
#include "utils/vel_cv_utils.h"

namespace morvent::conversion::docx {

namespace {

using base::PdfSourcePageObjects;
using base::PdfSourceObjectFlag;
using nimbel::common::ImageObject;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::Rect;

constexpr double kMaxImageShareOfPage = 0.3;
constexpr double kMinCoverOfBounds = 0.9;

bool proper(const Rect& rect) { return rect.valid(-1.0f); }

double area(const Rect& rect) { return static_cast<double>(rect.width()) * static_cast<double>(rect.height()); }

// The smallest first and largest last paint order when every path has a valid range.
void set_paint_range(ImageObject& image, const PathGroup& group) {
  if (group.paths.empty()) return;
  std::uint32_t first = PathStackingDecision::kUnknownPaint;
  std::uint32_t last = 0;
  for (const PathObject& path : group.paths) {
    // One path without a usable range leaves the image's order fields untouched, since a range
    // built from the others would not cover it.
    if (!path.has_source_paint_order || path.source_paint_order_first > path.source_paint_order_last ||
        path.source_paint_order_last == PathStackingDecision::kUnknownPaint) {
      return;
    }
    // Paths with the ranges 4 to 6 and 9 to 9 give the image 4 to 9.
    first = std::min(first, path.source_paint_order_first);
    last = std::max(last, path.source_paint_order_last);
  }
  image.min_source_order = static_cast<std::int32_t>(first);
  image.max_source_order = static_cast<std::int32_t>(last);
  image.source_order_valid = true;
}

// Every path of the group is one of the image's sources.
bool image_sources_hold_group(const ImageObject& image, const PathGroup& group) {
  const auto& sources = image.source_object_ids;
  // An empty group is refused explicitly because all_of is true for an empty range. A source id of
  // 0 marks a path without a source and does not match, even if the list held a 0.
  return !group.paths.empty() && std::all_of(group.paths.begin(), group.paths.end(), [&sources](const auto& path) {
    return path.source_object_id != 0 && std::find(sources.begin(), sources.end(), path.source_object_id) != sources.end();
  });
}

// A grouped picture with pixels, of the group's own sources.
bool passes_direct_gate(const ImageObject& image, const PathGroup& group) {
  // The image may have more sources than the group has paths, but one path missing from its
  // sources is enough to refuse it.
  return (image.source_kind & base::kSourceKindGroup) != 0 && !image.path_visual_fallback && !image.is_annotation &&
         !image.is_background && proper(image.rect) && image.has_data() &&
         image_sources_hold_group(image, group);
}

// The null test covers ids for which the index has no record.
bool isolated_form_record(const base::PdfSourceObjectRecord* record) {
  return record != nullptr && record->type == base::PdfSourceObjectType::kForm &&
         PdfSourcePageObjects::has_flag(*record, PdfSourceObjectFlag::kIsolatedGroup) &&
         !PdfSourcePageObjects::has_flag(*record, PdfSourceObjectFlag::kVisibleText);
}

// The path's own source lies, through its chain of enclosing forms, inside one of the forms.
bool enclosed_by(const PathObject& path, const std::vector<std::uint32_t>& forms, const PdfSourcePageObjects& index) {
  if (path.source_object_id == 0) return false;
  const base::PdfSourceObjectRecord* record = index.find_record(path.source_object_id);
  // The climb is capped at the number of records, so parent links that form a loop end in false
  // instead of running forever.
  for (std::size_t steps = 0; record != nullptr && steps < index.records.size(); ++steps) {
    if (record->parent_id == 0) return false;
    // Only ancestors are compared: the path's own record is where the climb starts and is not
    // matched against the forms itself.
    if (std::find(forms.begin(), forms.end(), record->parent_id) != forms.end()) return true;
    record = index.find_record(record->parent_id);
  }
  return false;
}

// The exact picture of isolated forms that enclose every path of the group.
bool passes_form_gate(const ImageObject& image, const PathGroup& group, const PdfSourcePageObjects* index) {
  if (index == nullptr || !index->valid || image.path_visual_fallback || image.is_annotation || !image.source_clean ||
      image.source_object_ids.empty()) {
    return false;
  }
  const auto& forms = image.source_object_ids;
  // One source that is not an isolated form refuses the image, even when the remaining ones
  // enclose the group.
  if (!std::all_of(forms.begin(), forms.end(), [index](std::uint32_t id) { return isolated_form_record(index->find_record(id)); })) {
    return false;
  }
  return !group.paths.empty() && std::all_of(group.paths.begin(), group.paths.end(), [&](const PathObject& path) {
    return enclosed_by(path, forms, *index);
  });
}

// On a page of 600 by 800 the image may take up at most 144000 of 480000, and bounds of 100 by 100
// need at least 9000 of their 10000 covered.
bool covers(const ImageObject& image, const Rect& bounds, double page_area) {
  if (area(image.rect) > kMaxImageShareOfPage * page_area || !proper(image.rect) || !image.rect.intersect(bounds, 0.0f)) {
    return false;
  }
  const double bounds_area = area(bounds);
  return bounds_area > 0.0 && area(image.rect.get_intersect_rect(bounds)) >= kMinCoverOfBounds * bounds_area;
}

}  // namespace

std::optional<ImageObject> make_path_group_fallback_image(const PathGroup& group, SourcePageOutputOwnershipState* state,
                                                          std::int32_t z_base, const Rect& bounds,
                                                          VisualFallbackKind kind, bool behind_text,
                                                          std::int32_t z_order) {
  if (kind != VisualFallbackKind::kRaster && kind != VisualFallbackKind::kRasterAlternate) return std::nullopt;
  // The copy lets the box be replaced without changing the caller's group.
  PathGroup copy = group;
  if (proper(bounds)) copy.bbox = bounds;
  ImageObject image = base::PathPictureBudget::draw(copy, base::PDFPathRender::kPathRasterSpillFactor);
  image.path_visual_fallback = true;
  set_paint_range(image, group);
  image.wrap_type = behind_text ? nimbel::common::ImageWrapType::kBehindText
                                : nimbel::common::ImageWrapType::kInFrontOfText;
  image.tag = static_cast<std::int32_t>(group.layer_index);
  // Zero means that no order was given, so a z-order of exactly 0 cannot be requested here.
  image.overlay_z_order =
      z_order != 0 ? z_order : word_overlay_z_order(static_cast<std::int32_t>(group.layer_index), z_base);
  // Leaves before the registration, so a picture without pixels takes no output token.
  if (!image.has_data()) return image;
  if (state != nullptr && state->valid) {
    image.source_output_token = register_source_path_output(state, SourceOutputKind::kPathGroupPicture, group);
    // A zero token is a refusal: the pixels are released and the caller gets no image, which keeps
    // an unregistered picture off the page while a valid state is in use.
    if (image.source_output_token == 0) {
      utils::VelCVUtils::clear_image_object_data(image);
      return std::nullopt;
    }
  }
  return image;
}

ImageObject* find_image_showing_path_group(nimbel::common::Page& page, const PathGroup& group, const Rect& bounds,
                                           const PdfSourcePageObjects* index) {
  const double page_area = static_cast<double>(page.page_width) * static_cast<double>(page.page_height);
  // The negated comparison also refuses an area that is not a number.
  if (!(page_area > 0.0) || !proper(bounds)) return nullptr;
  ImageObject* best = nullptr;
  for (ImageObject& image : page.images) {
    if (!(passes_direct_gate(image, group) || passes_form_gate(image, group, index)) || !covers(image, bounds, page_area)) {
      continue;
    }
    // The strict comparison keeps the earlier image when two have the same area.
    if (best == nullptr || area(image.rect) < area(best->rect)) best = &image;
  }
  return best;
}

bool append_path_group_fallback_image(nimbel::common::Page& page, const PathGroup& group,
                                      SourcePageOutputOwnershipState* state, std::int32_t z_base, const Rect& bounds,
                                      VisualFallbackKind kind, const PdfSourcePageObjects* index, bool behind_text,
                                      std::int32_t z_order) {
  // Adoption is tried first so that a group already visible in an image of the page is not drawn a
  // second time.
  if (adopt_visual_image_for_path_group(find_image_showing_path_group(page, group, bounds, index), group, state)) {
    return true;
  }
  std::optional<ImageObject> image = make_path_group_fallback_image(group, state, z_base, bounds, kind, behind_text, z_order);
  // No image means an unsuitable kind or a refused registration, which is a failure; an image
  // without pixels is not, and still ends in true below.
  if (!image) return false;
  // Appending can reallocate the list, so pointers to the page's images obtained earlier must not
  // be used afterwards.
  if (image->has_data()) page.images.push_back(std::move(*image));
  return true;
}

}  // namespace morvent::conversion::docx
