#pragma once

#include "model/geometry.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/images/engine_page_size.h"

#include <cstdint>

#include <opencv2/core.hpp>

namespace morvent::base {

// Rasters drawn from the document never exceed this many pixels (64 MiB as BGRA); a larger
// request is refused or scaled down, and logged.
inline constexpr std::int64_t kMaxRasterPixels = std::int64_t{1} << 24;

// The pixel region of `rect` at `scale` in a raster of raster_width x raster_height pixels: the
// origin is rounded down after scaling, the edges are rounded outward to whole points before
// the size is scaled; the region is cut at the raster's right and bottom edge.
cv::Rect pixel_region(const nimbel::common::Rect& rect, double scale, int raster_width,
                      int raster_height);

// A copy of the first width x height pixels of an engine BGRA bitmap as an 8-bit four-channel
// matrix; empty without a buffer. Call under the engine lock.
cv::Mat copy_bitmap(engine::FPDF_BITMAP bitmap, int width, int height);

// Side in pixels of a page side of `points` at `scale`: ceil(points x scale).
int scaled_side(float points, double scale);

// Whether `region` is non-empty and within kMaxRasterPixels; a region over the bound is logged.
bool region_within_raster_bound(const cv::Rect& region);

// The page's active objects, annotations left out and images over the source bound switched
// off for the while, drawn at `scale` pixels per point onto a
// transparent 8-bit BGRA raster, of which only `region` (in the page raster's pixels) is
// rendered and returned. Empty when the region is empty or over kMaxRasterPixels, or when the
// engine gives no bitmap. Call under the engine lock.
cv::Mat render_page_region(engine::FPDF_PAGE page, double scale, const cv::Rect& region);

// `band_margin` of render_page_region_into for drawing the region in one engine call.
inline constexpr int kWholeRegion = -1;

// The same drawing into `out`, a BGRA matrix of the region's size (a figure's pixels, say);
// false when nothing was drawn. Call under the engine lock. With a `band_margin` of 0 or more a
// large region is drawn in bands, which bounds the engine's own scratch rasters: the engine
// resamples an image differently next to the edge of the area drawn, so each band is drawn with
// that many more rows above and below, which are dropped. The pixels equal those of one call
// when the margin covers the resampling reach of every image in the region.
bool render_page_region_into(engine::FPDF_PAGE page, double scale, const cv::Rect& region,
                             int band_margin, cv::Mat& out);

}  // namespace morvent::base
