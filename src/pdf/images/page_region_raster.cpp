#include "pdf/images/page_region_raster.h"

#include "model/vel_logger.h"
#include "pdf/engine/engine_handles.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/images/object_branch.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace morvent::base {

namespace {

// The engine's scratch rasters for one drawn image (a masked image takes a BGRA raster and a
// mask as large as the area drawn) grow with the area of a call, so a large region is drawn in
// bands of about this many pixels.
constexpr std::int64_t kBandPixels = std::int64_t{1} << 20;
// A band is at least this many times its margin high, so the rows drawn twice stay a small share.
constexpr int kBandRowsPerMarginRow = 4;

struct PixelSize {
  int width = 0;
  int height = 0;
};

// The page raster of `page_size` pixels drawn over a transparent fill into `pixels`, whose first
// pixel is `origin` in the page raster; false when the engine gives no bitmap.
bool render_into(engine::FPDF_PAGE page, PixelSize page_size, cv::Point origin, cv::Mat& pixels) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  const engine::ScopedBitmap bitmap(api->FPDFBitmap_CreateEx(
      pixels.cols, pixels.rows, engine::kFpdfBitmapBgra, pixels.data, static_cast<int>(pixels.step)));
  if (!bitmap) {
    log_format(kLogDebug, "bitmap buffer is null.");
    return false;
  }
  api->FPDFBitmap_FillRect(bitmap.get(), 0, 0, pixels.cols, pixels.rows, 0x00000000);
  api->FPDF_RenderPageBitmap(bitmap.get(), page, -origin.x, -origin.y, page_size.width,
                             page_size.height, 0, 0);
  return true;
}

// `region` of the page raster drawn into `out` (of the region's size) band by band from the
// top, each band drawn in place with `margin` rows above and below (cut off the region). The
// rows above belong to the band drawn before: they are kept aside and put back. The rows below
// belong to the next band, which draws them again.
bool render_in_bands(engine::FPDF_PAGE page, PixelSize page_size, const cv::Rect& region,
                     int margin, cv::Mat& out) {
  const auto band_rows = static_cast<int>(std::max<std::int64_t>(
      {1, kBandPixels / region.width, std::int64_t{kBandRowsPerMarginRow} * margin}));
  if (band_rows >= region.height) return render_into(page, page_size, region.tl(), out);
  cv::Mat kept_rows;
  for (int top = 0; top < region.height; top += band_rows) {
    const int rows = std::min(band_rows, region.height - top);
    const int above = std::min(margin, top);
    const int below = std::min(margin, region.height - top - rows);
    const cv::Mat rows_above = out.rowRange(top - above, top);
    if (above > 0) rows_above.copyTo(kept_rows);
    cv::Mat drawn = out.rowRange(top - above, top + rows + below);
    if (!render_into(page, page_size, {region.x, region.y + top - above}, drawn)) return false;
    if (above > 0) kept_rows.copyTo(rows_above);
  }
  return true;
}

}  // namespace

cv::Mat copy_bitmap(engine::FPDF_BITMAP bitmap, int width, int height) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  const auto* buffer = static_cast<const unsigned char*>(api->FPDFBitmap_GetBuffer(bitmap));
  const int stride = api->FPDFBitmap_GetStride(bitmap);
  if (buffer == nullptr || stride < width * 4) return {};
  cv::Mat out(height, width, CV_8UC4);
  for (int row = 0; row < height; ++row) {
    std::memcpy(out.ptr(row), buffer + static_cast<std::size_t>(row) * stride,
                static_cast<std::size_t>(width) * 4);
  }
  return out;
}

int scaled_side(float points, double scale) {
  const double side = std::ceil(static_cast<double>(points) * scale);
  if (!(side > 0.0)) return 0;
  return side >= INT_MAX ? INT_MAX : static_cast<int>(side);
}

cv::Rect pixel_region(const nimbel::common::Rect& rect, double scale, int raster_width,
                      int raster_height) {
  const double x0 = std::max(0.0, std::floor(rect.left * scale));
  const double y0 = std::max(0.0, std::floor(rect.top * scale));
  const double width = std::ceil((std::ceil(rect.right) - std::floor(rect.left)) * scale);
  const double height = std::ceil((std::ceil(rect.bottom) - std::floor(rect.top)) * scale);
  if (!(x0 < raster_width) || !(y0 < raster_height) || !(width > 0) || !(height > 0)) return {};
  const int x = static_cast<int>(x0);
  const int y = static_cast<int>(y0);
  return {x, y, static_cast<int>(std::min<double>(width, raster_width - x)),
          static_cast<int>(std::min<double>(height, raster_height - y))};
}

bool region_within_raster_bound(const cv::Rect& region) {
  if (region.width < 1 || region.height < 1) return false;
  if (static_cast<std::int64_t>(region.width) * region.height > kMaxRasterPixels) {
    log_format(kLogWarning, "Raster of {}x{} pixels refused: over the bound of {} pixels.",
               region.width, region.height, kMaxRasterPixels);
    return false;
  }
  return true;
}

bool render_page_region_into(engine::FPDF_PAGE page, double scale, const cv::Rect& region,
                             int band_margin, cv::Mat& out) {
  if (page == nullptr || !(scale > 0.0) || out.type() != CV_8UC4 || out.size() != region.size()) {
    return false;
  }
  const PageSize size = engine_page_size(page);
  const PixelSize page_size{scaled_side(size.width, scale), scaled_side(size.height, scale)};
  if (page_size.width < 1 || page_size.height < 1 || page_size.width == INT_MAX ||
      page_size.height == INT_MAX) {
    return false;
  }
  ScopedActiveFlags oversized;
  switch_oversized_images_off(page, oversized);
  return band_margin == kWholeRegion ? render_into(page, page_size, region.tl(), out)
                                      : render_in_bands(page, page_size, region, band_margin, out);
}

cv::Mat render_page_region(engine::FPDF_PAGE page, double scale, const cv::Rect& region) {
  if (page == nullptr || !(scale > 0.0) || !region_within_raster_bound(region)) return {};
  cv::Mat out(region.height, region.width, CV_8UC4);
  return render_page_region_into(page, scale, region, kWholeRegion, out) ? out : cv::Mat();
}

}  // namespace morvent::base
