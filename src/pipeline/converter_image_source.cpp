// Pages read from pixels: an image input as one page, the analysis raster of a page, and the
// completion of a page that OCR reads.
#include <algorithm>
#include <iterator>
#include <unordered_map>

#include <opencv2/imgproc.hpp>

#include "ai/ocr_line_ink.h"
#include "ai/ocr_spans.h"
#include "ai/ordaxis_model.h"
#include "analysis/spans/ocr_line_normal_extents.h"
#include "analysis/spans/ocr_margin_split.h"
#include "analysis/spans/ocr_span_duplicates.h"
#include "pipeline/analysis_raster_size.h"
#include "pipeline/converter.h"
#include "pipeline/host_image_file.h"
#include "pipeline/ocr_source_line_registries.h"
#include "font/font_adjuster.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "pdf/pdf_manager.h"
#include "utils/ai_json_parser.h"
#include "utils/vel_cv_utils.h"

namespace morvent::common {
namespace {

using base::PDFManager;
using nimbel::common::ConvertType;
using nimbel::common::Page;
using nimbel::common::TextSpan;
using utils::OcrSpans;
using utils::VelCVUtils;

// Pixels per point at most of a PDF page's analysis raster (288 dpi); an image is read at its
// own density, never enlarged.
constexpr double kPdfPageDensity = 4.0;

// Pixels per point of the picture on its page, the lower of its two axes.
double picture_density(const Page& page) {
  const cv::Mat picture = VelCVUtils::image_object_to_mat_view(page.page_image);
  if (picture.empty() || !(page.page_width > 0.0f) || !(page.page_height > 0.0f)) return 0.0;
  return std::min(picture.cols / double(page.page_width), picture.rows / double(page.page_height));
}

bool has_text(const Page& page) { return !page.spans.empty() || !page.rotated_spans.empty(); }

// The image input's picture at the analysis size, area-averaged when it shrinks.
cv::Mat resized_picture(const Page& page, const AnalysisRasterSize& size) {
  const cv::Mat picture = VelCVUtils::image_object_to_mat_view(page.page_image);
  if (picture.empty() || (picture.cols == size.width && picture.rows == size.height)) {
    return picture;
  }
  cv::Mat resized;
  cv::resize(picture, resized, {size.width, size.height}, 0, 0, cv::INTER_AREA);
  return resized;
}

// The recognised spans go to the page's spans, those turned by any angle to its rotated spans.
void append_ocr_spans(Page& page, std::vector<TextSpan>& spans) {
  const auto turned = std::stable_partition(spans.begin(), spans.end(),
                                            [](const TextSpan& span) { return span.rotation == 0.0f; });
  page.rotated_spans.insert(page.rotated_spans.end(), std::make_move_iterator(turned),
                            std::make_move_iterator(spans.end()));
  spans.erase(turned, spans.end());
  page.spans.insert(page.spans.end(), std::make_move_iterator(spans.begin()),
                    std::make_move_iterator(spans.end()));
  page.spans.shrink_to_fit();
  page.rotated_spans.shrink_to_fit();
}

// The host service's spans for the raster written to the work directory; none when it fails.
std::vector<TextSpan> host_ocr_spans(const cv::Mat& raster, const std::string& work_dir,
                                     Converter::AIRunFunction run, Converter::AIResultFunction result) {
  std::vector<TextSpan> spans;
  const HostImageFile file(work_dir, "ocr_", raster);
  if (file.path().empty() || !run(file.path().c_str())) return spans;
  const char* json = result();
  if (json != nullptr && !utils::AIJsonParser::parse_ocr_result(json, spans)) {
    log_format(kLogWarning, "Host OCR result is not usable; the page has no OCR text.");
    spans.clear();
  }
  return spans;
}

// The geometry of each OCR source line of `spans` (raster pixels) into the registries, in page
// points: reading axis, normal extent, ink box and ink normal extent.
void record_ocr_line_geometry(const cv::Mat& raster, const std::vector<TextSpan>& spans,
                              const model::OrdaxisModel::OcrAxisMap& axes, float scale,
                              const OcrSourceLineRegistries& registries) {
  for (const auto& [key, axis] : axes) (*registries.axes)[key] = axis;
  for (const auto& [key, extent] : utils::OcrLineNormalExtents::collect_ocr_source_line_normal_extents(spans, axes)) {
    (*registries.normal_extents)[key] = extent * scale;
  }
  std::unordered_map<utils::OcrLineInk::LineKey, nimbel::common::Rect> ink;
  std::unordered_map<utils::OcrLineInk::LineKey, float> ink_normal_extents;
  utils::OcrLineInk::measure_ocr_line_ink_rects(raster, spans, axes, ink, ink_normal_extents);
  for (const auto& [key, r] : ink) {
    (*registries.ink_rects)[key] = {r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
  }
  for (const auto& [key, extent] : ink_normal_extents) (*registries.ink_normal_extents)[key] = extent * scale;
}

// The recognised spans in page points. The searchable PDF keeps the recogniser's line keys;
// every other format gets source-line ids and the geometry of its lines. Word output splits
// running margin lines at their page number and drops lines recognised twice.
void add_ocr_spans(Page& page, const cv::Mat& raster, std::vector<TextSpan>& spans,
                   model::OrdaxisModel::OcrAxisMap& axes, ConvertType type,
                   const OcrSourceLineRegistries& registries) {
  for (TextSpan& span : spans) font::FontAdjuster::normalize_ocr_span_horizontal_scale(span);
  const float scale = page.image_scale > 0.0f ? page.image_scale : 1.0f;
  if (type != ConvertType::kSearchablePdf) {
    OcrSpans::assign_ocr_source_line_ids(spans, std::uint64_t(page.number), axes);
    if (type == ConvertType::kDocx) {
      utils::OcrMarginSplit::split_running_margin_ocr_spans(raster, page.page_height / scale, axes, spans);
    }
    record_ocr_line_geometry(raster, spans, axes, scale, registries);
  }
  if (scale != 1.0f) OcrSpans::scale_ocr_spans(spans, scale);
  if (type == ConvertType::kDocx) utils::OcrSpanDuplicates::remove_colocated_duplicate_ocr_spans(spans);
  append_ocr_spans(page, spans);
}

}  // namespace

int Converter::prepare_page_analysis_image(Page& page) {
  if (!options.ocr && !options.ai_layout && !options.ai_table) return base::kSuccess;
  const std::optional<AnalysisRasterSize> size = analysis_raster_size(
      page.page_width, page.page_height, source_is_image ? picture_density(page) : kPdfPageDensity);
  if (!size) return base::kEmptyImage;
  page.image_scale = static_cast<float>(1.0 / size->pixels_per_point);
  const nimbel::common::Rect whole{0, 0, page.page_width, page.page_height};
  if (!source_is_image) {
    if (!PDFManager::render_page_image(size->width, size->height, false, page.page_image)) return base::kEmptyImage;
    if (whole.valid()) page.page_image.rect = whole;
    return preprocess_ocr_image(page);
  }
  const cv::Mat raster = resized_picture(page, *size);
  if (raster.empty()) return base::kEmptyImage;
  if (raster.data != VelCVUtils::image_object_to_mat_view(page.page_image).data) {
    VelCVUtils::mat_to_image_object(raster, page.page_image, whole);
  }
  return preprocess_ocr_image(page);
}

int Converter::parse_image_original_data(Page& page) {
  if (!page.page_image.has_data()) {
    log_format(kLogError, "input image is empty.");
    return base::kInvalidInput;
  }
  if (options.ocr) {
    const cv::Mat raster = VelCVUtils::image_object_to_mat_view(page.page_image);
    if (raster.empty()) return base::kEmptyImage;
    // The host's service, when both its functions are set, replaces the built-in recogniser.
    model::OrdaxisModel::OcrAxisMap axes;
    std::vector<TextSpan> spans;
    if (ai_ocr_run != nullptr && ai_ocr_result != nullptr) {
      spans = host_ocr_spans(raster, get_temporary_path(), ai_ocr_run, ai_ocr_result);
    } else {
      const bool searchable = convert_type == ConvertType::kSearchablePdf;
      model::OrdaxisModel::get_instance().ocr(ocr_handle(), raster, spans, searchable ? nullptr : &axes);
    }
    add_ocr_spans(page, raster, spans, axes, convert_type, fetch_ocr_source_line_registries(this));
    count_ocr_code_points(page.spans);
    count_ocr_code_points(page.rotated_spans);
    if (options.ocr_mode == 3 || (source_is_image && options.ocr_mode != 0)) page.is_ocr_page = true;
  }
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
  VelCVUtils::mat_to_image_object(PDFManager::get_page_hd_image(), page.page_image, {});
  if (page.page_image.width > 0) page.image_scale = page.page_width / float(page.page_image.width);
  PDFManager::close_document();
  int result = prepare_page_analysis_image(page);
  if (result == base::kSuccess) result = parse_image_original_data(page);
  if (result != base::kSuccess) return result;
  // The picture is the page's content unless its text is: without OCR, or when OCR reads
  // nothing, the document holds the picture at its size; formats that lay the text over an
  // image layer keep it under the text.
  const bool layered =
      keeps_image_layer(convert_type) && options.image_layer && options.page_image_mode;
  if (options.extract_images && (layered || !has_text(page))) {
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
