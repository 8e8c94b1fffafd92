#pragma once

// Declared only: callers that use the function include OpenCV themselves.
namespace cv {
class Mat;
}  // namespace cv

namespace morvent::utils {

class OcrImageEnhance {
 public:
  // A copy of the image, doubled in both sides (cubic interpolation) when its larger side is
  // under kMinOcrSide pixels, so that recognition sees glyphs of a workable size.
  static cv::Mat enhanceImageForOCR(const cv::Mat& image);

  static constexpr int kMinOcrSide = 50;
};

}  // namespace morvent::utils
