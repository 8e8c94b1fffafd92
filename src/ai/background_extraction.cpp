#include "ai/background_extraction.h"

#include "ai/ink_components.h"
#include "ai/ocr_line_ink.h"
#include "utils/process_library.h"
#include "utils/rule_masks.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>  // the signature only

#include <algorithm>

namespace morvent::utils {
namespace {

using nimbel::common::Rect;

constexpr int kMinDilation = 6;
constexpr int kDilationHeightDivisor = 5;
constexpr int kRegionMargin = 4;
constexpr double kSmoothColorSigma = 100.0;
constexpr double kSmoothSpaceSigma = 10.0;
constexpr int kTextBlockSize = 11;
constexpr double kTextAboveMean = -2.0;
constexpr double kInpaintRadius = 3.0;

// The photo module's inpainting, opened on the first background extracted: only OCR pages need
// it. It is found by its C++ name, which the module's shared-object version fixes.
using InpaintFunction = decltype(&cv::inpaint);
constexpr const char* kInpaintSymbol = "_ZN2cv7inpaintERKNS_11_InputArrayES2_RKNS_12_OutputArrayEdi";

InpaintFunction load_inpaint() {
  void* library = open_process_library(MORVENT_OPENCV_PHOTO_SONAME, "Background inpainting");
  if (library == nullptr) return nullptr;
  InpaintFunction inpaint = nullptr;
  resolve_library_function(library, kInpaintSymbol, inpaint);
  if (inpaint == nullptr) log_missing_library_function(MORVENT_OPENCV_PHOTO_SONAME, "Background inpainting");
  return inpaint;
}

InpaintFunction inpaint_function() {
  static const InpaintFunction inpaint = load_inpaint();
  return inpaint;
}

// The union of a group's valid boxes as whole pixels inside the image; empty when none.
cv::Rect group_pixels(const std::vector<Rect>& group, const cv::Mat& image) {
  Rect box;
  for (const Rect& rect : group) box.union_rect(rect, false);
  return OcrLineInk::image_rect_for_source_rect(box, image);
}

// Inpaints the text of one group's box inside `result` (BGR), keeping the pixels of `rules`; the
// text stays when the inpainting is unavailable.
void inpaint_group(cv::Mat& result, const cv::Mat& rules, const cv::Rect& box) {
  const InpaintFunction inpaint = inpaint_function();
  if (inpaint == nullptr) return;
  const int dilation = std::max(kMinDilation, box.height / kDilationHeightDivisor);
  const int reach = (dilation + 1) / 2;
  const int pad = reach + kRegionMargin;
  const int left = std::max(0, box.x - pad);
  const int top = std::max(0, box.y - pad);
  const int right = std::min(box.x + box.width + reach + kRegionMargin, result.cols);
  const int bottom = std::min(box.y + box.height + reach + kRegionMargin, result.rows);
  if (right <= left || bottom <= top) return;
  const cv::Rect area(left, top, right - left, bottom - top);
  cv::Mat region = result(area);
  cv::Mat smooth;
  cv::bilateralFilter(region, smooth, 0, kSmoothColorSigma, kSmoothSpaceSigma);
  cv::Mat gray;
  cv::cvtColor(smooth, gray, cv::COLOR_BGR2GRAY);
  cv::Mat text;
  cv::adaptiveThreshold(~gray, text, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY, kTextBlockSize,
                        kTextAboveMean);
  keep_seeded_ink(text, cv::Rect(0, box.y - top, area.width, box.height));
  text.setTo(0, rules(area));
  cv::dilate(text, text, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(dilation, dilation)));
  cv::Mat painted;
  inpaint(region, text, painted, kInpaintRadius, cv::INPAINT_TELEA);
  painted.copyTo(region);
}

}  // namespace

cv::Mat BackgroundExtraction::extract_background(const cv::Mat& image,
                                                 const std::vector<std::vector<Rect>>& groups) {
  if (image.empty() || groups.empty() || image.depth() != CV_8U ||
      (image.channels() != 3 && image.channels() != 4)) {
    return image;
  }
  cv::Mat result;
  if (image.channels() == 4) {
    cv::cvtColor(image, result, cv::COLOR_BGRA2BGR);
  } else {
    result = image.clone();
  }
  cv::Mat horizontal;
  cv::Mat vertical;
  extract_rule_masks(result, horizontal, vertical);
  const cv::Mat rules = horizontal | vertical;
  for (const std::vector<Rect>& group : groups) {
    const cv::Rect box = group_pixels(group, result);
    if (!box.empty()) inpaint_group(result, rules, box);
  }
  return result;
}

cv::Mat BackgroundExtraction::extract_background(const cv::Mat& image, const std::vector<Rect>& rects) {
  std::vector<std::vector<Rect>> groups;
  groups.reserve(rects.size());
  for (const Rect& rect : rects) groups.push_back({rect});
  return extract_background(image, groups);
}

}  // namespace morvent::utils
