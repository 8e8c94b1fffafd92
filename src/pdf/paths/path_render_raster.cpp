#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <opencv2/core.hpp>
#include <optional>
#include <string>
#include <vector>

#include "model/vel_logger.h"
#include "pdf/paths/float_guards.h"
#include "pdf/paths/path_render.h"
#include "pdf/paths/svg_path_reader.h"
#include "pdf/paths/svg_rasteriser.h"
#include "pdf/raster_alpha.h"
#include "utils/vel_cv_utils.h"

namespace morvent::base {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::Rect;

constexpr float kMinGroupScale = 0.1f;
constexpr float kGroupPixelsPerPoint = 4.0f;
constexpr double kBytesPerPixel = 4.0;

// Pixels spanned by a canvas of the rect's size plus one point at `scale`.
struct CanvasSpan {
  float x = 0.0f;
  float y = 0.0f;

  explicit CanvasSpan(const Rect& rect)
      : x(rect.right - rect.left + 1.0f), y(rect.bottom - rect.top + 1.0f) {}
};

// `scale` lowered, when needed, so that the canvas stays within the raster budget and each
// side within the renderer's limit.
float bounded_scale(const CanvasSpan& span, float scale) {
  const double pixels_x = static_cast<double>(span.x) * scale;
  const double pixels_y = static_cast<double>(span.y) * scale;
  if (!(pixels_x >= 1.0 && pixels_y >= 1.0)) return scale;
  double factor = 1.0;
  const double bytes = pixels_x * pixels_y * kBytesPerPixel;
  const double budget = static_cast<double>(PDFPathRender::kDefaultRasterBudget);
  if (bytes > budget) factor = std::sqrt(budget / bytes);
  const double longest = std::max(pixels_x, pixels_y) * factor;
  if (longest > kMaxSvgCanvasSide) factor *= kMaxSvgCanvasSide / longest;
  if (factor == 1.0) return scale;
  // A hair below the exact factor, so that float rounding cannot push a side over the bound.
  return static_cast<float>(scale * factor * (1.0 - 1e-6));
}

// The raster's side: value truncated, empty below one pixel.
std::optional<int> raster_side(float span, float scale) {
  const float pixels = scale * span;
  if (!(pixels >= 1.0f) || pixels > static_cast<float>(kMaxSvgCanvasSide)) return std::nullopt;
  return static_cast<int>(pixels);
}

// Scale of a group image: 4 pixels per point (or more when asked), lowered by the square root
// of the excess when the image would pass the budget, never below max(scale, 0.1).
float group_image_scale(const Rect& box, std::uint64_t budget_bytes, float scale) {
  const float floor_scale = std::max(scale, kMinGroupScale);
  float s = std::max(floor_scale, kGroupPixelsPerPoint);
  if (budget_bytes == 0 || !std::isnormal(s) || s <= 0.0f) return s;
  const double w = static_cast<double>(box.width()) + 1.0;
  const double h = static_cast<double>(box.height()) + 1.0;
  if (!(std::isfinite(w) && std::isfinite(h) && w > 0.0 && h > 0.0)) return s;
  const double width = std::max(1.0, std::ceil(w * s));
  const double height = std::max(1.0, std::ceil(h * s));
  const double product = width * height * kBytesPerPixel;
  const std::uint64_t bytes = product >= 18446744073709551616.0
                                  ? std::numeric_limits<std::uint64_t>::max()
                                  : static_cast<std::uint64_t>(product);
  if (bytes > budget_bytes) {
    const double root = std::sqrt(static_cast<double>(budget_bytes) / static_cast<double>(bytes));
    s = std::max(static_cast<float>(s * root), floor_scale);
  }
  return s;
}

// Canvases of at least this many bytes that go to a spill file are mapped on their own.
constexpr std::size_t kMinMappedCanvasBytes = std::size_t{4} << 20;

// A transparent BGRA canvas mapped from the system, in huge pages where it can have them: the
// system's pages come zeroed, and huge ones fault in 512 times less often than ordinary ones.
class MappedCanvas {
 public:
  MappedCanvas() = default;
  MappedCanvas(const MappedCanvas&) = delete;
  MappedCanvas& operator=(const MappedCanvas&) = delete;
  ~MappedCanvas() {
    if (bytes_ != nullptr) ::munmap(bytes_, size_);
  }

