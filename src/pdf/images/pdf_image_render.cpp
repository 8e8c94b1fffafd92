#include "utils/page_scale.h"
#include "model/vel_logger.h"
#include "pdf/engine/engine_objects.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/images/image_provenance.h"
#include "pdf/images/image_raster_placement.h"
#include "pdf/images/object_branch.h"
#include "pdf/images/page_region_raster.h"
#include "pdf/images/pdf_image.h"
#include "pdf/images/pdf_image_pixmaps.h"
#include "pdf/images/source_raster_cache.h"
#include "pdf/raster_alpha.h"
#include "utils/vel_cv_utils.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace morvent::base {
namespace {

using nimbel::common::ImageObject;
using utils::VelCVUtils;

// Object rasters are drawn at this many times the Word page scale.
constexpr float kObjectRasterFactor = 2.5f;
// How many times coarser than its image a soft mask is assumed to be at most, for the margins of
// banded drawing.
constexpr double kMaskCoarseness = 2.0;
// Longest side of the virtual page raster an own-resolution image is cut from.
constexpr double kMaxPageRasterSide = 1 << 20;
// About this many pixels of a figure are drawn to tell whether it paints.
constexpr std::int64_t kInkProbePixels = std::int64_t{1} << 15;
// An upright figure of up to this many pixels is drawn in one engine call: each call decodes a
// soft-masked image again, so bands would decode it once each. A turned image keeps the bands:
// the engine decodes it again for one call of the whole figure when the page has decoded it
// already, and not for band-sized ones.
constexpr std::int64_t kOneCallPixels = std::int64_t{1} << 22;

bool renders_at_own_resolution(const ImageLike& like) {
  return like.kind == ImageLikeKind::kImage && like.pixel_width >= 1 && like.pixel_height >= 1 &&
         like.rect.valid();
}

// The image's unit square on the page: its own matrix under its holder's, as the columns
// (a, b) and (c, d) of its two sides. Call under the engine lock.
struct ImageSides {
  double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
};

std::optional<ImageSides> image_sides(const ImageLike& like) {
  const auto own = engine::object_matrix(like.object);
  if (!own) return std::nullopt;
  const TextMatrix& holder = like.matrix;
  return ImageSides{holder.a * own->a + holder.c * own->b, holder.b * own->a + holder.d * own->b,
                    holder.a * own->c + holder.c * own->d, holder.b * own->c + holder.d * own->d};
}

// Pixels per point of the image's own resolution: its pixel counts over the lengths on the page
// of its two sides (a turned or clipped image too), else over its box's sides.
double pixels_per_point(const ImageLike& like) {
  if (const auto sides = image_sides(like)) {
    const double width = std::hypot(sides->a, sides->b);
    const double height = std::hypot(sides->c, sides->d);
    if (width > 0.0 && height > 0.0) return std::max(like.pixel_width / width, like.pixel_height / height);
  }
  return std::max(like.pixel_width / like.rect.width(), like.pixel_height / like.rect.height());
}

// Whether the image's sides run along the page's axes, unturned (flips allowed).
bool drawn_upright(const ImageLike& like) {
  const auto sides = image_sides(like);
  return sides && sides->b == 0.0 && sides->c == 0.0;
}

// Pixels per point at which the image keeps its own resolution over its box, lowered so that
// neither the raster nor the page it is cut from exceeds its bound (0 when none fits).
double own_resolution_scale(const ImageLike& like, const PageSize& page) {
  const double width = like.rect.width();
  const double height = like.rect.height();
  double scale = pixels_per_point(like);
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

// Alpha from which a pixel paints visible ink: the first whole value above a tenth of 255.
constexpr std::uint8_t kVisibleAlphaByte = 26;
// The alpha bytes of two BGRA pixels read as one little-endian word.
constexpr std::uint64_t kAlphaOfTwoPixels = 0xFF000000FF000000ull;

// Whether every pixel of a BGRA raster is opaque: its alpha bytes ANDed two pixels at a time,
// row by row.
bool all_opaque(const cv::Mat& bgra) {
  const std::size_t row_bytes = static_cast<std::size_t>(bgra.cols) * 4;
  for (int row = 0; row < bgra.rows; ++row) {
    const std::uint8_t* bytes = bgra.ptr<std::uint8_t>(row);
    std::uint64_t alphas = kAlphaOfTwoPixels;
    std::size_t at = 0;
    for (; at + sizeof alphas <= row_bytes; at += sizeof alphas) {
      std::uint64_t two = 0;
      std::memcpy(&two, bytes + at, sizeof two);
      alphas &= two;
    }
    if (at < row_bytes && bytes[at + 3] != 255) return false;
    if ((alphas & kAlphaOfTwoPixels) != kAlphaOfTwoPixels) return false;
  }
  return true;
}

// A BGR copy of an opaque BGRA raster.
ImageObject bgr_copy(const cv::Mat& bgra) {
  FigureRaster bgr = make_figure_raster(bgra.rows, bgra.cols, CV_8UC3);
  cv::cvtColor(bgra, bgr.pixels, cv::COLOR_BGRA2BGR);
  return std::move(bgr.image);
}

// Rows beyond a band that cover the engine's resampling of the image: a source pixel spans at
// most `stretch` raster pixels along either axis (the image may be turned), the filter reaches two
// source pixels, and a soft mask may be up to kMaskCoarseness times coarser than the image.
int own_resolution_band_margin(const ImageLike& like, const cv::Rect& region) {
  const double stretch = static_cast<double>(std::max(region.width, region.height)) /
                         std::min(like.pixel_width, like.pixel_height);
  return static_cast<int>(std::ceil(2.0 * kMaskCoarseness * std::max(1.0, stretch))) + 1;
}

// How a record's figure is drawn: `region` of the page raster at `scale`, in one call or in
// bands with `band_margin` (the margin of any band drawn alone). An own-resolution image that
// comes out opaque is handed out as BGR.
struct FigurePlan {
  double scale = 0.0;
  cv::Rect region;  // empty: nothing to draw
  int band_margin = kWholeRegion;
  bool own_resolution = false;
  bool one_call = true;

  int drawing_margin() const { return one_call ? kWholeRegion : band_margin; }
};

FigurePlan own_resolution_plan(const ImageLike& like, double scale) {
  const cv::Rect region(static_cast<int>(std::floor(like.rect.left * scale)),
                        static_cast<int>(std::floor(like.rect.top * scale)),
                        static_cast<int>(std::ceil(like.rect.width() * scale)),
                        static_cast<int>(std::ceil(like.rect.height() * scale)));
  const bool one_call = drawn_upright(like) && static_cast<std::int64_t>(region.width) * region.height <= kOneCallPixels;
  return {scale, region, own_resolution_band_margin(like, region), true, one_call};
}

// An image at its own resolution over its box; any other record (or an image no bound lets
// keep its own resolution) at `factor` times the Word page scale, cut to the pixel region of
// its box. Call under the engine lock.
FigurePlan plan_figure(engine::FPDF_PAGE page, const ImageLike& like, float factor) {
  if (page == nullptr || like.object == nullptr) return {};
  const PageSize size = engine_page_size(page);
  if (renders_at_own_resolution(like)) {
    const double scale = own_resolution_scale(like, size);
    if (scale > 0.0) return own_resolution_plan(like, scale);
  }
  const double scale = static_cast<double>(word_page_scale(page)) * factor;
  return {scale, pixel_region(like.rect, scale, scaled_side(size.width, scale), scaled_side(size.height, scale))};
}

// Only the record's branch drawn into `pixels` as `region` of the page raster at `scale`, in
// bands with `band_margin`; false when the branch cannot be chosen or nothing was drawn. Flags
// restored on return. Takes the engine lock for the drawing only.
bool draw_branch(engine::FPDF_PAGE page, const ImageLike& like, double scale, const cv::Rect& region,
                 int band_margin, cv::Mat& pixels) {
  engine::EngineLock lock;
  ScopedActiveFlags flags;
  if (!select_object_branches(page, {{&like.ancestor_forms, like.object}}, flags)) return false;
  return render_page_region_into(page, scale, region, band_margin, pixels);
}

// The record's figure drawn as `plan` says into BGRA (without pixels when nothing was drawn).
// The figure is made outside the engine lock.
ImageObject draw_figure(engine::FPDF_PAGE page, const ImageLike& like, const FigurePlan& plan) {
  if (!region_within_raster_bound(plan.region)) return {};
  FigureRaster figure = make_figure_raster(plan.region.height, plan.region.width, CV_8UC4);
  if (!draw_branch(page, like, plan.scale, plan.region, plan.drawing_margin(), figure.pixels)) return {};
  return std::move(figure.image);
}

// Whether the middle rows of an own-resolution figure show visible ink. They are drawn alone,
// with the band margin above and below, so they equal the same rows of the whole figure: ink
// there is ink of the figure. False when they show none, when the plan is of another kind or
// over the raster bound, or when the rows would be half the figure or more.
bool middle_rows_show_ink(engine::FPDF_PAGE page, const ImageLike& like, const FigurePlan& plan) {
  const cv::Rect& region = plan.region;
  if (!plan.own_resolution || region.width < 1 || region.height < 1 ||
      static_cast<std::int64_t>(region.width) * region.height > kMaxRasterPixels) {
    return false;
  }
  const auto rows = static_cast<int>(std::clamp<std::int64_t>(kInkProbePixels / region.width, 1, region.height));
  const int top = (region.height - rows) / 2;
  const int above = std::min(plan.band_margin, top);
  const int below = std::min(plan.band_margin, region.height - top - rows);
  const int drawn_rows = above + rows + below;
  if (2 * drawn_rows > region.height) return false;
  cv::Mat pixels(drawn_rows, region.width, CV_8UC4);
  const cv::Rect drawn(region.x, region.y + top - above, region.width, drawn_rows);
  if (!draw_branch(page, like, plan.scale, drawn, kWholeRegion, pixels)) return false;
  return has_alpha_at_least(pixels.rowRange(above, above + rows), kVisibleAlphaByte);
}

// What drawing a record needs of the engine before its figure is made, read in one hold: what
// the source raster cache key of an image drawn at its own resolution is made of (nothing for
// the others) and the plan.
struct FigureSource {
  std::optional<SourceRasterReading> reading;
  FigurePlan plan;
};

FigureSource figure_source(engine::FPDF_PAGE page, const ImageLike& like, float factor) {
  engine::EngineLock lock;
  FigureSource source;
  if (renders_at_own_resolution(like)) source.reading = read_source_raster_facts(page, like);
  source.plan = plan_figure(page, like, factor);
  return source;
}

}  // namespace

float word_page_scale(engine::FPDF_PAGE page) {
  const PageSize size = engine_page_size(page);
  return utils::PageScale::get_docx_scale(size.width, size.height);
}

bool image_pixmap_paints_visible_ink(const cv::Mat& raster) {
  if (raster.empty()) return false;
  if (raster.channels() < 4) return true;
  return has_alpha_at_least(raster, kVisibleAlphaByte);
}

std::optional<ImageObject> PDFImage::render_image_alone(engine::FPDF_PAGE page, const ImageLike& like) {
  if (page == nullptr) return std::nullopt;
  SourceRasterCache& cache = SourceRasterCache::for_this_thread();
  FigureSource source = figure_source(page, like, kObjectRasterFactor);
  const std::optional<SourceRasterKey> key =
      source.reading ? source_raster_key_of(*source.reading) : std::nullopt;
  source.reading.reset();  // the stream bytes are not kept through the drawing
  if (key) {
    if (std::optional<SourceRasterHit> hit = cache.reuse(*key)) {
      if (!hit->has_ink) return std::nullopt;
      return make_page_image(std::move(hit->image), like);
    }
  }
  ImageObject figure = draw_figure(page, like, source.plan);
  if (figure.pixels.empty()) return std::nullopt;
  const cv::Mat bgra = VelCVUtils::image_object_to_mat_view(figure);
  const bool opaque = all_opaque(bgra);
  const bool ink = opaque || has_alpha_at_least(bgra, kVisibleAlphaByte);
  if (source.plan.own_resolution && opaque) figure = bgr_copy(bgra);
  if (key) figure = cache.store(*key, ink ? std::move(figure) : ImageObject(), ink);
  if (!ink) return std::nullopt;
  return make_page_image(std::move(figure), like);
}

bool PDFImage::image_middle_shows_ink(engine::FPDF_PAGE page, const ImageLike& like) {
  if (page == nullptr) return false;
  FigurePlan plan;
  {
    engine::EngineLock lock;
    plan = plan_figure(page, like, kObjectRasterFactor);
  }
  return middle_rows_show_ink(page, like, plan);
}

std::vector<ImageObject> PDFImage::render_images(engine::FPDF_PAGE page,
                                                 const std::vector<ImageLike>& likes) {
  std::vector<ImageObject> out;
  for (const ImageLike& like : likes) {
    if (std::optional<ImageObject> image = render_image_alone(page, like)) out.push_back(std::move(*image));
  }
  return out;
}

void PDFImage::clear_source_raster_cache() { SourceRasterCache::for_this_thread().release(); }

}  // namespace morvent::base
