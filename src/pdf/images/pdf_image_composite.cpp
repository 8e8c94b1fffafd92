/*
 * Turns the image-like records of a page into pictures, drawing as little of the page as each
 * record allows. composited_pictures passes the records on in stages: those that can be drawn
 * alone are added as pending, those that need compositing are drawn with just their own branch
 * active, and whatever is left is cropped by render_image out of one shared page raster. That
 * raster has text and the already composited objects switched off, so they do not appear again in
 * later crops. Crop regions and raster must use the same Word page scale, or the crops would miss
 * their boxes. Pictures are added to the result stage by stage, not in the order of the input.
 */
#include "model/vel_logger.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/images/image_groups.h"
#include "pdf/images/image_provenance.h"
#include "pdf/images/object_branch.h"
#include "pdf/images/page_region_raster.h"
#include "pdf/images/pdf_image.h"
#include "pdf/images/pdf_image_pixmaps.h"

#include <algorithm>

namespace morvent::base {
namespace {

using nimbel::common::ImageObject;

// Asks the engine for the object's type and ignores the record's kind; a record without an object
// is never an image here.
bool is_image_object(const ImageLike& like) {
  if (like.object == nullptr) return false;
  engine::EngineLock lock;
  return engine::pdfium_api()->FPDFPageObj_GetType(like.object) == engine::kFpdfPageObjImage;
}

// word_page_scale reads the page size without taking the engine lock, so callers that do not hold
// it go through this wrapper.
float locked_word_page_scale(engine::FPDF_PAGE page) {
  engine::EngineLock lock;
  return word_page_scale(page);
}

// An image with a non-normal blend is excluded because its colours depend on what lies beneath it;
// a form group passes whatever its blend.
bool goes_alone(const ImageLike& like) {
  return like.kind == ImageLikeKind::kFormGroup ||
         (like.kind == ImageLikeKind::kImage && !like.non_normal_blend);
}

cv::Rect region_in(const cv::Mat& raster, const nimbel::common::Rect& rect, float scale) {
  return pixel_region(rect, scale, raster.cols, raster.rows);
}

// Pixels drawn around a record's box for the engine's outward rounding of the record's clip and
// bounds, within which it draws everything of the record.
constexpr int kBoxMargin = 4;

// The pixels of the record's box in a page raster at `scale` with only the record's branch
// drawn; empty when the branch cannot be chosen, the box has no pixels or the page raster would
// be over the raster bound. Only the box and kBoxMargin pixels around it are drawn: the engine
// clips the record to that area as it does in the whole page, so the pixels are the same.
cv::Mat branch_box_pixels(engine::FPDF_PAGE page, const ImageLike& like, float scale) {
  engine::EngineLock lock;
  const PageSize size = engine_page_size(page);
  const cv::Rect whole(0, 0, scaled_side(size.width, scale), scaled_side(size.height, scale));
  if (!region_within_raster_bound(whole)) return {};
  const cv::Rect box = pixel_region(like.rect, scale, whole.width, whole.height);
  if (box.empty()) return {};
  // Cutting at the page edge can shrink the margin: a box starting at x = 2 is drawn from x = 0,
  // one starting at x = 100 from x = 96.
  const cv::Rect drawn = cv::Rect(box.x - kBoxMargin, box.y - kBoxMargin, box.width + 2 * kBoxMargin,
                                  box.height + 2 * kBoxMargin) &
                         whole;
  // Declared after the lock, so the flags are restored before the lock is released.
  ScopedActiveFlags flags;
  if (!select_object_branches(page, {{&like.ancestor_forms, like.object}}, flags)) return {};
  const cv::Mat raster = render_page_region(page, scale, drawn);
  // The box is shifted into the drawn area's own coordinates: x = 100 drawn from 96 becomes 4, x =
  // 2 drawn from 0 stays 2.
  return raster.empty() ? raster : raster(box - drawn.tl());
}

// The page raster without text and without the `done` objects; the flags are as before on
// return.
cv::Mat text_free_page_pixmap(engine::FPDF_PAGE page,
                              const std::vector<engine::FPDF_PAGEOBJECT>& done) {
  engine::EngineLock lock;
  ScopedActiveFlags flags;
  for (engine::FPDF_PAGEOBJECT object : done) {
    if (object_is_active(object)) flags.set(object, false);
  }
  switch_text_off(page, flags);
  // The drawing has to happen while `flags` is alive. make_page_pixmap takes the engine lock
  // again, so the lock must allow nested holds by one thread.
  return PDFImage::make_page_pixmap(page);
}

}  // namespace

cv::Mat PDFImage::make_page_pixmap(engine::FPDF_PAGE page) {
  if (page == nullptr) return {};
  engine::EngineLock lock;
  const PageSize size = engine_page_size(page);
  const double scale = word_page_scale(page);
  const cv::Rect whole(0, 0, scaled_side(size.width, scale), scaled_side(size.height, scale));
  cv::Mat raster = render_page_region(page, scale, whole);
  if (raster.empty()) log_format(kLogDebug, "bitmap buffer is null.");
  return raster;
}

cv::Mat make_roi_pixmap(const cv::Mat& page_raster, const std::vector<ImageLike>& /*group*/,
                        const cv::Rect& roi) {
  if (page_raster.empty()) return {};
  cv::Rect region;
  if (roi.width > 0 && roi.height > 0 && page_raster.cols > 0 && page_raster.rows > 0) {
    // A region reaching past the raster is cut, not refused: x = 90 with width 20 in a raster 100
    // wide leaves width 10.
    region = roi & cv::Rect(0, 0, page_raster.cols, page_raster.rows);
  }
  if (region.width <= 0 || region.height <= 0) {
    log_format(kLogDebug,
               "Invalid/empty ROI for pixmap crop. roi=[{}, {}, {}, {}], bounds=[{}, {}, {}, {}]",
               roi.x, roi.y, roi.width, roi.height, 0, 0, page_raster.cols, page_raster.rows);
    return {};
  }
  // The clone gives the crop its own pixels, so it does not keep the whole page raster in memory.
  return page_raster(region).clone();
}

// Crops image objects one by one, then the other records by overlapping group. On return `likes`
// has lost its image objects, even those whose crop came out empty, and holds the others in their
// earlier order; with `images_only` set, the caller finds the undrawn records there.
std::vector<ImageObject> PDFImage::render_image(const cv::Mat& page_raster,
                                                std::vector<ImageLike>& likes, float scale,
                                                bool group_rest, bool images_only) {
  std::vector<ImageObject> out;
  std::vector<ImageLike> rest;
  for (ImageLike& like : likes) {
    if (!is_image_object(like)) {
      rest.push_back(std::move(like));
      continue;
    }
    const std::vector<ImageLike> one{like};
    const cv::Mat crop = make_roi_pixmap(page_raster, one, region_in(page_raster, like.rect, scale));
    if (!crop.empty()) out.push_back(make_group_image(crop, one, like.rect, false));
  }
  likes = std::move(rest);
  if (images_only || !group_rest) return out;
  for (std::vector<ImageLike>& group : group_by_overlap(likes)) {
    const nimbel::common::Rect union_rect = group_union(group);
    sort_by_walk_index(group);
    const cv::Mat crop = make_roi_pixmap(page_raster, group, region_in(page_raster, union_rect, scale));
    if (!crop.empty()) out.push_back(make_group_image(crop, group, union_rect, false));
  }
  return out;
}

std::vector<ImageObject> PDFImage::render_images(engine::FPDF_PAGE page,
                                                 std::vector<ImageLike>& likes, bool images_only) {
  return composited_pictures(page, likes, images_only).take_all();
}

PagePictures PDFImage::composited_pictures(engine::FPDF_PAGE page, std::vector<ImageLike>& likes,
                                           bool images_only) {
  PagePictures out(page);
  if (page == nullptr) return out;
  const float scale = locked_word_page_scale(page);
  // Stable, so both parts keep their input order.
  const auto alone_end = std::stable_partition(likes.begin(), likes.end(), goes_alone);
  for (auto like = likes.begin(); like != alone_end; ++like) out.add_pending(std::move(*like));
  // The records in this range have been moved from and must be gone before the loops below read
  // `likes`.
  likes.erase(likes.begin(), alone_end);

  std::vector<engine::FPDF_PAGEOBJECT> done;
  std::vector<ImageLike> remaining;
  for (ImageLike& like : likes) {
    if (like.needs_compositing) {
      const cv::Mat pixels = branch_box_pixels(page, like, scale);
      // Without pixels the record is not lost: it falls through to `remaining` and is cropped from
      // the shared raster instead.
      if (!pixels.empty()) {
        out.add(make_group_image(pixels, {like}, like.rect, false));
        done.push_back(like.object);
        continue;
      }
    }
    remaining.push_back(std::move(like));
  }
  likes = std::move(remaining);
  // Saves drawing the whole page when no record needs the shared raster.
  if (likes.empty()) return out;

  const cv::Mat raster = text_free_page_pixmap(page, done);
  for (ImageObject& crop : render_image(raster, likes, scale, true, images_only)) out.add(std::move(crop));
  return out;
}

}  // namespace morvent::base
