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

PageSize engine_page_size(engine::FPDF_PAGE page) {
  if (page == nullptr) return {};
  const engine::PdfiumApi* api = engine::pdfium_api();
  return {api->FPDF_GetPageWidthF(page), api->FPDF_GetPageHeightF(page)};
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

cv::Mat render_page_region(engine::FPDF_PAGE page, double scale, const cv::Rect& region) {
  if (page == nullptr || region.width < 1 || region.height < 1 || !(scale > 0.0)) return {};
  if (static_cast<std::int64_t>(region.width) * region.height > kMaxRasterPixels) {
    log_format(kLogWarning, "Raster of {}x{} pixels refused: over the bound of {} pixels.",
               region.width, region.height, kMaxRasterPixels);
    return {};
  }
  const PageSize size = engine_page_size(page);
  const int page_width = scaled_side(size.width, scale);
  const int page_height = scaled_side(size.height, scale);
  if (page_width < 1 || page_height < 1 || page_width == INT_MAX || page_height == INT_MAX) return {};
  ScopedActiveFlags oversized;
  switch_oversized_images_off(page, oversized);
  const engine::ScopedBitmap bitmap = engine::create_bitmap(region.width, region.height, true);
  const engine::PdfiumApi* api = engine::pdfium_api();
  if (!bitmap) {
    log_format(kLogDebug, "bitmap buffer is null.");
    return {};
  }
  api->FPDFBitmap_FillRect(bitmap.get(), 0, 0, region.width, region.height, 0x00000000);
  api->FPDF_RenderPageBitmap(bitmap.get(), page, -region.x, -region.y, page_width, page_height,
                             0, 0);
  cv::Mat out = copy_bitmap(bitmap.get(), region.width, region.height);
  if (out.empty()) log_format(kLogDebug, "bitmap buffer is null.");
  return out;
}

}  // namespace morvent::base