  // Empty when the memory cannot be mapped.
  cv::Mat map(int rows, int cols) {
    const std::size_t size = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) * 4;
    void* bytes = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (bytes == MAP_FAILED) return {};
    bytes_ = bytes;
    size_ = size;
    ::madvise(bytes_, size_, MADV_HUGEPAGE);
    pixels_ = cv::Mat(rows, cols, CV_8UC4, bytes_);
    return pixels_;
  }
  const cv::Mat& pixels() const { return pixels_; }

 private:
  void* bytes_ = nullptr;
  std::size_t size_ = 0;
  cv::Mat pixels_;
};

}  // namespace

bool PDFPathRender::draw_path_objects(const std::vector<PathObject>& paths, const Rect& rect, float scale,
                                      bool as_group, const std::function<cv::Mat(int, int)>& canvas_of) {
  const CanvasSpan span(rect);
  const float used_scale = bounded_scale(span, scale);
  const std::optional<int> width = raster_side(span.x, used_scale);
  const std::optional<int> height = raster_side(span.y, used_scale);
  if (!width || !height) return false;

  const std::int32_t svg_width = truncate_to_int32(span.x).value_or(0);
  const std::int32_t svg_height = truncate_to_int32(span.y).value_or(0);
  const std::string svg = wrap_paths_to_svg(paths, as_group ? &rect : nullptr, svg_width,
                                            svg_height, false, false, used_scale);
  const std::optional<SvgDocument> document = read_svg_document(svg);
  if (!document) {
    log_format(kLogDebug, "Failed to load SVG");
    return false;
  }

  cv::Mat canvas = canvas_of(*height, *width);
  const SvgRasteriser rasteriser;
  if (!rasteriser.ready()) {
    log_format(kLogDebug, "Failed to init rasterizer");
    return false;
  }
  if (canvas.empty() || !rasteriser.draw(*document, canvas)) {
    log_format(kLogDebug, "Render path objects to mat failed.");
    return false;
  }
  return has_alpha_at_least(canvas, 1);
}

cv::Mat PDFPathRender::render_path_objects_to_mat(const std::vector<PathObject>& paths,
                                                  const Rect& rect, float scale, bool as_group) {
  cv::Mat canvas;
  const auto zeroed_mat = [&canvas](int rows, int cols) {
    canvas = cv::Mat(rows, cols, CV_8UC4, cv::Scalar::all(0));
    return canvas;
  };
  return draw_path_objects(paths, rect, scale, as_group, zeroed_mat) ? canvas : cv::Mat();
}

cv::Mat PDFPathRender::render_path_objects_to_mat(const PathGroup& group, float scale) {
  return render_path_objects_to_mat(group.paths, group.bbox, scale, true);
}

cv::Mat PDFPathRender::render_path_objects_on_table_canvas(const std::vector<PathObject>& paths) {
  return render_path_objects_to_mat(paths, kTableCanvas, 1.0f, false);
}

ImageObject PDFPathRender::render_path_group_to_image_object(const PathGroup& group) {
  return render_path_group_to_image_object(group, kDefaultRasterBudget, 1.0f);
}

ImageObject PDFPathRender::render_path_group_to_image_object(const PathGroup& group,
                                                             std::uint64_t budget_bytes, float scale,
                                                             std::uint64_t spill_factor) {
  // Drawn straight into the image's own pixels, which start transparent, unless it is large and
  // goes to a spill file: then into a mapped canvas the spill reads.
  ImageObject image;
  MappedCanvas canvas;
  const auto canvas_of = [&image, &canvas, spill_factor](int rows, int cols) {
    const std::size_t bytes = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) * 4;
    if (spill_factor != 0 && bytes >= kMinMappedCanvasBytes) return canvas.map(rows, cols);
    image.pixels.assign(bytes, 0);
    image.width = cols;
    image.height = rows;
    image.channels = 4;
    return cv::Mat(rows, cols, CV_8UC4, image.pixels.data());
  };
  if (!draw_path_objects(group.paths, group.bbox, group_image_scale(group.bbox, budget_bytes, scale), true,
                         canvas_of)) {
    return {};
  }
  const cv::Mat& mapped = canvas.pixels();
  if (mapped.empty()) {
    if (spill_factor != 0) utils::VelCVUtils::spill_image_object_data(image, spill_factor);
  } else if (!utils::VelCVUtils::spill_raster_as_png(mapped, spill_factor, image) &&
             !utils::VelCVUtils::mat_to_image_object(mapped, image, {})) {
    return {};
  }
  image.is_path = true;
  image.rect = group.bbox;
  image.tag = static_cast<std::int32_t>(group.layer_index);
  return image;
}

}  // namespace morvent::base
