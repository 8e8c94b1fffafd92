#include "utils/image_colors.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

namespace morvent::utils {
namespace {

using nimbel::common::Color;

constexpr Color kOpaqueBlack{0, 0, 0, 255};
constexpr Color kOpaqueWhite{255, 255, 255, 255};
constexpr int kMaxClusters = 4;
constexpr int kClusterIterations = 10;
constexpr double kClusterEpsilon = 1.0;
constexpr std::uint64_t kClusterSeed = 0x5DEECE66D;
constexpr double kMaxClusterSamples = 4096.0;

// Seeds the thread's generator for one clustering and puts its state back when it goes.
class SeededThreadRng {
 public:
  SeededThreadRng() : saved_(cv::theRNG().state) { cv::theRNG().state = kClusterSeed; }
  ~SeededThreadRng() { cv::theRNG().state = saved_; }
  SeededThreadRng(const SeededThreadRng&) = delete;
  SeededThreadRng& operator=(const SeededThreadRng&) = delete;

 private:
  std::uint64_t saved_;
};

bool is_8bit_with_channels(const cv::Mat& image, std::initializer_list<int> channels) {
  if (image.depth() != CV_8U) return false;
  for (int count : channels) {
    if (image.channels() == count) return true;
  }
  return false;
}

// The last cluster, in index order, with the most members.
int largest_cluster(const cv::Mat& labels, int clusters) {
  std::vector<int> counts(static_cast<std::size_t>(clusters), 0);
  for (int i = 0; i < labels.rows; ++i) ++counts[static_cast<std::size_t>(labels.at<int>(i))];
  int best = 0;
  for (int k = 1; k < clusters; ++k) {
    if (counts[static_cast<std::size_t>(k)] >= counts[static_cast<std::size_t>(best)]) best = k;
  }
  return best;
}

Color hsv_centre_to_color(const float* centre) {
  const cv::Mat hsv(
      1, 1, CV_8UC3,
      cv::Scalar(static_cast<int>(centre[0]), static_cast<int>(centre[1]), static_cast<int>(centre[2])));
  cv::Mat bgr;
  cv::cvtColor(hsv, bgr, cv::COLOR_HSV2BGR);
  const cv::Vec3b pixel = bgr.at<cv::Vec3b>(0, 0);
  return {pixel[2], pixel[1], pixel[0], 255};
}

// An evenly spaced subset of at most kMaxClusterSamples pixels, exact colours kept: the
// dominant colour of a large region does not need every pixel clustered.
cv::Mat cluster_sample_grid(const cv::Mat& image) {
  const double pixels = static_cast<double>(image.rows) * image.cols;
  if (pixels <= kMaxClusterSamples) return image;
  const double scale = std::sqrt(kMaxClusterSamples / pixels);
  const cv::Size size(std::max(1, static_cast<int>(image.cols * scale)),
                      std::max(1, static_cast<int>(image.rows * scale)));
  cv::Mat sampled;
  cv::resize(image, sampled, size, 0, 0, cv::INTER_NEAREST);
  return sampled;
}

// The size and bytes of an 8-bit image, row by row.
std::string pixel_key(const cv::Mat& image) {
  const std::size_t row_bytes = static_cast<std::size_t>(image.cols) * image.elemSize();
  std::string key = std::to_string(image.rows) + "x" + std::to_string(image.cols) + ":";
  key.reserve(key.size() + row_bytes * static_cast<std::size_t>(image.rows));
  for (int y = 0; y < image.rows; ++y) key.append(image.ptr<char>(y), row_bytes);
  return key;
}

// The thread's last main colours by pixel key: tables repeat the same cell crops, and the
// clustering is the costly part. The oldest entry goes first when the cache is full.
class MainColorCache {
 public:
  const Color* find(const std::string& key) const {
    const auto found = colours_.find(key);
    return found == colours_.end() ? nullptr : &found->second;
  }

  void insert(std::string key, Color colour) {
    if (colours_.size() >= kMaxCachedColours) {
      colours_.erase(order_.front());
      order_.pop_front();
    }
    if (colours_.emplace(key, colour).second) order_.push_back(std::move(key));
  }

