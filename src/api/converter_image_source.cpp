// Pages read from pixels: an image input as one page, the analysis raster of a page, and the
// completion of a page that OCR reads.
#include <opencv2/imgproc.hpp>

#include "api/analysis_raster_size.h"
#include "api/converter.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "pdf/pdf_manager.h"
#include "utils/vel_cv_utils.h"

namespace morvent::common {
namespace {

using base::PDFManager;
using nimbel::common::Page;
using utils::VelCVUtils;

// Pixels per point at most: an image is never enlarged, a PDF page is read at 288 dpi.
constexpr double kImageDensity = 1.0;
// A 612 by 792 point page is therefore read at no more than 2448 by 3168 pixels.
constexpr double kPdfPageDensity = 4.0;

// The image input's picture at the analysis size, area-averaged when it shrinks.
cv::Mat resized_picture(const Page& page, const AnalysisRasterSize& size) {
  // This is a view on the page's own pixels. If it is empty or already has the wanted size it is
  // returned as it is, and the caller recognises that case by the data pointer.
  const cv::Mat picture = VelCVUtils::image_object_to_mat_view(page.page_image);
  if (picture.empty() || (picture.cols == size.width && picture.rows == size.height)) {
    return picture;
  }
  cv::Mat resized;
  cv::resize(picture, resized, {size.width, size.height}, 0, 0, cv::INTER_AREA);
  return resized;
}

}  // namespace

// Without OCR, AI layout or AI table no raster is needed, and the page keeps its picture and
// image_scale unchanged.
int Converter::prepare_page_analysis_image(Page& page) {
  if (!options.ocr && !options.ai_layout && !options.ai_table) return base::kSuccess;
  const std::optional<AnalysisRasterSize> size = analysis_raster_size(
      page.page_width, page.page_height, source_is_image ? kImageDensity : kPdfPageDensity);
  if (!size) return base::kEmptyImage;
  // Page units per pixel, the inverse of the density: 4 pixels per point give 0.25.
  page.image_scale = static_cast<float>(1.0 / size->pixels_per_point);
  // Rendering is given a size but no page, so a PDF page must still be the loaded one when this
  // runs.
  const cv::Mat raster = source_is_image
                             ? resized_picture(page, *size)
                             : PDFManager::render_page_image(size->width, size->height, false);
  if (raster.empty()) return base::kEmptyImage;
  // Equal pointers mean the raster still is the page's own picture. Storing it would write an
  // image into the object it is read from, so only a resized or rendered raster is stored.
  if (raster.data != VelCVUtils::image_object_to_mat_view(page.page_image).data) {
    VelCVUtils::mat_to_image_object(raster, page.page_image,
                                    {0, 0, page.page_width, page.page_height});
  }
  return base::kSuccess;
}

int Converter::parse_image_original_data(Page& page) {
  if (!page.page_image.has_data()) {
    log_format(kLogError, "input image is empty.");
    return base::kInvalidInput;
  }
  // Set here as well because the preparation step leaves the rectangle alone when it is skipped or
  // when the picture already fits.
  page.page_image.rect = {0, 0, page.page_width, page.page_height};
  return base::kSuccess;
}

int Converter::parse_image_input() {
  if (cancel_requested()) return base::kCancelled;
  source_is_image = true;
  PDFManager::load_document(input_path());
  Page page;
  page.number = 1;
  page.page_width = PDFManager::get_page_width();
  page.page_height = PDFManager::get_page_height();
  // Size and picture are taken while the document is open; the steps after the close work on the
  // page alone.
  VelCVUtils::mat_to_image_object(PDFManager::get_page_hd_image(), page.page_image, {});
  PDFManager::close_document();
  int result = prepare_page_analysis_image(page);
  if (result == base::kSuccess) result = parse_image_original_data(page);
  if (result != base::kSuccess) return result;
  const bool layered = options.image_layer && options.page_image_mode;
  // With OCR off the picture is added to the page's images for formats that keep an image layer,
  // provided images are extracted. With OCR on it is added only if both image_layer and
  // page_image_mode are set.
  if (keeps_image_layer(convert_type) && options.extract_images && (layered || !options.ocr)) {
    // A separate image object goes into the list, because page_image is still needed by the
    // operations below.
    nimbel::common::ImageObject copy;
    VelCVUtils::mat_to_image_object(VelCVUtils::image_object_to_mat_view(page.page_image), copy,
                                    page.page_image.rect);
    page.images.push_back(std::move(copy));
  }
  std::vector<nimbel::common::Object> objects;
  process_page_image_operations(page, objects, nullptr, nullptr);
  page_layout_objects.push_back(std::move(objects));
  document.pages.push_back(std::move(page));
  return base::kSuccess;
}

}  // namespace morvent::common
