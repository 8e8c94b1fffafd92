#include "docx/ocr_recovery/ink_component_boxes.h"

#include <opencv2/imgproc.hpp>

namespace morvent::core {

std::vector<cv::Rect> ink_component_boxes(const cv::Mat& ink) {
  if (ink.empty()) return {};
  const cv::Rect inked = cv::boundingRect(ink);
  if (inked.empty()) return {};
  // The window starts on even pixels: the labeller scans 2x2 blocks, and on the same block grid
  // it meets the components in the same order as on the whole image.
  const int left = inked.x & ~1;
  const int top = inked.y & ~1;
  const cv::Rect window(left, top, inked.x + inked.width - left, inked.y + inked.height - top);
  cv::Mat labels;
  cv::Mat stats;
  cv::Mat centroids;
  const int count = cv::connectedComponentsWithStats(ink(window), labels, stats, centroids, 8, CV_32S);
  std::vector<cv::Rect> boxes;
  boxes.reserve(count > 1 ? static_cast<std::size_t>(count - 1) : 0);
  for (int label = 1; label < count; ++label) {
    boxes.emplace_back(stats.at<int>(label, cv::CC_STAT_LEFT) + left,
                       stats.at<int>(label, cv::CC_STAT_TOP) + top,
                       stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
  }
  return boxes;
}

}  // namespace morvent::core
