// Colour enhancement of page photos: the paper's uneven background flattened to white, then
// the contrast stretched, channel by channel.
#include <opencv2/imgproc.hpp>

#include <memory>
#include <vector>

#include "cv_images.h"
#include "handles.h"
#include "images.h"
#include "model_info.h"
#include "ordaxis/sdk.h"

namespace ordaxis {
namespace {

// Ink strokes narrower than this are closed over when the background is estimated.
constexpr int kStrokeKernel = 7;
// Smoothing of the estimated background; odd.
constexpr int kBackgroundBlur = 21;

class MagicColourModel : public Model {};

cv::Mat flatten_channel(const cv::Mat& channel) {
  cv::Mat background;
  cv::dilate(channel, background,
             cv::getStructuringElement(cv::MORPH_RECT, cv::Size(kStrokeKernel, kStrokeKernel)));
  cv::medianBlur(background, background, kBackgroundBlur);
  cv::Mat difference;
  cv::absdiff(channel, background, difference);
  cv::Mat flat = 255 - difference;
  cv::normalize(flat, flat, 0, 255, cv::NORM_MINMAX);
  return flat;
}

cv::Mat enhance(const cv::Mat& bgr) {
  std::vector<cv::Mat> channels;
  cv::split(bgr, channels);
  for (cv::Mat& channel : channels) channel = flatten_channel(channel);
  cv::Mat result;
  cv::merge(channels, result);
  return result;
}

}  // namespace
}  // namespace ordaxis

int sdk_image_magic_color_create(const char* folder, void** handle) {
  return ordaxis::create_plain_model<ordaxis::MagicColourModel>(folder, handle);
}

int sdk_image_magic_color_infer(void** handle, const ox_image* image, ox_image* result) {
  using namespace ordaxis;
  if (result == nullptr) return OX_NULL_ARGUMENT;
  *result = {};
  if (model_in<MagicColourModel>(handle) == nullptr) return OX_INVALID_ARGUMENT;
  if (const int status = check_image(image); status != OX_OK) return status;
  return bgr_to_image(enhance(image_to_bgr(*image)), result);
}
