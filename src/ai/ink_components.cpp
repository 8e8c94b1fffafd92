#include "ai/ink_components.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

namespace morvent::utils {
namespace {

constexpr int kConnectivity = 8;

struct Components {
  cv::Mat labels;
  cv::Mat stats;
  int count = 0;  // label 0, the background, included

  cv::Rect box(int label) const {
    return {stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
            stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT)};
  }
};

Components label_components(const cv::Mat& mask) {
  Components components;
  if (mask.empty() || mask.type() != CV_8UC1) return components;
  cv::Mat centroids;
  components.count = cv::connectedComponentsWithStats(mask, components.labels, components.stats, centroids,
                                                      kConnectivity, CV_32S);
  return components;
}

// Sets the mask to 0 wherever the label is marked in `drop`.
void clear_labels(cv::Mat& mask, const Components& components, const std::vector<bool>& drop) {
  for (int y = 0; y < mask.rows; ++y) {
    const int* label = components.labels.ptr<int>(y);
    unsigned char* pixel = mask.ptr<unsigned char>(y);
    for (int x = 0; x < mask.cols; ++x) {
      if (drop[static_cast<std::size_t>(label[x])]) pixel[x] = 0;
    }
  }
}

void sample_pixel(const cv::Mat& image, int x, int y, std::array<std::vector<unsigned char>, 3>& samples) {
  const unsigned char* pixel =
      image.ptr<unsigned char>(y) + static_cast<std::ptrdiff_t>(x) * image.channels();
  for (std::size_t c = 0; c < 3; ++c) samples[c].push_back(image.channels() == 1 ? pixel[0] : pixel[c]);
}

double upper_median(std::vector<unsigned char>& values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace

void keep_seeded_ink(cv::Mat& mask, const cv::Rect& seed) {
  const Components components = label_components(mask);
  if (components.count < 2) return;
  const auto count = static_cast<std::size_t>(components.count);
  std::vector<bool> across(count, false);
  std::vector<bool> down(count, false);
  int tallest = -1;
  int widest = -1;
  for (int label = 1; label < components.count; ++label) {
    const cv::Rect box = components.box(label);
    const auto index = static_cast<std::size_t>(label);
    across[index] = box.x == 0 && box.width == mask.cols && box.height < box.width;
    down[index] = box.y == 0 && box.height == mask.rows && box.width < box.height;
    if (across[index] || down[index]) continue;
    tallest = std::max(tallest, box.height);
    widest = std::max(widest, box.width);
  }
  const bool seeded = seed.width >= 1 && seed.height >= 1;
  std::vector<bool> drop(count, false);
  for (int label = 1; label < components.count; ++label) {
    const cv::Rect box = components.box(label);
    const auto index = static_cast<std::size_t>(label);
    const bool rule = tallest >= 0 && ((across[index] && box.height < tallest) || (down[index] && box.width < widest));
    const cv::Rect overlap = box & seed;
    drop[index] = rule || (seeded && (overlap.width <= 0 || overlap.height <= 0));
  }
  clear_labels(mask, components, drop);
}

std::array<double, 3> border_median_bgr(const cv::Mat& image, const cv::Rect& rect) {
  const int channels = image.channels();
  if (rect.width < 1 || rect.height < 1 || image.depth() != CV_8U ||
      (channels != 1 && channels != 3 && channels != 4) ||
      (rect & cv::Rect(0, 0, image.cols, image.rows)) != rect) {
    return {0.0, 0.0, 0.0};
  }
  std::array<std::vector<unsigned char>, 3> samples;
  const int bottom = rect.y + rect.height - 1;
  const int right = rect.x + rect.width - 1;
  for (int x = rect.x; x <= right; ++x) sample_pixel(image, x, rect.y, samples);
  if (rect.height >= 2) {
    for (int x = rect.x; x <= right; ++x) sample_pixel(image, x, bottom, samples);
  }
  for (int y = rect.y + 1; y < bottom; ++y) {
    sample_pixel(image, rect.x, y, samples);
    if (rect.width >= 2) sample_pixel(image, right, y, samples);
  }
  return {upper_median(samples[0]), upper_median(samples[1]), upper_median(samples[2])};
}

}  // namespace morvent::utils
