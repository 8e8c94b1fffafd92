// Seal and stamp detection: red and blue ink regions found by colour and outlined by contours.
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <memory>
#include <vector>

#include "counted_array.h"
#include "cv_images.h"
#include "handles.h"
#include "images.h"
#include "model_info.h"
#include "ordaxis/sdk.h"
#include "text_copy.h"

namespace ordaxis {
namespace {

constexpr const char* kSealLabel = "seal";
// Saturation and value a stamp's ink has at least (OpenCV HSV, 0 to 255).
constexpr int kMinSaturation = 70;
constexpr int kMinValue = 50;
// A region's sides are at least this fraction of the page's shorter side...
constexpr double kMinSideFraction = 0.03;
// ...and its sides differ by less than this factor (seals are round, oval or square).
constexpr double kMaxAspect = 2.5;

class SealModel : public Model {};

// Ink of stamp colours (red hues wrap around 0 in OpenCV's 0 to 180 scale), strokes joined.
cv::Mat stamp_ink(const cv::Mat& bgr, int join) {
  cv::Mat hsv;
  cv::cvtColor(bgr, hsv, cv::COLOR_BGR2HSV);
  cv::Mat low_red, high_red, blue;
  cv::inRange(hsv, cv::Scalar(0, kMinSaturation, kMinValue), cv::Scalar(10, 255, 255), low_red);
  cv::inRange(hsv, cv::Scalar(160, kMinSaturation, kMinValue), cv::Scalar(180, 255, 255), high_red);
  cv::inRange(hsv, cv::Scalar(100, kMinSaturation, kMinValue), cv::Scalar(130, 255, 255), blue);
  cv::Mat ink = low_red | high_red | blue;
  cv::morphologyEx(ink, ink, cv::MORPH_CLOSE,
                   cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(join, join)));
  return ink;
}

// The score is the share of its box the region's outline fills.
std::vector<ox_detection> find_seals(const cv::Mat& bgr) {
  const int shorter = std::min(bgr.cols, bgr.rows);
  const int min_side = std::max(8, int(shorter * kMinSideFraction));
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(stamp_ink(bgr, std::max(3, min_side / 4) | 1), contours, cv::RETR_EXTERNAL,
                   cv::CHAIN_APPROX_SIMPLE);
  std::vector<ox_detection> seals;
  for (const auto& contour : contours) {
    const cv::Rect box = cv::boundingRect(contour);
    const double aspect = double(std::max(box.width, box.height)) / std::min(box.width, box.height);
    if (box.width < min_side || box.height < min_side || aspect > kMaxAspect) continue;
    ox_detection seal{};
    copy_text(seal.label, sizeof seal.label, kSealLabel);
    seal.rect[0] = box.x;
    seal.rect[1] = box.y;
    seal.rect[2] = box.x + box.width;
    seal.rect[3] = box.y + box.height;
    seal.score = float(std::min(1.0, cv::contourArea(contour) / box.area()));
    seals.push_back(seal);
  }
  return seals;
}

}  // namespace
}  // namespace ordaxis

int sdk_detection_seal_create(const char* folder, void** handle) {
  return ordaxis::create_plain_model<ordaxis::SealModel>(folder, handle);
}

int sdk_detection_seal_infer(void** handle, const ox_image* image, ox_detection** detections,
                             int* count) {
  using namespace ordaxis;
  if (detections == nullptr || count == nullptr) return OX_NULL_ARGUMENT;
  *detections = nullptr;
  *count = 0;
  if (model_in<SealModel>(handle) == nullptr) return OX_INVALID_ARGUMENT;
  if (const int status = check_image(image); status != OX_OK) return status;
  const std::vector<ox_detection> seals = find_seals(image_to_bgr(*image));
  auto* results = allocate_array<ox_detection>(int(seals.size()));
  if (results == nullptr) return OX_OUT_OF_MEMORY;
  std::copy(seals.begin(), seals.end(), results);
  *detections = results;
  *count = int(seals.size());
  return OX_OK;
}
