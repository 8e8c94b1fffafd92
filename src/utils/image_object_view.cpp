
#include "utils/vel_cv_utils.h"
#include "utils/image_codecs.h"

namespace morvent::utils {
namespace {

int bytes_per_pixel(int channels) { return channels == 1 || channels == 3 ? channels : 4; }

int mat_type_for(int channels) {
  if (channels == 1) return CV_8UC1;
  return channels == 3 ? CV_8UC3 : CV_8UC4;
}

// The spill file decoded, or empty when it is missing or no longer matches the image's size.
cv::Mat read_spilled_pixels(const nimbel::common::ImageObject& image) {
  if (image.spill_path.empty()) return {};
  cv::Mat pixels = ImageCodecs::read_own(image.spill_path);
  if (pixels.empty() || pixels.cols != image.width || pixels.rows != image.height ||
      pixels.type() != mat_type_for(image.channels)) {
    return {};
  }
  return pixels;
}

}  // namespace

cv::Mat VelCVUtils::image_object_to_mat_view(const nimbel::common::ImageObject& image) {
  if (image.width <= 0 || image.height <= 0) return {};
  if (image.spilled) return read_spilled_pixels(image);
  // Compared row by row, so no product of the recorded sizes can overflow.
  const uint64_t row_bytes =
      static_cast<uint64_t>(image.width) * static_cast<uint64_t>(bytes_per_pixel(image.channels));
  if (image.pixels.size() / row_bytes < static_cast<uint64_t>(image.height)) return {};
  // The view never writes; the matrix type simply has no read-only form.
  return cv::Mat(image.height, image.width, mat_type_for(image.channels),
                 const_cast<uint8_t*>(image.pixels.data()));
}

}  // namespace morvent::utils