 private:
  static constexpr std::size_t kMaxCachedColours = 128;  // keys hold at most 4096 BGR pixels
  std::unordered_map<std::string, Color> colours_;
  std::deque<std::string> order_;
};

MainColorCache& thread_main_colors() {
  thread_local MainColorCache cache;
  return cache;
}

// Whether the 3-channel 8-bit pixels take at most `limit` distinct values.
bool takes_at_most_values(const cv::Mat& image, int limit) {
  std::vector<cv::Vec3b> seen;
  for (int y = 0; y < image.rows; ++y) {
    const cv::Vec3b* row = image.ptr<cv::Vec3b>(y);
    for (int x = 0; x < image.cols; ++x) {
      if (std::find(seen.begin(), seen.end(), row[x]) != seen.end()) continue;
      if (static_cast<int>(seen.size()) == limit) return false;
      seen.push_back(row[x]);
    }
  }
  return true;
}

// A pixel's blue, green and red bytes in one word; a fourth (alpha) byte is left out.
template <int Channels>
std::uint32_t colour_word(const std::uint8_t* pixel) {
  if constexpr (Channels == 4) {
    std::uint32_t word;
    std::memcpy(&word, pixel, sizeof word);
    return word & 0x00FFFFFFu;
  } else {
    return static_cast<std::uint32_t>(pixel[0]) | static_cast<std::uint32_t>(pixel[1]) << 8 |
           static_cast<std::uint32_t>(pixel[2]) << 16;
  }
}

// The Boyer-Moore vote over rows [first_row, end_row): the colour more than half of those
// pixels take, if one does; otherwise any of their colours.
template <int Channels>
std::uint32_t voted_colour(const cv::Mat& image, int first_row, int end_row) {
  std::uint32_t candidate = 0;
  int lead = 0;
  for (int y = first_row; y < end_row; ++y) {
    const std::uint8_t* row = image.ptr<std::uint8_t>(y);
    for (int x = 0; x < image.cols; ++x) {
      const std::uint32_t word = colour_word<Channels>(row + x * Channels);
      if (lead == 0) candidate = word;
      lead += word == candidate ? 1 : -1;
    }
  }
  return candidate;
}

template <int Channels>
bool colour_takes_most_pixels(const cv::Mat& image, std::uint32_t colour) {
  int count = 0;
  for (int y = 0; y < image.rows; ++y) {
    const std::uint8_t* row = image.ptr<std::uint8_t>(y);
    for (int x = 0; x < image.cols; ++x) count += colour_word<Channels>(row + x * Channels) == colour ? 1 : 0;
  }
  return 2 * count > image.rows * image.cols;
}

// The colour more than half of the pixels take, if one does, in the channel order of the
// pixels. A colour that does is the only one, so the middle row's vote (a cell's fill, as a
// rule) is tried first, and the vote of all rows only when it fails.
template <int Channels>
std::optional<cv::Vec3b> majority_colour(const cv::Mat& image) {
  const int middle = image.rows / 2;
  std::uint32_t candidate = voted_colour<Channels>(image, middle, middle + 1);
  if (!colour_takes_most_pixels<Channels>(image, candidate)) {
    candidate = voted_colour<Channels>(image, 0, image.rows);
    if (!colour_takes_most_pixels<Channels>(image, candidate)) return std::nullopt;
  }
  return cv::Vec3b(static_cast<std::uint8_t>(candidate), static_cast<std::uint8_t>(candidate >> 8),
                   static_cast<std::uint8_t>(candidate >> 16));
}

// The majority colour of a BGR or BGRA image, alpha left out.
std::optional<cv::Vec3b> majority_value(const cv::Mat& image) {
  return image.channels() == 4 ? majority_colour<4>(image) : majority_colour<3>(image);
}

// k-means++ clustering from the fixed seed; the compactness of the result kept.
double cluster_seeded(const cv::Mat& samples, int clusters, int attempts, cv::Mat& labels, cv::Mat& centres) {
  const SeededThreadRng seeded;
  return cv::kmeans(samples, clusters, labels,
                    cv::TermCriteria(cv::TermCriteria::COUNT + cv::TermCriteria::EPS, kClusterIterations,
                                     kClusterEpsilon),
                    attempts, cv::KMEANS_PP_CENTERS, centres);
}

Color cluster_main_color(const cv::Mat& bgr) {
  const int samples_count = bgr.rows * bgr.cols;
  if (samples_count < 1) return kOpaqueBlack;
  cv::Mat hsv;
  cv::cvtColor(bgr, hsv, cv::COLOR_BGR2HSV);
  // One 3-channel sample per row: k-means would read a single row of plain floats as
  // one-dimensional samples.
  cv::Mat samples;
  hsv.reshape(3, samples_count).convertTo(samples, CV_32FC3);
  const int clusters = std::min(samples_count, kMaxClusters);
  cv::Mat labels;
  cv::Mat centres;
  // A one-attempt run from the seed is the first attempt of the full run. When it fits every
  // sample exactly (compactness 0) no later attempt is strictly more compact, so the full run
  // would keep it. Only samples of at most `clusters` values can fit exactly.
  const bool exact_first_attempt = takes_at_most_values(hsv, clusters) &&
                                   cluster_seeded(samples, clusters, 1, labels, centres) == 0.0;
  if (!exact_first_attempt) cluster_seeded(samples, clusters, clusters, labels, centres);
  return hsv_centre_to_color(centres.ptr<float>(largest_cluster(labels, clusters)));
}

}  // namespace

Color ImageColors::get_main_color(const cv::Mat& image) {
  if (image.empty() || !is_8bit_with_channels(image, {3, 4})) return kOpaqueBlack;
  const cv::Mat sampled = cluster_sample_grid(image);
  // A value most pixels take is the dominant colour itself, exactly as painted: a cell's fill
  // with its one-pixel rules and their anti-aliasing around it.
  if (const std::optional<cv::Vec3b> majority = majority_value(sampled)) {
    return {(*majority)[2], (*majority)[1], (*majority)[0], 255};
  }
  cv::Mat bgr = sampled;
  if (sampled.channels() == 4) cv::cvtColor(sampled, bgr, cv::COLOR_BGRA2BGR);
  std::string key = pixel_key(bgr);
  MainColorCache& cache = thread_main_colors();
  if (const Color* known = cache.find(key)) return *known;
  const Color colour = cluster_main_color(bgr);
  cache.insert(std::move(key), colour);
  return colour;
}

Color ImageColors::sample_scan_cell_background(const cv::Mat& image) {
  if (image.empty() || !is_8bit_with_channels(image, {1, 3, 4})) return kOpaqueWhite;
  cv::Mat bgr = image;
  if (image.channels() == 1) cv::cvtColor(image, bgr, cv::COLOR_GRAY2BGR);
  if (image.channels() == 4) cv::cvtColor(image, bgr, cv::COLOR_BGRA2BGR);
  cv::Mat gray;
  cv::cvtColor(bgr, gray, cv::COLOR_BGR2GRAY);
  cv::Mat light;
  cv::threshold(gray, light, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  if (cv::countNonZero(light) == 0) light.setTo(255);
  const cv::Scalar mean = cv::mean(bgr, light);
  const auto channel = [&](int index) { return static_cast<int>(std::lround(mean[index]) & 0xFF); };
  return {channel(2), channel(1), channel(0), 255};
}

}  // namespace morvent::utils
