/*
 * Reduces the two rule masks of an image to line segments, taking the bounding box of each
 * external contour, dropping boxes that are too stubby and keeping the centre line of the rest.
 */
#include "utils/rule_lines.h"

#include "utils/rule_masks.h"

#include <opencv2/imgproc.hpp>

namespace morvent::utils {
namespace {

using nimbel::common::Line;

// A contour box is a line when its length exceeds this many times its thickness.
constexpr int kLineAspect = 3;

std::vector<cv::Rect> contour_boxes(const cv::Mat& mask) {
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  std::vector<cv::Rect> boxes;
  boxes.reserve(contours.size());
  for (const auto& contour : contours) boxes.push_back(cv::boundingRect(contour));
  return boxes;
}

}  // namespace

void RuleLines::get_lines_from_image(const cv::Mat& image, std::vector<Line>& horizontal_lines,
                                     std::vector<Line>& vertical_lines) {
  // Cleared before the masks are made, so a refused image leaves no lines of an earlier call.
  horizontal_lines.clear();
  vertical_lines.clear();
  cv::Mat horizontal;
  cv::Mat vertical;
  if (!extract_rule_masks(image, horizontal, vertical)) return;
  for (const cv::Rect& box : contour_boxes(horizontal)) {
    // The bound itself is dropped: a box 10 high and 30 wide is no line, one 31 wide is.
    if (kLineAspect * box.height >= box.width) continue;
    const float y = static_cast<float>(box.y) + static_cast<float>(box.height) * 0.5f;
    // The right end is one past the last pixel column.
    horizontal_lines.push_back({static_cast<float>(box.x), y, static_cast<float>(box.x + box.width), y});
  }
  for (const cv::Rect& box : contour_boxes(vertical)) {
    if (kLineAspect * box.width >= box.height) continue;
    const float x = static_cast<float>(box.x) + static_cast<float>(box.width) * 0.5f;
    vertical_lines.push_back({x, static_cast<float>(box.y), x, static_cast<float>(box.y + box.height)});
  }
}

}  // namespace morvent::utils
