#include "pdf/images/pdf_image.h"

#include <algorithm>

namespace morvent::base {
namespace {

using nimbel::common::ImageObject;

std::vector<ImageObject> render_singly_or_composited(engine::FPDF_PAGE page,
                                                     std::vector<ImageLike> likes) {
  if (likes.empty()) return {};
  const bool composite =
      std::any_of(likes.begin(), likes.end(), [](const ImageLike& l) { return l.needs_compositing; }) ||
      PDFImage::is_exist_shading(page);
  return composite ? PDFImage::render_images(page, likes, false) : PDFImage::render_images(page, likes);
}

}  // namespace

std::vector<ImageObject> PDFImage::render_page_images(engine::FPDF_PAGE page,
                                                      std::vector<ImageLike> likes) {
  if (likes.empty()) return {};  // every route gives nothing: the image count is not needed
  if (get_image_count_for_pdf_page(page) > kMaxSinglyRenderedImages) {
    return render_images_grouped(page, likes, false);
  }
  const auto others_end = std::stable_partition(likes.begin(), likes.end(), [](const ImageLike& l) {
    return l.kind != ImageLikeKind::kAdvancedPath;
  });
  const std::vector<ImageLike> paths(others_end, likes.end());
  likes.erase(others_end, likes.end());
  std::vector<ImageObject> out = render_singly_or_composited(page, std::move(likes));
  if (!paths.empty()) {
    std::vector<ImageObject> grouped = render_images_grouped(page, paths, true);
    std::move(grouped.begin(), grouped.end(), std::back_inserter(out));
  }
  return out;
}

}  // namespace morvent::base
