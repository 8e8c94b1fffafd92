#include "model/vel_logger.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/page_render.h"
#include "pdf/page_render_scratch.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_state.h"
#include "pdf/widget_suppression.h"
#include "utils/vel_cv_utils.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace morvent::base {
namespace {

constexpr float kHdRasterLongSide = PDFManager::kHdRasterLongSide;
constexpr std::int64_t kMaxRasterPixels = PDFManager::kMaxRasterPixels;
constexpr int kMaxRasterSide = PDFManager::kMaxRasterSide;

// Opaque white in BGRA: every byte set.
const cv::Scalar kOpaqueWhite = cv::Scalar::all(255);

// An engine bitmap that draws into `pixels` (BGRA); null when the engine cannot make it. The
// pixels must outlive it. Call under the engine lock.
engine::ScopedBitmap bitmap_over(const engine::PdfiumApi* api, cv::Mat& pixels) {
  return engine::ScopedBitmap(api->FPDFBitmap_CreateEx(pixels.cols, pixels.rows, engine::kFpdfBitmapBgra,
                                                       pixels.data, static_cast<int>(pixels.step)));
}

bool raster_size_allowed(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  if (width > kMaxRasterSide || height > kMaxRasterSide ||
      std::int64_t{width} * height > kMaxRasterPixels) {
    log_format(kLogWarning, "Render page skipped. reason=raster_too_large, width={}, height={}",
               width, height);
    return false;
  }
  return true;
}

// Form fields are drawn by the form-fill layer on top of the page.
void draw_form_fields(const engine::PdfiumApi* api, engine::FPDF_DOCUMENT document,
                      engine::FPDF_PAGE page, engine::FPDF_BITMAP bitmap, int width, int height,
                      int flags) {
  const engine::ScopedFormEnvironment form(document);
  if (form) api->FPDF_FFLDraw(form.handle(), bitmap, page, 0, 0, width, height, 0, flags);
}

// Keeps BGRA pixels as the engine draws them.
constexpr int kKeepBgra = -1;

// The loaded page drawn by `draw(api, state, bitmap)` under the engine lock into a bitmap
// over `pixels` (BGRA, of a size raster_size_allowed accepts), which are made white before the
// lock is taken; false when the engine cannot make the bitmap.
template <typename Draw>
bool draw_loaded_page(ReaderState& state, cv::Mat& pixels, const Draw& draw) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  pixels.setTo(kOpaqueWhite);
  engine::EngineLock lock;
  const engine::ScopedBitmap bitmap = bitmap_over(api, pixels);
  if (!bitmap) return false;
  draw(api, state, bitmap.get());
  return true;
}

// The loaded page drawn by `draw` into a white width x height raster in `out`: the drawing
// itself for kKeepBgra, else its conversion with `conversion` (a cv::COLOR_BGRA2* code), drawn
// in the thread's scratch. `out` keeps its storage when it has the size already.
template <typename Draw>
bool render_loaded_page_into(int width, int height, int conversion, const Draw& draw, cv::Mat& out) {
  ReaderState& state = reader_state();
  if (state.page.get() == nullptr || !raster_size_allowed(width, height)) return false;
  if (conversion == kKeepBgra) {
    out.create(height, width, CV_8UC4);
    return draw_loaded_page(state, out, draw);
  }
  cv::Mat pixels = state.render_scratch->bgra(height, width);
  if (!draw_loaded_page(state, pixels, draw)) return false;
  cv::cvtColor(pixels, out, conversion);
  return true;
}

// The same in a raster of its own; empty when nothing was drawn.
template <typename Draw>
cv::Mat render_loaded_page(int width, int height, int conversion, const Draw& draw) {
  cv::Mat out;
  if (!render_loaded_page_into(width, height, conversion, draw, out)) return {};
  return out;
}

// The size of the path-only raster: one pixel per point, each side rounded up.
cv::Size path_only_size() {
  const ReaderState& state = reader_state();
  return {static_cast<int>(std::ceil(state.page_width)), static_cast<int>(std::ceil(state.page_height))};
}

void draw_path_only(const engine::PdfiumApi*, ReaderState& state, engine::FPDF_BITMAP bitmap) {
  const cv::Size size = path_only_size();
  render_page_bitmap(bitmap, state.page.get(), 0, 0, size.width, size.height, 0, kRenderPathOnly);
}

