/*
 * Builds a figure object that covers the whole page from the page's raster, resampled to the
 * page's size when the image scale is not 1.
 */
#include <opencv2/imgproc.hpp>

#include "model/page.h"
#include "utils/vel_cv_utils.h"

namespace morvent::utils {

nimbel::common::ImageObject VelCVUtils::get_page_image_object(const nimbel::common::Page& page) {
  nimbel::common::ImageObject image;
  image.type = nimbel::common::ObjectType::kFigure;
  const nimbel::common::Rect whole{0.0f, 0.0f, page.page_width, page.page_height};
  const cv::Mat raster = image_object_to_mat_view(page.page_image);
  const cv::Size size(static_cast<int>(page.page_width), static_cast<int>(page.page_height));
  // The casts truncate, so a page side of 0.8 becomes 0 and ends here, with only the type set by
  // this function.
  if (raster.empty() || size.width <= 0 || size.height <= 0) return image;
  if (page.image_scale == 1.0f) {
    mat_to_image_object(raster, image, whole);
    return image;
  }
  cv::Mat resized;
  cv::resize(raster, resized, size, 0, 0, cv::INTER_LINEAR);
  mat_to_image_object(resized, image, whole);
  return image;
}

}  // namespace morvent::utils
