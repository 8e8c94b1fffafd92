/*
 * Copies a matrix into an image object's own buffer; a matrix of an unsupported type leaves the
 * object untouched.
 */
#include "utils/vel_cv_utils.h"

#include <opencv2/core.hpp>

namespace morvent::utils {

bool VelCVUtils::mat_to_image_object(const cv::Mat& matrix, nimbel::common::ImageObject& image,
                                     const nimbel::common::Rect& rect) {
  const int type = matrix.type();
  if (matrix.empty() || matrix.dims != 2 ||
      (type != CV_8UC1 && type != CV_8UC3 && type != CV_8UC4)) {
    return false;
  }
  // The assign below copies one unbroken run, so a matrix with row gaps is packed first: 3 by 2
  // BGR pixels give 18 bytes.
  const cv::Mat continuous = matrix.isContinuous() ? matrix : matrix.clone();
  image.pixels.assign(continuous.data,
                      continuous.data + continuous.total() * continuous.elemSize());
  image.width = continuous.cols;
  image.height = continuous.rows;
  image.channels = continuous.channels();
  // An invalid rect keeps the one already there.
  if (rect.valid()) image.rect = rect;
  return true;
}

}  // namespace morvent::utils
