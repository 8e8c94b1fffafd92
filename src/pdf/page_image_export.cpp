/*
 * Produces the export image of the loaded page. export_pages_as_image works out a bounded pixel
 * size, has PDFManager render the page, optionally strengthens the vector strokes, and reduces the
 * colours last, so that the stroke layer is merged into the image as rendered. An empty Mat is the
 * result when a step cannot deliver.
 */
#include "pdf/page_image_export.h"

#include "model/vel_logger.h"
#include "morvent/convert_options.h"
#include "pdf/pdf_manager.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace morvent::utils {
namespace {

// Sides beyond this are refused before any integer conversion.
constexpr double kMaxScaledSide = 1 << 30;

// Widens the dark strokes of the path layer by one pixel and darkens the page under them.
void emphasise_paths(cv::Mat& page_image, float width, float height) {
  cv::Mat paths = PageImageExport::render_path_page(width, height);
  // A path layer that is empty or of another size leaves the page as it is; the AND below needs
  // equal sizes.
  if (paths.size() != page_image.size()) return;
  // Erosion takes the darkest value under the 2 by 2 element, so dark strokes grow. In the AND,
  // white (255) keeps a page value such as 200 and black (0) turns it to 0.
  cv::erode(paths, paths, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2, 2)));
  cv::bitwise_and(page_image, paths, page_image);
}

}  // namespace

cv::Size PageImageExport::export_image_size(float width, float height, float scale) {
  const double scaled_width = static_cast<double>(width * scale);
  const double scaled_height = static_cast<double>(height * scale);
  // Written as a negated conjunction so that NaN, which fails every comparison, is refused too.
  if (!(scaled_width >= 1.0 && scaled_height >= 1.0 && scaled_width <= kMaxScaledSide &&
        scaled_height <= kMaxScaledSide)) {
    return {};
  }
  int w = static_cast<int>(width * scale);
  int h = static_cast<int>(height * scale);
  if (std::max(w, h) > kMaxExportSide) {
    if (w > h) {
      // The longer side is set to the bound and the other shrinks in proportion: at twice the
      // bound, the other side halves. Truncation can bring the short side of a very thin page to
      // 0, which export_pages_as_image rejects as empty.
      h = static_cast<int>(static_cast<float>(kMaxExportSide) / static_cast<float>(w) *
                           static_cast<float>(h));
      w = kMaxExportSide;
    } else {
      w = static_cast<int>(static_cast<float>(kMaxExportSide) / static_cast<float>(h) *
                           static_cast<float>(w));
      h = kMaxExportSide;
    }
  }
  return {w, h};
}

float PageImageExport::bounded_export_scale(float width, float height, float scale) {
  // A hair under the exact fit, so that rounding never lands one pixel over the bound.
  constexpr double kFitMargin = 0.9999;
  const double area = static_cast<double>(width) * height;
  // An unusable scale or area comes back unchanged.
  if (!(scale > 0.0f && std::isfinite(scale) && area > 0.0 && std::isfinite(area))) return scale;
  // Pixel count grows with the square of the scale, hence the root: an area four times the limit
  // gives 0.5 * 0.9999 = 0.49995. The result can only lower the requested scale.
  const double fitting = std::sqrt(static_cast<double>(base::PDFManager::kMaxRasterPixels) / area) * kFitMargin;
  return fitting < scale ? static_cast<float>(fitting) : scale;
}

// Mode 0 copies, mode 1 gives one grey channel, and every other value gives black and white, where
// only greys above the threshold turn white.
cv::Mat PageImageExport::apply_color_mode(const cv::Mat& bgra, int mode) {
  if (bgra.empty() || mode == 0) return bgra.clone();
  cv::Mat gray;
  cv::cvtColor(bgra, gray, cv::COLOR_BGRA2GRAY);
  if (mode == 1) return gray;
  cv::Mat black_white;
  cv::threshold(gray, black_white, kBlackWhiteThreshold, 255.0, cv::THRESH_BINARY);
  return black_white;
}

cv::Mat PageImageExport::export_pages_as_image(base::engine::FPDF_PAGE page,
                                               const base::ConvertOptions& options) {
  // The rendering calls below take no page and work on the one PDFManager has loaded, so any other
  // page is refused.
  if (page == nullptr || page != base::PDFManager::get_page()) {
    log_format(kLogWarning, "Export page image skipped. reason=page_not_loaded");
    return {};
  }
  const cv::Size size = export_image_size(base::PDFManager::get_page_width(),
                                          base::PDFManager::get_page_height(), options.image_scale);
  if (size.empty()) {
    log_format(kLogWarning, "Export page image skipped. reason=empty_size, scale={}", options.image_scale);
    return {};
  }
  cv::Mat page_image = base::PDFManager::render_page_bgra(size.width, size.height);
  if (page_image.empty()) return {};
  if (options.image_path_emphasis) {
    emphasise_paths(page_image, static_cast<float>(size.width), static_cast<float>(size.height));
  }
  // Mode 0 skips apply_color_mode, which would clone the whole image.
  return options.image_color_mode == 0 ? page_image : apply_color_mode(page_image, options.image_color_mode);
}

cv::Mat PageImageExport::render_path_page(float width, float height) {
  // The range check must precede the casts, as converting NaN or an oversized float to int is
  // undefined.
  if (!(width >= 1.0f && height >= 1.0f && width <= kMaxScaledSide && height <= kMaxScaledSide)) return {};
  return base::PDFManager::render_paths_image(static_cast<int>(width), static_cast<int>(height));
}

cv::Mat PageImageExport::render_table_path() { return base::PDFManager::render_path_only_image(); }

cv::Mat PageImageExport::render_page(base::engine::FPDF_PAGE page) {
  return base::PDFManager::render_page_at_point_scale(page);
}

// The clone gives the caller pixels of its own, so drawing on them leaves PDFManager's image
// unchanged.
cv::Mat PageImageExport::render_page() { return base::PDFManager::get_page_hd_image().clone(); }

}  // namespace morvent::utils