// Draws the loaded page with annotations and form fields, widgets without an appearance hidden.
auto form_fields_drawing(int width, int height, int flags) {
  return [=](const engine::PdfiumApi* api, ReaderState& state, engine::FPDF_BITMAP bitmap) {
    engine::FPDF_PAGE page = state.page.get();
    const ScopedSyntheticWidgetSuppression suppression(page);
    render_page_bitmap(bitmap, page, 0, 0, width, height, 0, flags);
    draw_form_fields(api, state.document.get(), page, bitmap, width, height, flags);
  };
}

// Flags of the page image drawing: annotations, and images unsmoothed when asked.
int page_image_flags(bool no_smooth_image) {
  return no_smooth_image ? engine::kFpdfRenderAnnot | engine::kFpdfRenderNoSmoothImage : engine::kFpdfRenderAnnot;
}

// The loaded page at `scale` pixels per point, each side truncated, with the bytes of the JPEG
// it went through in `jpeg`. The drawing and its BGR conversion stay in the thread's scratch:
// only the decoded JPEG is handed out.
cv::Mat render_at_scale(float scale, std::vector<unsigned char>& jpeg) {
  jpeg.clear();
  const ReaderState& state = reader_state();
  const auto width = static_cast<int>(state.page_width);
  const auto height = static_cast<int>(state.page_height);
  const float pixel_width = static_cast<float>(width) * scale;
  const float pixel_height = static_cast<float>(height) * scale;
  if (!(pixel_width >= 1.0f && pixel_height >= 1.0f && pixel_width <= kMaxRasterSide &&
        pixel_height <= kMaxRasterSide)) {
    return {};
  }
  const int pixel_columns = static_cast<int>(pixel_width);
  const int pixel_rows = static_cast<int>(pixel_height);
  cv::Mat bgr = state.render_scratch->bgr(pixel_rows, pixel_columns);
  if (!render_loaded_page_into(pixel_columns, pixel_rows, cv::COLOR_BGRA2BGR,
                               form_fields_drawing(pixel_columns, pixel_rows, engine::kFpdfRenderAnnot), bgr)) {
    return {};
  }
  return utils::VelCVUtils::jpeg_round_trip(bgr, jpeg);
}

// Pixels per point of the raster cache: its longer side kHdRasterLongSide pixels over the
// loaded page's whole points; 0 for a page without size.
float hd_raster_scale(const ReaderState& state) {
  const float longer = std::max(static_cast<float>(static_cast<int>(state.page_width)),
                                static_cast<float>(static_cast<int>(state.page_height)));
  return longer > 0.0f ? kHdRasterLongSide / longer : 0.0f;
}

cv::Mat render_at_scale(float scale) {
  std::vector<unsigned char> jpeg;
  return render_at_scale(scale, jpeg);
}

}  // namespace

cv::Mat PDFManager::render_page_image(int width, int height, bool no_smooth_image) {
  return render_loaded_page(width, height, cv::COLOR_BGRA2BGR,
                            form_fields_drawing(width, height, page_image_flags(no_smooth_image)));
}

bool PDFManager::render_page_image(int width, int height, bool no_smooth_image,
                                   nimbel::common::ImageObject& image) {
  if (image.spilled) utils::VelCVUtils::clear_image_object_data(image);
  if (reader_state().page.get() != nullptr && raster_size_allowed(width, height)) {
    image.pixels.resize(static_cast<std::size_t>(width) * height * 3);
    cv::Mat pixels(height, width, CV_8UC3, image.pixels.data());
    if (render_loaded_page_into(width, height, cv::COLOR_BGRA2BGR,
                                form_fields_drawing(width, height, page_image_flags(no_smooth_image)), pixels)) {
      image.width = width;
      image.height = height;
      image.channels = 3;
      return true;
    }
  }
  utils::VelCVUtils::clear_image_object_data(image);
  return false;
}

cv::Mat PDFManager::render_page_bgra(int width, int height) {
  return render_loaded_page(width, height, kKeepBgra,
                            form_fields_drawing(width, height, engine::kFpdfRenderAnnot));
}

cv::Mat PDFManager::render_path_only_image() {
  const cv::Size size = path_only_size();
  return render_loaded_page(size.width, size.height, kKeepBgra, draw_path_only);
}

