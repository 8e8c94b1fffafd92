/*
 * Turns an image object into an encoded picture, either as a file on disk or as bytes in memory.
 * Both routes first obtain a matrix view of the pixels and then hand it to the codecs. The file
 * route also requires a positive size and a valid rectangle; the memory route needs only pixels.
 */
#include "writers/markup/markup_image_files.h"

#include <filesystem>

#include "utils/image_codecs.h"
#include "utils/vel_cv_utils.h"

namespace morvent::conversion {

namespace {

bool has_placement(const nimbel::common::ImageObject& image) {
  return image.width > 0 && image.height > 0 && image.rect.valid();
}

}  // namespace

bool MarkupImageFiles::save(const nimbel::common::ImageObject& image, const std::string& path) {
  if (!has_placement(image) || !image.has_data()) return false;
  const cv::Mat pixels = utils::VelCVUtils::image_object_to_mat_view(image);
  if (!pixels.empty() && utils::ImageCodecs::write(path, pixels)) return true;
  // A failed write may leave a partial file behind. The overload taking an error code keeps a
  // missing file from raising an exception.
  std::error_code error;
  std::filesystem::remove(path, error);
  return false;
}

std::vector<unsigned char> MarkupImageFiles::encode_png(const nimbel::common::ImageObject& image) {
  std::vector<unsigned char> png;
  const cv::Mat pixels = utils::VelCVUtils::image_object_to_mat_view(image);
  // A failed encoding may already have put bytes into the buffer, so it is cleared and callers can
  // test for emptiness alone.
  if (pixels.empty() || !utils::ImageCodecs::encode(".png", pixels, png)) png.clear();
  return png;
}

}  // namespace morvent::conversion
