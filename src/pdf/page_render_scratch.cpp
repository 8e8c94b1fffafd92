#include "pdf/page_render_scratch.h"

#include <cstddef>

namespace morvent::base {
namespace {

// The largest raster kept: a square page 2048 pixels long in BGRA fits. Larger ones (a page
// drawn for recognition) get storage of their own, so that one such page does not hold its size
// through the recognition and the rest of the document.
constexpr std::size_t kMaxKeptBytes = std::size_t{20} << 20;

}  // namespace

cv::Mat PageRenderScratch::over(cv::Mat& storage, int height, int width, int type) {
  const std::size_t bytes = static_cast<std::size_t>(height) * static_cast<std::size_t>(width) *
                            static_cast<std::size_t>(CV_ELEM_SIZE(type));
  if (bytes > kMaxKeptBytes) return cv::Mat(height, width, type);
  if (storage.total() < bytes) storage.create(1, static_cast<int>(bytes), CV_8UC1);
  return cv::Mat(height, width, type, storage.data);
}

}  // namespace morvent::base
