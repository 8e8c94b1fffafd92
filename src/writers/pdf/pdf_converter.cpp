/*
 * Turns an analysed document into a searchable PDF by preparing the output's pages first and
 * laying invisible text over them afterwards. parse_document_original_data keeps what the writer
 * needs later, either the open source PDF or the input picture, and save_document then takes one
 * of two paths: picture_pages or source_pages. Both fill a list of text runs that must stay index
 * for index with the output's pages, because the generator pairs them by position. Either path
 * reports failure by returning a document around a default-constructed handle, which save_document
 * catches with valid().
 */
#include "writers/pdf/pdf_converter.h"

#include <filesystem>
#include <fstream>
#include <numeric>

#include <opencv2/imgproc.hpp>

#include "model/string_utils.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "pdf/engine/engine_handles.h"
#include "pdf/writing/output_pdf_document.h"
#include "utils/vel_cv_utils.h"
#include "writers/pdf/mrv_pdf_generator.h"
#include "writers/pending_outputs.h"

namespace morvent::conversion::pdf {
namespace {

using base::OutputPdfDocument;
using nimbel::common::ImageObject;
using nimbel::common::Page;
using utils::VelCVUtils;

// Source files at most this large are embedded byte for byte when they are JPEG pictures.
constexpr std::uintmax_t kMaxEmbeddedJpegBytes = std::uintmax_t{1} << 30;

// The pages' 0-based source indices, in output order.
std::vector<int> source_indices(const std::vector<Page>& pages) {
  std::vector<int> indices;
  indices.reserve(pages.size());
  for (const Page& page : pages) indices.push_back(page.number - 1);
  return indices;
}

// The bytes of a JPEG input that the page shows as it is; empty for any other input.
std::vector<std::uint8_t> jpeg_input_bytes(const std::string& path, const base::ConvertOptions& options) {
  const std::string extension = utils::FileManager::lower_extension(path);
  // With OCR on, straightening or dewarping can make the analysed page differ from the file, so
  // its text would not lie over the original bytes. With OCR off neither option counts.
  const bool turned = options.ocr && (options.ocr_auto_orientation || options.ocr_dewarp);
  if ((extension != ".jpg" && extension != ".jpeg") || turned) return {};
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(utils::StringUtils::u8str_to_path(path), error);
  if (error || size == 0 || size > kMaxEmbeddedJpegBytes) return {};
  std::ifstream in(utils::StringUtils::u8str_to_path(path), std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A file that cannot be opened or is shorter than the measured size fails here too, so a partly
  // filled buffer is never returned.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return {};
  return bytes;
}

// The page's image that covers all of it: the rendered page kept as the image layer.
const ImageObject* full_page_image(Page& page) {
  const ImageObject* found = nullptr;
  const auto look = [&](nimbel::common::PageObject& object) {
    const ImageObject* image = object.get_image();
    // The first match wins, and each edge may miss the page's edge by half a unit: on a page 595
    // wide, a right edge at 594.6 counts as covering and one at 594.4 does not. The returned
    // pointer refers into the page, so it holds only while the page's objects stay in place.
    if (found == nullptr && image != nullptr && image->rect.left <= 0.5f && image->rect.top <= 0.5f &&
        image->rect.right >= page.page_width - 0.5f && image->rect.bottom >= page.page_height - 0.5f &&
        image->has_data()) {
      found = image;
    }
  };
  for (auto& section : page.sections) {
    for (auto& column : section.columns) std::for_each(column.objects.begin(), column.objects.end(), look);
    std::for_each(section.flow_objects.begin(), section.flow_objects.end(), look);
  }
  for (auto& fat : page.fat_objects) std::for_each(fat.members.begin(), fat.members.end(), look);
  std::for_each(page.objects.begin(), page.objects.end(), look);
  return found;
}

// Pixels the output's picture pages take: gray or BGR.
cv::Mat picture_pixels(const ImageObject& image) {
  const cv::Mat view = VelCVUtils::image_object_to_mat_view(image);
  // Only four-channel pictures are converted; the alpha channel is dropped, not blended. Other
  // pictures pass through unchanged.
  if (view.channels() != 4) return view;
  cv::Mat bgr;
  cv::cvtColor(view, bgr, cv::COLOR_BGRA2BGR);
  return bgr;
}

}  // namespace

Pdf::Pdf(const std::string& input, const std::string& password, const std::string& output,
    const base::InternalConvertOptions& options)
    : Converter(input, password, output, nimbel::common::ConvertType::kSearchablePdf, options),
      source_(std::make_unique<base::engine::ScopedPdfDocument>()) {}

// Defined here because the header only forward-declares the engine type, and unique_ptr needs the
// complete type to delete it.
Pdf::~Pdf() = default;

int Pdf::parse_document_original_data() {
  if (!utils::FileManager::is_image(input_path())) return parse_pdf_original_data(source_.get());
  const int result = Converter::parse_document_original_data();
  // The pages are checked before front() is called, since a successful parse may still give none.
  if (result == base::kSuccess && !document.pages.empty()) {
    input_picture_ = VelCVUtils::get_page_image_object(document.pages.front());
  }
  return result;
}

bool Pdf::append_page_picture(OutputPdfDocument& output, Page& page) {
  if (source_is_image) {
    const std::vector<std::uint8_t> jpeg = jpeg_input_bytes(input_path(), options);
    // The original bytes are tried first, which avoids a second lossy encoding. If there are none
    // or the document refuses them, the decoded pixels are used instead.
    if (!jpeg.empty() && output.append_jpeg_page(page.page_width, page.page_height, jpeg)) return true;
    return output.append_picture_page(page.page_width, page.page_height, picture_pixels(input_picture_));
  }
  // The rendered page, a photograph of it, goes in as JPEG at a fraction of a lossless size.
  const ImageObject* image = full_page_image(page);
  std::vector<unsigned char> jpeg;
  return image != nullptr && VelCVUtils::encode_image_by_object(*image, ".jpg", jpeg) &&
         output.append_jpeg_page(page.page_width, page.page_height, jpeg);
}

OutputPdfDocument Pdf::picture_pages(std::vector<std::vector<TextLayerRun>>& layers) {
  OutputPdfDocument output = OutputPdfDocument::create_new();
  for (Page& page : document.pages) {
    if (!output.valid() || !append_page_picture(output, page)) {
      log_format(kLogError, "Searchable PDF page picture cannot be made. page={}", page.number);
      return OutputPdfDocument(base::engine::ScopedPdfDocument());
    }
    // Runs are added only once the page's picture is in, so layers[i] belongs to output page i.
    layers.push_back(PageTextLayer::page_runs(page));
  }
  return output;
}

OutputPdfDocument Pdf::source_pages(std::vector<std::vector<TextLayerRun>>& layers) {
  const std::vector<int> indices = source_indices(document.pages);
  // The count must be taken before source_ is moved from below. For a source of three pages this
  // gives {0, 1, 2}; pages numbered 1, 2, 3 match it, while page 2 alone gives {1} and is
  // imported.
  std::vector<int> every_page(static_cast<std::size_t>(OutputPdfDocument::count_pages(*source_)));
  std::iota(every_page.begin(), every_page.end(), 0);
  // The whole source in its order is written as it is, keeping what lies outside its pages
  // (outline, forms, metadata); a selection is imported into a new document.
  const bool whole_source = indices == every_page;
  // Moving the source out leaves source_ spent, so the whole-source path can run only once per
  // extraction.
  OutputPdfDocument output = whole_source ? OutputPdfDocument(std::move(*source_)) : OutputPdfDocument::create_new();
  if (!whole_source && !output.import_pages(*source_, indices)) {
    return OutputPdfDocument(base::engine::ScopedPdfDocument());
  }
  for (std::size_t i = 0; i < document.pages.size(); ++i) {
    Page& page = document.pages[i];
    // A page that already carries invisible text gets no second layer, which would make searches
    // and copies find its words twice. It still gets an empty entry, so that later pages keep
    // their index.
    const bool needs_layer = page.is_ocr_page && !output.has_invisible_text(static_cast<int>(i));
    layers.push_back(needs_layer ? PageTextLayer::page_runs(page) : std::vector<TextLayerRun>{});
  }
  return output;
}

int Pdf::save_document() {
  if (!running) return base::kCancelled;
  // Declared before the output document so that it is destroyed after it: on an early return the
  // document is released first and the file removed next. The cancel check comes earlier still, so
  // a cancelled run touches nothing at the output path.
  PendingOutputs pending;
  pending.add_file(output_path);
  std::vector<std::vector<TextLayerRun>> layers;
  const bool pictures = source_is_image || (options.image_layer && options.page_image_mode);
  OutputPdfDocument output = pictures ? picture_pages(layers) : source_pages(layers);
  // The page count must match exactly, or text would land on the wrong pages.
  if (!output.valid() || output.page_count() != static_cast<int>(document.pages.size())) {
    log_format(kLogError, "Searchable PDF pages cannot be made. path={}", output_path);
    return base::kOutputWriteFailed;
  }
  nimbel::generator::pdf::MRVPDFGenerator generator;
  generator.write_text_layers(output, layers);
  if (!output.save(output_path)) return base::kOutputWriteFailed;
  // Reached only after a successful save; every return before it lets the destructor remove the
  // file.
  pending.keep();
  return base::kSuccess;
}

}  // namespace morvent::conversion::pdf
