#include "utils/page_scale.h"
#include "model/vel_logger.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/images/image_provenance.h"
#include "pdf/images/image_raster_placement.h"
#include "pdf/images/object_branch.h"
#include "pdf/images/page_region_raster.h"
#include "pdf/images/pdf_image.h"
#include "pdf/images/source_raster_cache.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace morvent::base {
namespace {

using nimbel::common::ImageObject;

// Object rasters are drawn at this many times the Word page scale.
constexpr float kObjectRasterFactor = 2.5f;
// Largest alpha of a raster that still counts as painting nothing (a tenth of 255).
constexpr double kVisibleAlpha = 25.5;
// Longest side of the virtual page raster an own-resolution image is cut from.
constexpr double kMaxPageRasterSide = 1 << 20;

bool renders_at_own_resolution(const ImageLike& like) {
  return like.kind == ImageLikeKind::kImage && like.pixel_width >= 1 && like.pixel_height >= 1 &&
         like.rect.valid();
}

// Pixels per point at which the image keeps its own resolution over its box, lowered so that
// neither the raster nor the page it is cut from exceeds its bound (0 when none fits).
double own_resolution_scale(const ImageLike& like, const PageSize& page) {
  const double width = like.rect.width();
  const double height = like.rect.height();
  double scale = std::max(like.pixel_width / width, like.pixel_height / height);
  const double pixels = std::ceil(width * scale) * std::ceil(height * scale);
  if (pixels > static_cast<double>(kMaxRasterPixels)) {
    const double bounded = scale * std::sqrt(static_cast<double>(kMaxRasterPixels) / pixels) * 0.999;
    log_format(kLogWarning,
               "Image of {}x{} pixels over {}x{} pt rendered at {} instead of {} pixels per "
               "point: over the raster bound of {} pixels.",
               like.pixel_width, like.pixel_height, width, height, bounded, scale, kMaxRasterPixels);
    scale = bounded;
  }
  const double longest = std::max(page.width, page.height) * scale;
  return longest > kMaxPageRasterSide || !(scale > 0.0) ? 0.0 : scale;
}

cv::Mat opaque_to_bgr(cv::Mat raster) {
  if (raster.empty()) return raster;
  std::vector<cv::Mat> channels;
  cv::split(raster, channels);
  double smallest_alpha = 0;
  cv::minMaxLoc(channels[3], &smallest_alpha);
  if (smallest_alpha < 255.0) return raster;
  cv::Mat bgr;
  cv::cvtColor(raster, bgr, cv::COLOR_BGRA2BGR);
  return bgr;
}

// Only the record's branch drawn over `region` at `scale`; flags restored on return.
cv::Mat render_record(engine::FPDF_PAGE page, const ImageLike& like, double scale,
                      const cv::Rect& region) {
  ScopedActiveFlags flags;
  if (!select_object_branches(page, {{&like.ancestor_forms, like.object}}, flags)) return {};
  return render_page_region(page, scale, region);
}

cv::Mat render_own_resolution(engine::FPDF_PAGE page, const ImageLike& like, double scale) {
  const cv::Rect region(static_cast<int>(std::floor(like.rect.left * scale)),
                        static_cast<int>(std::floor(like.rect.top * scale)),
                        static_cast<int>(std::ceil(like.rect.width() * scale)),
                        static_cast<int>(std::ceil(like.rect.height() * scale)));
  return opaque_to_bgr(render_record(page, like, scale, region));
}

// The record drawn at `factor` times the Word page scale, cut to the pixel region of its box.
cv::Mat render_page_sized(engine::FPDF_PAGE page, const ImageLike& like, float factor) {
  const PageSize size = engine_page_size(page);
  const double scale = static_cast<double>(word_page_scale(page)) * factor;
  const cv::Rect region = pixel_region(like.rect, scale, scaled_side(size.width, scale),
                                       scaled_side(size.height, scale));
  return render_record(page, like, scale, region);
}

}  // namespace

float word_page_scale(engine::FPDF_PAGE page) {
  const PageSize size = engine_page_size(page);
  return utils::PageScale::get_docx_scale(size.width, size.height);
}

bool image_pixmap_paints_visible_ink(const cv::Mat& raster) {
  if (raster.empty()) return false;
  if (raster.channels() < 4) return true;
  cv::Mat alpha;
  cv::extractChannel(raster, alpha, 3);
  double largest = 0;
  cv::minMaxLoc(alpha, nullptr, &largest);
  return largest >= kVisibleAlpha;
}

cv::Mat PDFImage::make_image_pixmap(engine::FPDF_PAGE page, const ImageLike& like, float factor) {
  if (page == nullptr || like.object == nullptr) return {};
  std::lock_guard lock(engine::engine_mutex());
  if (renders_at_own_resolution(like)) {
    const double scale = own_resolution_scale(like, engine_page_size(page));
    if (scale > 0.0) return render_own_resolution(page, like, scale);
  }
  return render_page_sized(page, like, factor);
}

std::vector<ImageObject> PDFImage::render_images(engine::FPDF_PAGE page,
                                                 const std::vector<ImageLike>& likes) {
  std::vector<ImageObject> out;
  if (page == nullptr) return out;
  std::lock_guard lock(engine::engine_mutex());
  SourceRasterCache& cache = SourceRasterCache::for_this_thread();
  for (const ImageLike& like : likes) {
    const std::optional<SourceRasterKey> key =
        renders_at_own_resolution(like) ? source_raster_key_of(page, like) : std::nullopt;
    if (key) {
      if (std::optional<SourceRasterHit> hit = cache.reuse(*key)) {
        if (hit->has_ink) out.push_back(make_page_image(std::move(hit->image), like));
        continue;
      }
    }
    const cv::Mat raster = make_image_pixmap(page, like, kObjectRasterFactor);
    if (raster.empty()) continue;
    const bool ink = image_pixmap_paints_visible_ink(raster);
    if (key) {
      ImageObject kept = cache.store(*key, ink ? make_figure_image(raster) : ImageObject(), ink);
      if (ink) out.push_back(make_page_image(std::move(kept), like));
    } else if (ink) {
      out.push_back(make_page_image(make_figure_image(raster), like));
    }
  }
  return out;
}

void PDFImage::clear_source_raster_cache() { SourceRasterCache::for_this_thread().release(); }

}  // namespace morvent::base
