// One selected PDF page through the extraction loop: load, rasters, OCR or native content,
// source capture, format hooks, retention of the page raster and progress.
#include <algorithm>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include <opencv2/core.hpp>

#include "analysis/layout/display_formulas.h"
#include "analysis/layout/formula_raster.h"
#include "pipeline/converter.h"
#include "pipeline/page_capture.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "pdf/engine/engine_failures.h"
#include "pdf/pdf_manager.h"
#include "utils/vel_cv_utils.h"

namespace morvent::common {
namespace {

using base::PDFManager;
using nimbel::common::ConvertType;
using nimbel::common::Page;

// Longer side in pixels of an image-layer render.
constexpr float kImageLayerSide = 2048.0f;

// The page as it entered the loop: its number and size, no content.
Page empty_page(int number, float width, float height) {
  Page page;
  page.number = number;
  page.page_width = width;
  page.page_height = height;
  return page;
}

// A spill factor that sends a raster of any size to disk.
constexpr uint64_t kSpillAnyRaster = uint64_t{1} << 25;

// The render appended to the page's images as a full-page picture. Pages are kept until the
// document is saved: the picture waits on disk, not in memory, as the JPEG the render went
// through when there is one (`jpeg`), else as PNG.
void append_page_picture(Page& page, const cv::Mat& raster, const std::vector<unsigned char>& jpeg) {
  nimbel::common::ImageObject picture;
  const nimbel::common::Rect rect{0, 0, page.page_width, page.page_height};
  if (utils::VelCVUtils::spill_raster_as_jpeg(raster, jpeg, picture)) {
    if (rect.valid()) picture.rect = rect;
  } else if (utils::VelCVUtils::mat_to_image_object(raster, picture, rect)) {
    utils::VelCVUtils::spill_image_object_data(picture, kSpillAnyRaster);
  } else {
    return;
  }
  page.images.push_back(std::move(picture));
}

// A page the engine ran out of memory on: logged and left out, the rest of the document
// converts.
int skip_exhausted_page(int index) {
  PDFManager::close_page();
  log_format(kLogError, "Page skipped: the PDF engine ran out of memory on it. page={}",
             index + 1);
  return base::kSuccess;
}

// `result`, unless the engine ran out of memory on the page: then the page is skipped.
int unless_engine_exhausted(const base::engine::EngineExhaustionWatch& watch, int index,
                            int result) {
  return watch.exhausted() ? skip_exhausted_page(index) : result;
}

// The engine ran out of memory on a page it had extracted, while drawing what the page's
// analysis reads: the page would be analysed without it, so the conversion ends with 7.
int fail_page_analysis_for_memory(int index) {
  PDFManager::close_page();
  log_format(kLogError, "Page analysis failed: the PDF engine ran out of memory. page={}", index + 1);
  return base::kOutOfMemory;
}

// OCR with the page turned upright or dewarped first.
bool ocr_preprocessing_requested(const base::ConvertOptions& options) {
  return options.ocr && (options.ocr_auto_orientation || options.ocr_dewarp);
}

}  // namespace

bool Converter::keeps_image_layer(ConvertType type) {
  return type == ConvertType::kSearchablePdf || type == ConvertType::kOfd;
}

bool Converter::takes_ocr_route() const {
  if (!options.ocr || options.ocr_mode == 0) return false;
  return options.ocr_mode == 3 || PDFManager::is_image_page();
}

int Converter::render_page_rasters(Page& page, bool ocr_route) {
  const bool ocr_preprocessing = ocr_preprocessing_requested(options);
  const bool analysis = ocr_route || ocr_garbled_text || options.ai_layout || options.ai_table;
  const float longer = std::max(page.page_width, page.page_height);
  page.image_scale = longer / PDFManager::kHdRasterLongSide;
  // The reader's raster is rendered only when it is read: OCR and the AI models read the
  // analysis raster that replaces it, and most formats drop it once the page is extracted.
  if (!analysis && retains_page_image()) {
    utils::VelCVUtils::mat_to_image_object(PDFManager::get_page_hd_image(), page.page_image, {});
  }
  if (const int result = analysis ? prepare_page_analysis_image(page) : base::kSuccess;
      result != base::kSuccess) {
    return result;
  }
  if (keeps_image_layer(convert_type) && options.image_layer && options.page_image_mode &&
      options.extract_images && !ocr_preprocessing) {
    std::vector<unsigned char> jpeg;
    const cv::Mat raster = PDFManager::get_page_hd_image(kImageLayerSide / longer, jpeg);
    append_page_picture(page, raster, jpeg);
  }
  return base::kSuccess;
}

bool Converter::retains_page_image() const {
  const bool searchable_image_layer =
      convert_type == ConvertType::kSearchablePdf && options.image_layer;
  // A JSON result stores page images only in its archive; without one no raster is read.
  return (convert_type == ConvertType::kJson && options.extract_images) ||
         (keeps_image_layer(convert_type) && options.ocr && !searchable_image_layer);
}

int Converter::extract_page_content(Page& page, PageCapture& capture, bool ocr_route) {
  try {
    if (ocr_route) {
      page.is_ocr_page = true;
      const int result = parse_image_original_data(page);
      if (result != base::kSuccess) return result;
      if (!page.spans.empty() || !page.rotated_spans.empty()) {
        keep_drawn_content_beside_ocr_text(page, capture);
        return base::kSuccess;
      }
      // A page without a text layer that OCR reads nothing from (a photograph, a drawing):
      // converted from what it holds, as without OCR.
      log_format(kLogInfo, "No text recognised; the page is read from its content. page={}",
                 page.number);
      page.is_ocr_page = false;
    }
    extract_native_page(page, capture);
    return base::kSuccess;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    // Damaged content: the page stays in the document, empty, at its size.
    log_format(kLogError, "Page extraction failed; the page is kept empty. page={} reason={}",
               page.number, error.what());
    nimbel::common::ImageObject raster = std::move(page.page_image);
    const float scale = page.image_scale;
    page = empty_page(page.number, page.page_width, page.page_height);
    page.page_image = std::move(raster);
    page.image_scale = scale;
    if (capture.ledger != nullptr) {
      capture.ledger = std::make_unique<base::PathSourceLineageLedger>();
    }
    return base::kSuccess;
  }
}

void Converter::render_line_path_raster(Page& page) {
  nimbel::common::ImageObject raster;
  raster.pixels = std::move(line_path_storage_);
  if (PDFManager::render_path_only_image(raster)) {
    page.second_image.pixels = std::move(raster.pixels);
    page.second_image.width = raster.width;
    page.second_image.height = raster.height;
    page.second_image.channels = raster.channels;
  }
}

void Converter::render_owed_formula_raster(Page& page) {
  if (!formula_raster_owed_) return;
  formula_raster_owed_ = false;
  utils::VelCVUtils::mat_to_image_object(PDFManager::get_page_hd_image(), page.page_image,
                                         {0, 0, page.page_width, page.page_height});
}

cv::Mat Converter::formula_raster(const Page& page, const std::vector<nimbel::common::Rect>& crops) const {
  if (!formula_raster_owed_) return utils::VelCVUtils::image_object_to_mat_view(page.page_image);
  // With the formula option every formula is cut from the page's image later, which takes the
  // reader's raster whole.
  if (options.formula) return PDFManager::get_page_hd_image();
  // The crops need the reader's raster (drawn, then through a JPEG) only inside them.
  const PDFManager::RasterSize size = PDFManager::hd_raster_size();
  if (size.width < 1 || size.height < 1) return {};
  cv::Mat raster = PDFManager::render_page_image(size.width, size.height, false);
  if (raster.empty() || !core::jpeg_round_trip_within(raster, crops)) return {};
  return raster;
}

void Converter::release_line_path_raster(Page& page) {
  // Storage of an ordinary page size is kept for the next page: drawing over memory the
  // process already holds is far cheaper than asking the system for fresh pages every time.
  constexpr std::size_t kMaxKeptLinePathBytes = std::size_t{1} << 25;
  if (!page.second_image.spilled && page.second_image.pixels.capacity() <= kMaxKeptLinePathBytes) {
    line_path_storage_ = std::move(page.second_image.pixels);
  }
  utils::VelCVUtils::clear_image_object_data(page.second_image);
}

int Converter::extract_pdf_page(int index, const base::PdfSourceFileFingerprint& fingerprint,
                                bool kept) {
  if (cancel_requested()) return base::kCancelled;
  const base::engine::EngineExhaustionWatch engine_watch;
  const bool capture_sources = needs_pdf_source_object_index();
  if (PDFManager::load_page(index, !kept, capture_sources ? &fingerprint : nullptr) == nullptr) {
    if (engine_watch.exhausted()) return skip_exhausted_page(index);
    log_format(kLogError, "Load page failed during conversion. page={}", index + 1);
    return base::kNoPage;
  }
  Page page = empty_page(index + 1, PDFManager::get_page_width(), PDFManager::get_page_height());
  if (std::max(page.page_width, page.page_height) <= 0.0f) {
    log_format(kLogError, "Invalid page size during conversion. page={} w={} h={}", index + 1,
               page.page_width, page.page_height);
    return base::kNoPage;
  }
  const bool ocr_route = takes_ocr_route();
  if (const int result = render_page_rasters(page, ocr_route); result != base::kSuccess) {
    return unless_engine_exhausted(engine_watch, index, result);
  }
  // No later page draws into the storage kept for the next page's rasters: it goes before the
  // page's recognition and analysis.
  if (index == selected_pages.back()) PDFManager::release_render_scratch();
  PageCapture capture;
  const int page_index = static_cast<int>(document.pages.size());
  if (capture_sources) {
    capture.index = PDFManager::create_page_object_index(fingerprint);
    capture.ledger = std::make_unique<base::PathSourceLineageLedger>();
  }
  if (const int result = extract_page_content(page, capture, ocr_route);
      result != base::kSuccess || engine_watch.exhausted()) {
    return unless_engine_exhausted(engine_watch, index, result);
  }
  // Display formulas of a Word page are pictured from the page raster (page image operations),
  // which is drawn only once a formula is found.
  formula_raster_owed_ = convert_type == ConvertType::kDocx && !page.page_image.has_data() &&
                         core::has_math_glyphs(page.spans);
  page.page_image.rect = {0, 0, page.page_width, page.page_height};
  if (keeps_image_layer(convert_type) && options.image_layer && options.page_image_mode &&
      options.extract_images && ocr_preprocessing_requested(options)) {
    append_page_picture(page, utils::VelCVUtils::image_object_to_mat_view(page.page_image), {});
  }
  if (options.page_image_mode) page.is_image_backed = true;
  if (capture_sources) {
    std::unique_ptr<base::PdfSourcePageObjects> source_objects;
    if (capture.index != nullptr) {
      source_objects = std::make_unique<base::PdfSourcePageObjects>(capture.index->take_source_objects());
      capture.index.reset();
    }
    capture_page_source_objects_for_format(page, page_index, std::move(source_objects));
  }
  if (convert_type != ConvertType::kSearchablePdf) render_line_path_raster(page);
  if (engine_watch.exhausted()) return fail_page_analysis_for_memory(index);
  const std::vector<unsigned char> raster_jpeg = retains_page_image() ? PDFManager::get_page_hd_image_jpeg()
                                                                      : std::vector<unsigned char>{};
  // A page that still owes its formula raster stays loaded through the image operations.
  if (!formula_raster_owed_) PDFManager::close_page();
  std::vector<nimbel::common::Object> objects;
  process_page_image_operations(page, objects, capture_sources ? &capture.events : nullptr,
                                capture.ledger.get());
  formula_raster_owed_ = false;
  PDFManager::close_page();
  if (engine_watch.exhausted()) return fail_page_analysis_for_memory(index);
  release_line_path_raster(page);
  page_layout_objects.push_back(std::move(objects));
  capture_page_paths_for_format(page, page_index, &capture.events, std::move(capture.ledger));
  if (cancelled || cancel_requested()) return base::kCancelled;
  if (retains_page_image()) {
    // Every page's raster is kept until the document is analysed and saved: it waits on disk,
    // as the JPEG it was rendered through while it is still that render.
    const bool rendered = utils::VelCVUtils::jpeg_decodes_to(raster_jpeg, page.page_image);
    if (!rendered || !utils::VelCVUtils::spill_image_object_as_jpeg(page.page_image, raster_jpeg)) {
      utils::VelCVUtils::spill_image_object_data(page.page_image, kSpillAnyRaster);
    }
  } else {
    utils::VelCVUtils::clear_image_object_data(page.page_image);
  }
  document.pages.push_back(std::move(page));
  const int done = static_cast<int>(document.pages.size());
  const int total = static_cast<int>(selected_pages.size());
  if (progress_callback != nullptr && done < total) progress_callback(done, total);
  return base::kSuccess;
}

}  // namespace morvent::common
