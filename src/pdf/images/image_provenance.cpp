/*
 * Turns rendered pixels into ImageObjects and stamps them with where they came from: box, layer
 * index, source kinds, ids, flags and paint-order range. A single record goes through
 * make_page_image; a group goes through make_group_image, which copies the raster and then hands
 * over to apply_image_group_source_provenance. On both paths source_clean is worked out last,
 * because it needs the final ids and flags.
 */
#include "pdf/images/image_provenance.h"

#include <algorithm>
#include <utility>

namespace morvent::base {
namespace {

// Keeps the low 32 bits of the walk index, so 4294967298 becomes layer 2.
std::int32_t layer_index_of(std::uint64_t walk_index) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(walk_index));
}

// The orders are stored signed, so kNoPaintOrder arrives in the image as -1.
void set_paint_orders(nimbel::common::ImageObject& image, std::uint32_t first, std::uint32_t last,
                      bool valid) {
  image.min_source_order = static_cast<std::int32_t>(first);
  image.max_source_order = static_cast<std::int32_t>(last);
  image.source_order_valid = valid;
}

}  // namespace

std::uint32_t source_kind_bit_of(ImageLikeKind kind) {
  switch (kind) {
    case ImageLikeKind::kImage:
      return kSourceKindImage;
    case ImageLikeKind::kShading:
      return kSourceKindShading;
    case ImageLikeKind::kAdvancedPath:
      return kSourceKindPath;
    case ImageLikeKind::kFormGroup:
      return 0;
  }
  return 0;
}

FigureRaster make_figure_raster(int rows, int cols, int type) {
  FigureRaster figure;
  nimbel::common::ImageObject& image = figure.image;
  image.width = cols;
  image.height = rows;
  image.channels = CV_MAT_CN(type);
  // The cast comes first so that the product is computed in std::size_t and a large raster does
  // not overflow int.
  image.pixels.resize(static_cast<std::size_t>(rows) * cols * CV_ELEM_SIZE(type));
  // The matrix borrows the image's buffer, so the pixels must not be resized while it is in use.
  figure.pixels = cv::Mat(rows, cols, type, image.pixels.data());
  return figure;
}

nimbel::common::ImageObject make_figure_image(const cv::Mat& raster) {
  if (raster.empty()) return {};
  FigureRaster figure = make_figure_raster(raster.rows, raster.cols, raster.type());
  // The target already has the raster's size and type, so copyTo writes into the image's buffer
  // instead of allocating its own.
  raster.copyTo(figure.pixels);
  return std::move(figure.image);
}

nimbel::common::ImageObject make_page_image(nimbel::common::ImageObject image,
                                            const ImageLike& like) {
  image.rect = like.rect;
  image.tag = layer_index_of(like.walk_index);
  image.is_path = like.kind == ImageLikeKind::kAdvancedPath;
  image.needs_compositing = like.needs_compositing;
  image.source_single = (image.source_kind & kSourceKindGroup) == 0;
  image.source_kind |= like.source_kind_bit;
  // Earlier flags are replaced here, while kind bits and ids are added to what the image had.
  image.source_flags = like.source_flags;
  // Id 0 means no source was found and is not listed.
  if (like.source_id != 0) image.source_object_ids.push_back(like.source_id);
  if (!like.record_matched) image.source_flags |= kSourceFlagUnmatched;
  set_paint_orders(image, like.first_paint_order, like.last_paint_order, like.paint_order_valid);
  image.source_clean = !image.source_object_ids.empty() && image.source_flags == 0;
  return image;
}

void apply_image_group_source_provenance(nimbel::common::ImageObject& image,
                                         const std::vector<ImageLike>& group) {
  image.source_kind |= kSourceKindGroup;
  image.source_object_ids.clear();
  image.source_single = false;
  std::uint32_t first = kNoPaintOrder;
  std::uint32_t last = kNoPaintOrder;
  bool valid = !group.empty();
  for (const ImageLike& member : group) {
    image.source_kind |= member.source_kind_bit;
    image.source_flags |= member.source_flags;
    if (!member.record_matched) image.source_flags |= kSourceFlagUnmatched;
    if (member.source_id != 0) image.source_object_ids.push_back(member.source_id);
    if (member.paint_order_valid) {
      // kNoPaintOrder in first means no valid member has been seen yet.
      if (first == kNoPaintOrder) {
        first = member.first_paint_order;
        last = member.last_paint_order;
      } else {
        first = std::min(first, member.first_paint_order);
        last = std::max(last, member.last_paint_order);
      }
    } else {
      valid = false;
    }
  }
  // One member without a valid order voids the range of the whole group.
  if (!valid) first = last = kNoPaintOrder;
  set_paint_orders(image, first, last, valid);
  std::vector<std::uint32_t>& ids = image.source_object_ids;
  // Sorting puts equal ids side by side, which both adjacent_find and unique rely on: 7, 3, 7
  // becomes 3, 7, 7, sets the duplicate flag and ends as 3, 7.
  std::sort(ids.begin(), ids.end());
  if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) {
    image.source_flags |= kSourceFlagDuplicateId;
  }
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  image.source_clean = !ids.empty() && image.source_flags == 0;
}

nimbel::common::Rect group_union(const std::vector<ImageLike>& group) {
  nimbel::common::Rect result;
  for (const ImageLike& member : group) result.union_rect(member.rect, false);
  return result;
}

std::uint64_t smallest_walk_index(const std::vector<ImageLike>& group) {
  if (group.empty()) return 0;
  return std::min_element(group.begin(), group.end(), [](const ImageLike& a, const ImageLike& b) {
           return a.walk_index < b.walk_index;
         })->walk_index;
}

nimbel::common::ImageObject make_group_image(const cv::Mat& raster,
                                             const std::vector<ImageLike>& group,
                                             const nimbel::common::Rect& union_rect,
                                             bool from_path) {
  nimbel::common::ImageObject image = make_figure_image(raster);
  image.rect = union_rect;
  image.tag = layer_index_of(smallest_walk_index(group));
  image.is_path = from_path;
  image.needs_compositing = std::any_of(group.begin(), group.end(),
                                        [](const ImageLike& m) { return m.needs_compositing; });
  apply_image_group_source_provenance(image, group);
  return image;
}

}  // namespace morvent::base
