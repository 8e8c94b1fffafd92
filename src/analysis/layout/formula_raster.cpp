#include "analysis/layout/formula_raster.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "utils/vel_cv_utils.h"

namespace morvent::core {
namespace {

using nimbel::common::Rect;

// The JPEG codes colour in blocks of this many pixels each way (chroma halved both ways). A block
// decodes from its own pixels only, but the chroma of a pixel is upsampled from its block's
// samples and the next sample each way, and the edges of an image are filled otherwise than a
// block edge inside it. So an area that starts on a block edge and leaves a block of margin round
// a window decodes inside the window as the whole raster does.
constexpr int kBlock = 16;

int block_floor(int value) { return value / kBlock * kBlock; }
int block_ceil(int value) { return (value + kBlock - 1) / kBlock * kBlock; }

// The window of `rect` in a raster of `size`, as a crop cuts it (edges floored and ceiled), grown
// to the block edges one block beyond it; empty when nothing of it lies in the raster.
std::optional<cv::Rect> coded_area(const Rect& rect, const cv::Size& size) {
  if (!rect.valid(0.0f) || !std::isfinite(rect.left) || !std::isfinite(rect.top) || !std::isfinite(rect.right) ||
      !std::isfinite(rect.bottom)) {
    return std::nullopt;
  }
  const double left = std::max(std::floor(static_cast<double>(rect.left)), 0.0);
  const double top = std::max(std::floor(static_cast<double>(rect.top)), 0.0);
  const double right = std::min(std::ceil(static_cast<double>(rect.right)), static_cast<double>(size.width));
  const double bottom = std::min(std::ceil(static_cast<double>(rect.bottom)), static_cast<double>(size.height));
  if (!(right > left && bottom > top)) return std::nullopt;
  const int x0 = std::max(block_floor(static_cast<int>(left)) - kBlock, 0);
  const int y0 = std::max(block_floor(static_cast<int>(top)) - kBlock, 0);
  const int x1 = std::min(block_ceil(static_cast<int>(right)) + kBlock, size.width);
  const int y1 = std::min(block_ceil(static_cast<int>(bottom)) + kBlock, size.height);
  return cv::Rect(x0, y0, x1 - x0, y1 - y0);
}

// The coded areas of the windows, those that overlap joined into one: an area coded apart from
// one it overlaps would be wrong at the other's edges.
std::vector<cv::Rect> coded_areas(const std::vector<Rect>& windows, const cv::Size& size) {
  std::vector<cv::Rect> areas;
  for (const Rect& window : windows) {
    const std::optional<cv::Rect> coded = coded_area(window, size);
    if (!coded) continue;
    cv::Rect area = *coded;
    for (auto other = areas.begin(); other != areas.end();) {
      if ((area & *other).empty()) {
        ++other;
        continue;
      }
      area |= *other;
      areas.erase(other);
      other = areas.begin();  // the grown area may now meet one passed before
    }
    areas.push_back(area);
  }
  return areas;
}

}  // namespace

bool jpeg_round_trip_within(cv::Mat& raster, const std::vector<Rect>& windows) {
  const std::vector<cv::Rect> areas = coded_areas(windows, raster.size());
  std::vector<cv::Mat> decoded;
  for (const cv::Rect& area : areas) {
    decoded.push_back(utils::VelCVUtils::jpeg_round_trip(raster(area)));
    if (decoded.back().size() != area.size() || decoded.back().type() != raster.type()) return false;
  }
  for (std::size_t i = 0; i < areas.size(); ++i) decoded[i].copyTo(raster(areas[i]));
  return true;
}

}  // namespace morvent::core
