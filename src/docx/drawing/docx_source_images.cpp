/*
 * Gathers the images in a page's body and decides from paint order whether one was painted over
 * earlier text. An image's order comes from its own range when that is usable, otherwise from the
 * source records it names. The decision compares that range with the order of the visible text
 * under the image, and missing evidence on either side counts as not covering.
 */
#include "docx/drawing/docx_source_images.h"

#include <algorithm>
#include <optional>

#include "docx/drawing/path_group_stacking.h"
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::ImageObject;

template <typename Image, typename Objects>
void append_images(std::vector<Image*>& list, Objects& objects) {
  for (auto& object : objects) {
    if (ImageObject* image = object.get_image()) list.push_back(image);
  }
}

// Serves both the const and the mutable overload. The pointers refer to images inside the page, so
// its lists must not be changed while they are in use.
template <typename Image, typename PageT>
std::vector<Image*> body_occluder_images(PageT& page) {
  std::vector<Image*> list;
  for (auto& image : page.images) list.push_back(&image);
  append_images(list, page.objects);
  for (auto& section : page.sections) {
    for (auto& column : section.columns) append_images(list, column.objects);
  }
  for (auto& fat : page.fat_objects) append_images(list, fat.members);
  return list;
}

}  // namespace

std::vector<ImageObject*> collect_body_occluder_images(nimbel::common::Page& page) {
  return body_occluder_images<ImageObject>(page);
}

std::vector<const ImageObject*> collect_body_occluder_images(const nimbel::common::Page& page) {
  return body_occluder_images<const ImageObject>(page);
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> image_source_paint_range(const ImageObject& image,
                                                                                const base::PdfSourcePageObjects* index) {
  // The fields can be negative, so they are checked before the cast, which would turn -1 into a
  // huge order.
  if (image.source_order_valid && image.min_source_order >= 0 && image.max_source_order >= 0 &&
      image.min_source_order <= image.max_source_order) {
    return std::make_pair(static_cast<std::uint32_t>(image.min_source_order),
                          static_cast<std::uint32_t>(image.max_source_order));
  }
  if (index == nullptr || !index->valid || !image.source_clean || image.source_object_ids.empty()) return std::nullopt;
  std::uint32_t first = base::kNoSourcePaintOrder;
  std::uint32_t last = 0;
  for (std::uint32_t id : image.source_object_ids) {
    const auto* record = index->find_record(id);
    // One unusable record discards the whole range, since a range from the rest could start too
    // late or end too early. Records at 12, 7 and 9 give 7 to 12.
    if (record == nullptr || record->paint_order == base::kNoSourcePaintOrder ||
        record->type == base::PdfSourceObjectType::kText || record->type == base::PdfSourceObjectType::kForm) {
      return std::nullopt;
    }
    first = std::min(first, record->paint_order);
    last = std::max(last, record->paint_order);
  }
  return std::make_pair(first, last);
}

bool source_image_covers_earlier_text(const ImageObject& image, const base::PdfSourcePageObjects* index) {
  const auto range = image_source_paint_range(image, index);
  if (!range) return false;
  const auto text = overlapping_visible_text_source_paint_order(image.rect, index);
  // Compares the image's first order, not its last: with text ending at 14, an image starting at
  // 15 covers it, while one spanning 10 to 20 does not.
  return text && range->first > text->second;
}

}  // namespace morvent::conversion::docx
