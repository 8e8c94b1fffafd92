#pragma once

#include "pdf/engine/pdfium_types.h"

#include <opencv2/core.hpp>

namespace morvent::base {
struct ConvertOptions;
}  // namespace morvent::base

namespace morvent::utils {

// Renderings of this thread's loaded page as matrices that own their pixels: the page image of
// the image output, its path-only layer, the ruling-line raster of table recognition and plain
// renderings at one pixel per point. Sizes that are zero, negative, not finite or over the
// reader's raster bound (sides up to 32767 pixels, 2^26 pixels in all) give an empty matrix and
// never reach the engine.
class PageImageExport {
 public:
  // Longer side of an exported page image, in pixels.
  static constexpr int kMaxExportSide = 20000;

  // Pixel size of a page of width x height points exported at `scale` pixels per point: each
  // side truncated; a longer side over kMaxExportSide is set to it and the other side scaled by
  // the same single-precision ratio (truncated). 0 x 0 when a side is below one pixel or the
  // scaled size is not finite.
  static cv::Size export_image_size(float width, float height, float scale);
  // `scale`, lowered where needed so that the export of a page of width x height points stays
  // within the reader's raster bound (2^26 pixels); `scale` itself when it is not positive and
  // finite or the page has no area.
  static float bounded_export_scale(float width, float height, float scale);

  // The page image of `page`, which must be the loaded page: white background, annotations
  // and form fields drawn (widgets without an appearance hidden), optionally with its vector
  // lines emphasised, as BGRA (mode 0), gray (mode 1) or black and white (other modes).
  // Empty when `page` is not the loaded page or the size is out of bounds (logged).
  static cv::Mat export_pages_as_image(base::engine::FPDF_PAGE page, const base::ConvertOptions& options);

  // Gray value above which a pixel is white in black-and-white page images.
  static constexpr double kBlackWhiteThreshold = 172.0;
  // A BGRA page image in the colour mode of the options: a copy (0), gray (1) or gray values
  // over kBlackWhiteThreshold set to 255 and the rest to 0 (other modes).
  static cv::Mat apply_color_mode(const cv::Mat& bgra, int mode);

  // The loaded page's paths (those in forms included) and annotations, hard-edged, BGRA;
  // `width` and `height` in pixels, truncated. The page keeps all its objects afterwards.
  static cv::Mat render_path_page(float width, float height);
  // The loaded page's forms and rule-like paths at one pixel per point (sides rounded up), BGRA.
  static cv::Mat render_table_path();
  // `page` (of this thread's document) with annotations at one pixel per point, sides
  // truncated, BGRA.
  static cv::Mat render_page(base::engine::FPDF_PAGE page);
  // A copy of the loaded page's cached raster (BGR, 1536 pixels on the longer side).
  static cv::Mat render_page();
};

}  // namespace morvent::utils
