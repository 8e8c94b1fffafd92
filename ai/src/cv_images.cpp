/*
 * Copies pixels between the caller's records and OpenCV matrices, so neither side is left pointing
 * into the other's memory.
 */
#include "cv_images.h"

#include <opencv2/imgproc.hpp>

#include <cstring>

#include "live_objects.h"

namespace ordaxis {

cv::Mat image_to_bgr(const ox_image& image) {
  // Borrows the record's pixels without copying; each branch below writes a separate matrix.
  const cv::Mat view(image.height, image.width, CV_8UC(image.channels), image.data);
  cv::Mat bgr;
  if (image.channels == 1) {
    cv::cvtColor(view, bgr, cv::COLOR_GRAY2BGR);
  } else if (image.channels == 4) {
    cv::cvtColor(view, bgr, cv::COLOR_BGRA2BGR);
  } else {
    bgr = view.clone();
  }
  return bgr;
}

int bgr_to_image(const cv::Mat& bgr, ox_image* image) {
  // The single memcpy needs rows without gaps, so a matrix with padded rows is packed first.
  const cv::Mat packed = bgr.isContinuous() ? bgr : bgr.clone();
  const std::size_t bytes = packed.total() * packed.elemSize();
  auto* data = static_cast<unsigned char*>(allocate_image_pixels(bytes));
  if (data == nullptr) return OX_OUT_OF_MEMORY;
  std::memcpy(data, packed.data, bytes);
  *image = ox_image{data, 3, packed.cols, packed.rows, 0};
  return OX_OK;
}

}  // namespace ordaxis
