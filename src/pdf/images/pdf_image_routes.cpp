/*
 * Chooses how a page's records become pictures. Pages with too many images send everything through
 * overlap groups cropped from the page raster; otherwise advanced paths are grouped and the
 * remaining records are composited or left pending.
 */
#include "pdf/images/pdf_image.h"

#include <algorithm>

namespace morvent::base {
namespace {

using nimbel::common::ImageObject;

PagePictures singly_or_composited(engine::FPDF_PAGE page, std::vector<ImageLike> likes) {
  PagePictures pictures(page);
  if (likes.empty()) return pictures;
  // One record that needs compositing, or any shading on the page, sends the whole list through
  // compositing. The records are checked first, which can spare the walk through the page's
  // objects.
  const bool composite =
      std::any_of(likes.begin(), likes.end(), [](const ImageLike& l) { return l.needs_compositing; }) ||
      PDFImage::is_exist_shading(page);
  if (composite) return PDFImage::composited_pictures(page, likes, false);
  for (ImageLike& like : likes) pictures.add_pending(std::move(like));
  return pictures;
}

void add_all(PagePictures& pictures, std::vector<ImageObject> drawn) {
  for (ImageObject& picture : drawn) pictures.add(std::move(picture));
}

}  // namespace

std::vector<ImageObject> PDFImage::render_page_images(engine::FPDF_PAGE page,
                                                      std::vector<ImageLike> likes) {
  return page_pictures(page, std::move(likes)).take_all();
}

PagePictures PDFImage::page_pictures(engine::FPDF_PAGE page, std::vector<ImageLike> likes) {
  PagePictures pictures(page);
  if (likes.empty()) return pictures;  // every route gives nothing: the image count is not needed
  // A count equal to the limit still takes the finer route below.
  if (get_image_count_for_pdf_page(page) > kMaxSinglyRenderedImages) {
    add_all(pictures, render_images_grouped(page, likes, false));
    return pictures;
  }
  const auto others_end = std::stable_partition(likes.begin(), likes.end(), [](const ImageLike& l) {
    return l.kind != ImageLikeKind::kAdvancedPath;
  });
  // Copied out before the erase, which would destroy these records.
  const std::vector<ImageLike> paths(others_end, likes.end());
  likes.erase(others_end, likes.end());
  pictures.append(singly_or_composited(page, std::move(likes)));
  if (!paths.empty()) add_all(pictures, render_images_grouped(page, paths, true));
  return pictures;
}

}  // namespace morvent::base
