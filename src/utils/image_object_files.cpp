/*
 * Saves or encodes an image object through the matrix view of its pixels, whether they are in
 * memory or spilled; without usable pixels both functions return false before anything is written.
 */
#include "utils/image_codecs.h"
#include "utils/vel_cv_utils.h"

namespace morvent::utils {

bool VelCVUtils::save_image_by_object(const nimbel::common::ImageObject& image, const std::string& path) {
  const cv::Mat pixels = image_object_to_mat_view(image);
  return !pixels.empty() && ImageCodecs::write(path, pixels);
}

bool VelCVUtils::encode_image_by_object(const nimbel::common::ImageObject& image,
                                        const std::string& extension, std::vector<unsigned char>& encoded) {
  const cv::Mat pixels = image_object_to_mat_view(image);
  // The dot is added here, so the extension comes without one: "png", not ".png".
  return !pixels.empty() && ImageCodecs::encode("." + extension, pixels, encoded);
}

}  // namespace morvent::utils
