/*
 * Renders the selected pages of a PDF to image files, all within parse_document_original_data.
 * That checks the input and the scale and takes the lock; export_selected_pages then opens the
 * source, settles the output path and runs export_page for one page after another. Each image path
 * is registered in written_ before the image is made. save_document keeps the files, while the
 * destructor discards them if that step was never reached.
 */
#include "writers/pdf/image_converter.h"

#include <cmath>

#include <opencv2/imgproc.hpp>

#include "analysis/utils/file_naming.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "pdf/page_image_export.h"
#include "pdf/pdf_manager.h"
#include "pdf/source_guard.h"
#include "utils/vel_cv_utils.h"

namespace morvent::conversion::image {
namespace {

using base::PDFManager;

// The exported image as it is stored: colour without the rendering's alpha channel, which is
// opaque everywhere (gray and black-and-white images have one channel already).
cv::Mat stored_pixels(const cv::Mat& exported) {
  // Images without four channels are handed back sharing the pixels of `exported`, not copied.
  if (exported.channels() != 4) return exported;
  cv::Mat bgr;
  cv::cvtColor(exported, bgr, cv::COLOR_BGRA2BGR);
  return bgr;
}

}  // namespace

Image::Image(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kImage, options) {}

Image::~Image() {
  // The work folder may lie in the output folder: it goes first, so that an output folder this
  // conversion made is empty and goes too when the images are discarded.
  remove_temp_directory();
  written_.discard();
}

int Image::save_document() {
  written_.keep();
  return base::kSuccess;
}

int Image::process_pages() { return base::kSuccess; }

int Image::parse_document_original_data() {
  if (utils::FileManager::is_image(input_path())) {
    log_format(kLogError, "Page images need a PDF source. path={}", input_path());
    return base::kInvalidInput;
  }
  // Written as a negated test so that NaN, which fails `> 0`, is refused along with zero, negative
  // and infinite scales.
  if (!(options.image_scale > 0.0f && std::isfinite(options.image_scale))) {
    log_format(kLogError, "Page images need a positive scale. scale={}", options.image_scale);
    return base::kInvalidInput;
  }
  // Held until the last page is done: PDFManager works through static calls on one current
  // document and page, so two exports at once would mix up their sources.
  const std::lock_guard lock(mutex_);
  return export_selected_pages();
}

int Image::export_selected_pages() {
  if (cancel_requested()) return base::kCancelled;
  PDFManager::load_document(input_path(), password());
  const base::SourceGuard source;
  const int page_count = PDFManager::get_page_count();
  if (const int selected = select_source_pages(page_count); selected != base::kSuccess) return selected;
  // Asked before the output path is set up, so that it tells the state before this conversion; a
  // folder that was already there is not registered for removal.
  const bool folder_existed = utils::FileManager::is_directory(output_path);
  output_path = file_manager.set_output_directory(options, convert_type, output_path, selected_pages);
  const bool one_file = selected_pages.size() == 1;
  if (!one_file && !folder_existed) written_.add_folder(output_path);
  const std::string suffix = utils::FileNaming::get_image_suffix_str(static_cast<base::ImageType>(options.image_type));
  const int total = static_cast<int>(selected_pages.size());
  for (int done = 0; done < total; ++done) {
    if (cancel_requested()) return base::kCancelled;
    const std::string path = one_file ? output_path : file_manager.get_page_output_path(suffix);
    // Registered before the export, so that a file left half-written by a failure is removed too.
    written_.add_file(path);
    if (const int result = export_page(selected_pages[done], path); result != base::kSuccess) return result;
    // The last page is not reported here: three pages give (1, 3) and (2, 3).
    if (progress_callback != nullptr && done + 1 < total) progress_callback(done + 1, total);
  }
  return base::kSuccess;
}

int Image::export_page(int index, const std::string& path) {
  base::engine::FPDF_PAGE page = PDFManager::load_page(index, true);
  if (page == nullptr) {
    log_format(kLogError, "Load page failed during conversion. page={}", index + 1);
    return base::kNoPage;
  }
  const float width = PDFManager::get_page_width();
  const float height = PDFManager::get_page_height();
  // A copy, so that a scale lowered for one very large page does not carry over to the next, which
  // starts again from the requested one.
  base::ConvertOptions page_options = options;
  page_options.image_scale = utils::PageImageExport::bounded_export_scale(width, height, options.image_scale);
  if (page_options.image_scale != options.image_scale) {
    log_format(kLogWarning, "Page image scale lowered to stay within the raster bound. page={} scale={}",
               index + 1, page_options.image_scale);
  }
  const cv::Mat exported = utils::PageImageExport::export_pages_as_image(page, page_options);
  // Closed before the result is looked at, so that neither failure below leaves the page open.
  PDFManager::close_page();
  if (exported.empty()) {
    log_format(kLogError, "Page image cannot be made. page={} w={} h={}", index + 1, width, height);
    return base::kNoPage;
  }
  if (!utils::VelCVUtils::save_image_by_mat(stored_pixels(exported), path)) {
    log_format(kLogError, "Save page image failed. page={} path={}", index + 1, path);
    return base::kOutputWriteFailed;
  }
  return base::kSuccess;
}

}  // namespace morvent::conversion::image
