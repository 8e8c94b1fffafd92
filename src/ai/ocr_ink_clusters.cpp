#include "ai/ocr_line_ink.h"

#include "utils/gray_image.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace morvent::utils {
namespace {

using nimbel::common::Rect;

constexpr int kMinClusterWidth = 8;
constexpr int kMinClusterHeight = 4;
// A row (column) is inked when more than this fraction of the crop's width (height) is ink.
constexpr int kInkedShareDivisor = 40;

int clamped_pixel(double value, int limit) {
  return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(limit)));
}

// Indices whose sum is above `limit`.
std::vector<bool> inked(const cv::Mat& sums, int limit) {
  std::vector<bool> marks(sums.total());
  for (std::size_t i = 0; i < marks.size(); ++i) marks[i] = sums.at<int>(static_cast<int>(i)) > limit;
  return marks;
}

}  // namespace

cv::Rect OcrLineInk::image_rect_for_source_rect(const Rect& rect, const cv::Mat& image) {
  if (!rect.valid() || image.empty()) return {};
  const int x0 = clamped_pixel(std::floor(rect.left), image.cols);
  const int y0 = clamped_pixel(std::floor(rect.top), image.rows);
  const int x1 = clamped_pixel(std::ceil(rect.right), image.cols);
  const int y1 = clamped_pixel(std::ceil(rect.bottom), image.rows);
  if (x0 >= x1 || y0 >= y1) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

bool OcrLineInk::measure_ocr_line_ink_clusters(const cv::Mat& image, const Rect& rect,
                                               std::vector<Rect>& clusters) {
  clusters.clear();
  if (image.empty() || image.depth() != CV_8U) return false;
  const cv::Rect area = image_rect_for_source_rect(rect, image);
  if (area.width < kMinClusterWidth || area.height < kMinClusterHeight) return false;
  cv::Mat gray;
  if (!to_gray(image(area), gray)) return false;
  cv::Mat ink;
  cv::threshold(gray, ink, 0, 1, cv::THRESH_BINARY_INV | cv::THRESH_OTSU);
  cv::Mat column_sums;
  cv::Mat row_sums;
  cv::reduce(ink, column_sums, 0, cv::REDUCE_SUM, CV_32S);
  cv::reduce(ink, row_sums, 1, cv::REDUCE_SUM, CV_32S);
  const std::vector<bool> rows = inked(row_sums, std::max(0, area.width / kInkedShareDivisor));
  const std::vector<bool> columns = inked(column_sums, std::max(0, area.height / kInkedShareDivisor));
  const auto first_row = std::find(rows.begin(), rows.end(), true);
  if (first_row == rows.end()) return false;
  const auto top = static_cast<float>(area.y + (first_row - rows.begin()));
  const auto bottom =
      static_cast<float>(area.y + (std::find(rows.rbegin(), rows.rend(), true).base() - rows.begin()));
  for (std::size_t x = 0; x < columns.size();) {
    if (!columns[x]) {
      ++x;
      continue;
    }
    const std::size_t start = x;
    while (x < columns.size() && columns[x]) ++x;
    clusters.push_back({static_cast<float>(area.x) + static_cast<float>(start), top,
                        static_cast<float>(area.x) + static_cast<float>(x), bottom});
  }
  return !clusters.empty();
}

}  // namespace morvent::utils