bool PDFManager::render_path_only_image(nimbel::common::ImageObject& image) {
  ReaderState& state = reader_state();
  const cv::Size size = path_only_size();
  if (image.spilled) utils::VelCVUtils::clear_image_object_data(image);
  if (state.page.get() != nullptr && raster_size_allowed(size.width, size.height)) {
    image.pixels.resize(static_cast<std::size_t>(size.area()) * 4);
    cv::Mat pixels(size, CV_8UC4, image.pixels.data());
    if (draw_loaded_page(state, pixels, draw_path_only)) {
      image.width = size.width;
      image.height = size.height;
      image.channels = 4;
      return true;
    }
  }
  utils::VelCVUtils::clear_image_object_data(image);
  return false;
}

cv::Mat PDFManager::render_paths_image(int width, int height) {
  return render_loaded_page(
      width, height, kKeepBgra,
      [&](const engine::PdfiumApi* api, ReaderState& state, engine::FPDF_BITMAP bitmap) {
        const ScopedPathsOnly paths_only(state.page.get());
        constexpr int kHardEdges = engine::kFpdfRenderAnnot | engine::kFpdfRenderNoSmoothText |
                                   engine::kFpdfRenderNoSmoothImage | engine::kFpdfRenderNoSmoothPath;
        api->FPDF_RenderPageBitmap(bitmap, state.page.get(), 0, 0, width, height, 0, kHardEdges);
      });
}

cv::Mat PDFManager::render_page_at_point_scale(engine::FPDF_PAGE page) {
  if (page == nullptr) return {};
  const engine::PdfiumApi* api = engine::pdfium_api();
  engine::EngineLock lock;
  const float page_width = api->FPDF_GetPageWidthF(page);
  const float page_height = api->FPDF_GetPageHeightF(page);
  if (!(page_width >= 1.0f && page_height >= 1.0f && page_width <= kMaxRasterSide &&
        page_height <= kMaxRasterSide)) {
    return {};
  }
  const auto width = static_cast<int>(page_width);
  const auto height = static_cast<int>(page_height);
  if (!raster_size_allowed(width, height)) return {};
  cv::Mat pixels(height, width, CV_8UC4, kOpaqueWhite);
  const engine::ScopedBitmap bitmap = bitmap_over(api, pixels);
  if (!bitmap) return {};
  api->FPDF_RenderPageBitmap(bitmap.get(), page, 0, 0, width, height, 0, engine::kFpdfRenderAnnot);
  return pixels;
}

PDFManager::RasterSize PDFManager::hd_raster_size() {
  const ReaderState& state = reader_state();
  const float scale = hd_raster_scale(state);
  if (scale == 0.0f) return {};
  // As render_at_scale sizes the raster.
  return {static_cast<int>(static_cast<float>(static_cast<int>(state.page_width)) * scale),
          static_cast<int>(static_cast<float>(static_cast<int>(state.page_height)) * scale)};
}

void PDFManager::render_page_image() {
  ReaderState& state = reader_state();
  const float scale = hd_raster_scale(state);
  if (scale == 0.0f) {
    state.page_hd_image->release();
    state.page_hd_jpeg.clear();
    return;
  }
  *state.page_hd_image = render_at_scale(scale, state.page_hd_jpeg);
}

const std::vector<unsigned char>& PDFManager::get_page_hd_image_jpeg() { return reader_state().page_hd_jpeg; }

cv::Mat& PDFManager::get_page_hd_image() {
  ReaderState& state = reader_state();
  if (state.page_hd_image->empty() && state.page != nullptr) render_page_image();
  return *state.page_hd_image;
}

cv::Mat PDFManager::get_page_hd_image(float scale, std::vector<unsigned char>& jpeg) {
  jpeg.clear();
  if (reader_state().page != nullptr) return render_at_scale(scale, jpeg);
  return get_page_hd_image(scale);
}

void PDFManager::release_render_scratch() { reader_state().render_scratch->release(); }

cv::Mat PDFManager::get_page_hd_image(float scale) {
  ReaderState& state = reader_state();
  if (state.page != nullptr) return render_at_scale(scale);
  const cv::Mat& cached = *state.page_hd_image;
  if (scale == 1.0f || scale <= 0.0f || cached.empty()) return cached;
  const double target_cols = cached.cols * static_cast<double>(scale);
  const double target_rows = cached.rows * static_cast<double>(scale);
  if (target_cols * target_rows > static_cast<double>(kMaxRasterPixels)) {
    log_format(kLogWarning, "Resize image skipped. reason=raster_too_large, scale={}", scale);
    return {};
  }
  cv::Mat resized;
  cv::resize(cached, resized, cv::Size(), scale, scale,
             scale > 1.0f ? cv::INTER_CUBIC : cv::INTER_AREA);
  return resized;
}

}  // namespace morvent::base
