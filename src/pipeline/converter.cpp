/*
 * Holds the state and default behaviour that one conversion shares across its steps. The
 * constructor corrects the options for the output format, then chooses the output path and
 * prepares OCR, so later steps here read `options` and not the caller's copy. Parsing branches on
 * whether the input is an image, and format classes can override the empty hooks. Cancellation and
 * completion are separate flags: report_conversion_complete must run for a finished conversion,
 * because the destructor otherwise removes an output that is empty or was cancelled.
 */
#include "pipeline/converter.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <stdexcept>
#include <utility>

#include "ai/ordaxis_model.h"
#include "analysis/page_layout/header_footer_occlusion.h"
#include "analysis/utils/ocr_language.h"
#include "analysis/utils/page_ranges.h"
#include "font/font_fallback.h"
#include "font/caches/thread_font_caches.h"
#include "pipeline/converter_ocr_state.h"
#include "model/vel_logger.h"
#include "pdf/pdf_font.h"
#include "pdf/source_reader.h"
#include "morvent/error_code.h"

namespace morvent::common {

using nimbel::common::ConvertType;

namespace {

// The installed sans-serif face for the main OCR language; empty when there is none.
std::string resolve_ocr_fallback_font(base::OCRLanguage language) {
  constexpr float kFullCoverage = 1.0f;
  constexpr std::uint32_t kExaminedCodepoints = 16;
  constexpr std::int32_t kSansSerif = 2;
  fontfallback::FontQuery query;
  query.min_coverage_ratio = kFullCoverage;
  query.max_codepoints = kExaminedCodepoints;
  query.languages = {utils::OcrLanguage::ocr_language_to_ff_language(language)};
  query.skip_font_data = true;
  query.generic_family = kSansSerif;
  const std::optional<fontfallback::FontResult> result = fontfallback::ResolveFontFallback(query);
  return result ? result->path : std::string();
}

// The pages the options select from the calling thread's open source; empty while none is open.
std::vector<int> pages_of_open_source(const base::ConvertOptions& options) {
  return utils::PageRanges::parse_page_ranges(options.page_ranges, source_reader::page_count());
}

}  // namespace

std::mutex Converter::mutex_;

Converter::Converter(const std::string& input, const std::string& password,
                     const std::string& output, ConvertType type,
                     const base::InternalConvertOptions& caller_options)
    : convert_type(type),
      options(caller_options),
      file_manager(input),
      ocr_state_(std::make_unique<ConverterOcrState>()) {
  document.name_a = input;
  document.name_b = password;
  // Comes before the path choice, which is handed the corrected options, for example with
  // page_image_mode already off for a spreadsheet.
  apply_format_corrections(type);
  output_path = file_manager.set_output_directory(options, convert_type, output,
                                                  pages_of_open_source(options));
  ocr_garbled_text = options.ocr && (options.ocr_mode == 0 || options.ocr_mode == 2);
  if (options.ocr) set_up_ocr();
}

// Without a completion report, an empty or cancelled output is removed first. The cache releases
// act on the calling thread, so destroy the converter on the thread that ran it. The model handle
// may still be null when no step asked for OCR.
Converter::~Converter() {
  if (!conversion_complete_) discard_unwritten_output();
  source_reader::clear_source_raster_cache();
  font::release_thread_font_caches();
  utils::HeaderFooterOcclusion::release_thread_picture_cache();
  model::OrdaxisModel::get_instance().release_ocr_model(&ocr_model);
}

void Converter::apply_format_corrections(ConvertType type) {
  const bool keeps_image_layer =
      (type == ConvertType::kSearchablePdf || type == ConvertType::kOfd) &&
      options.page_image_mode;
  // OFD without page_image_mode loses the flag here but gets it back in its case below, so just a
  // searchable PDF in page image mode can keep the caller's choice.
  if (!keeps_image_layer) options.image_layer = false;
  switch (type) {
    case ConvertType::kXlsx:
      options.page_image_mode = false;
      if (options.sheet_mode == 0 && options.sheet_visual_layout) {
        options.sheet_visual_layout = false;
      }
      break;
    case ConvertType::kHtml:
    case ConvertType::kImage:
    case ConvertType::kRtf:
      // Writing the terminator first empties the name in place, so the caller's font is dropped
      // for these formats.
      options.font_name[0] = '\0';
      break;
    case ConvertType::kMarkdown:
    case ConvertType::kText:
    case ConvertType::kJson:
      options.font_name[0] = '\0';
      options.page_image_mode = false;
      break;
    case ConvertType::kSearchablePdf:
      options.ai_layout = false;
      options.ai_table = false;
      break;
    case ConvertType::kOfd:
      options.image_layer = true;
      options.extract_images = true;
      options.page_image_mode = true;
      break;
    default:
      break;
  }
}

void Converter::set_up_ocr() {
  const int count = options.ocr_language_count;
  // Checked before the copy below, where the count sets how far options.ocr_languages is read. A
  // negative count is refused, not treated as none.
  if (count < 0 || count > base::kMaxOCRLanguages) {
    throw std::length_error("OCR language count out of range");
  }
  std::vector<base::OCRLanguage> languages;
  if (count != 0) {
    languages.assign(options.ocr_languages, options.ocr_languages + count);
    ocr_languages_given = true;
  } else {
    // No language given means English, written back into the options so that ocr_languages[0] is
    // usable later, as in ocr_fallback_font_path. ocr_languages_given stays false, which keeps
    // this default apart from a caller who chose English.
    languages.push_back(base::kOCRLanguageEnglish);
    options.ocr_language_count = 1;
    options.ocr_languages[0] = base::kOCRLanguageEnglish;
  }
  ocr_model_languages_ = std::move(languages);
}

std::string Converter::ocr_fallback_font_path() const {
  if (!options.ocr) return {};
  return resolve_ocr_fallback_font(options.ocr_languages[0]);
}

void* Converter::ocr_handle() const {
  // Runs one time even when several threads ask at once; the others wait for the result. A
  // creation that leaves the handle null is not tried again, while one that throws lets the next
  // call retry.
  std::call_once(ocr_model_once_, [this] {
    // Without a model the OCR steps find no text; that is not an error.
    if (options.ocr && ocr_model == nullptr) {
      model::OrdaxisModel::get_instance().create_ocr_model(&ocr_model, ocr_model_languages_);
    }
  });
  return ocr_model;
}

int Converter::parse_document_original_data() {
  if (!utils::FileManager::is_image(input_path())) return parse_pdf_original_data();
  return parse_image_input();
}

int Converter::prepare_document_for_save() { return base::kSuccess; }

void Converter::set_outlines(std::vector<nimbel::common::Outline>&&) {}

void Converter::drop_buried_source_paths_for_format(int, std::uint32_t) {}

bool Converter::needs_pdf_source_object_index() const { return false; }

bool Converter::resolve_document_text_span_fonts(bool) { return true; }

void Converter::recover_docx_ocr_layout_gaps(nimbel::common::Page&, const std::vector<nimbel::common::Object>&) {}

void Converter::capture_page_source_objects_for_format(
    const nimbel::common::Page&, int, std::unique_ptr<base::PdfSourcePageObjects>&&) {}

void Converter::capture_page_paths_for_format(
    nimbel::common::Page&, int, const std::vector<base::PathSourceConsumptionEvent>*,
    std::unique_ptr<base::PathSourceLineageLedger>&&) {}

void Converter::remove_merged_pages_for_format(const std::vector<std::size_t>&) {}

int Converter::try_handle_page_paths_for_format(nimbel::common::Page&, int,
                                                const std::vector<nimbel::common::Object>&) {
  return 0;
}

int Converter::try_handle_path_group_for_format(nimbel::common::Page&,
                                                const nimbel::common::PathGroup&, int, int,
                                                const std::vector<nimbel::common::Object>&) {
  return 0;
}

void Converter::apply_page_layout_scale_for_format(int, float) {}

void Converter::set_progress(ProgressFunction progress) { progress_callback = progress; }

void Converter::set_cancel(CancelFunction cancel) { cancel_callback = cancel; }

void Converter::set_ai_ocr_callback(AIRunFunction run, AIResultFunction result) {
  ai_ocr_run = run;
  ai_ocr_result = result;
}

void Converter::set_ai_layout_callback(AIRunFunction run, AIResultFunction result) {
  ai_layout_run = run;
  ai_layout_result = result;
}

void Converter::set_ai_table_callback(AIRunFunction run, AIResultFunction result) {
  ai_table_run = run;
  ai_table_result = result;
}

int Converter::cancel() {
  running = false;
  cancelled = true;
  return base::kCancelled;
}

// A cancel is sticky: once the flag is set the callback is not asked again, so a host that answers
// true a single time still stops the later steps. Without a callback, it takes a call to cancel()
// to stop the conversion.
bool Converter::cancel_requested() {
  if (cancelled) return true;
  if (cancel_callback == nullptr || !cancel_callback()) return false;
  cancel();
  return true;
}

std::function<bool()> Converter::cancel_question() {
  // The closure holds `this`, so it must not outlive the converter.
  return [this] { return cancel_requested(); };
}

void Converter::report_conversion_complete() {
  // Set before the early return, so a run without a progress callback still keeps its output from
  // the destructor's clean-up.
  conversion_complete_ = true;
  if (progress_callback == nullptr || !running || cancelled || selected_pages.empty()) return;
  const int total = static_cast<int>(selected_pages.size());
  progress_callback(total, total);
}

int Converter::get_page_count() const {
  if (utils::FileManager::is_image(input_path())) return 1;
  // The source is open just for the count, so callers must open it again to read pages.
  source_reader::open_pdf(input_path(), password());
  const int count = source_reader::page_count();
  source_reader::close_document();
  return count;
}

bool Converter::have_table() {
  // Starts from zero so that repeated calls do not add up. Two tables on one page and one on
  // another give 3 and true.
  table_count = 0;
  for (const nimbel::common::Page& page : document.pages) {
    for (const nimbel::common::Section& section : page.sections) {
      for (const nimbel::common::Column& column : section.columns) {
        table_count += static_cast<std::int32_t>(
            std::count_if(column.objects.begin(), column.objects.end(),
                          [](const nimbel::common::PageObject& object) {
                            return object.get_table() != nullptr;
                          }));
      }
    }
  }
  return table_count > 0;
}

void Converter::discard_unwritten_output() const noexcept {
  // The destructor calls this, and an exception leaving it would end the program; building the
  // path can throw even though the file calls report through `error`.
  try {
    std::error_code error;
    const std::filesystem::path output = output_path;
    // Directories and paths that do not exist are left alone.
    if (!std::filesystem::is_regular_file(output, error)) return;
    // A cancelled output goes whatever its size; otherwise a 4 KB file stays and a 0-byte one is
    // removed. The check of `error` keeps a failed size query from counting as empty.
    if (cancelled || (std::filesystem::file_size(output, error) == 0 && !error)) std::filesystem::remove(output, error);
  } catch (...) {
  }
}

void Converter::remove_temp_directory() const { file_manager.remove_temp_directory(); }

std::string Converter::get_temporary_path() const { return file_manager.get_temp_directory(); }

std::string Converter::get_temporary_image_path() const {
  return file_manager.get_image_directory();
}

std::string Converter::get_unique_output_name(const std::string& name) const {
  return utils::FileManager::get_unique_directoryname(name, file_manager.get_file_name());
}

void Converter::set_output_path(const std::string& output) {
  file_manager.set_output_directory(options, convert_type, output, pages_of_open_source(options));
}

utils::AnalysisOptions Converter::analysis_options() const {
  // A snapshot by value: later changes to `options` do not reach it, so ask again after changing
  // them.
  utils::AnalysisOptions analysis;
  analysis.ai_table = options.ai_table;
  analysis.ocr = options.ocr;
  analysis.extract_images = options.extract_images;
  analysis.page_image_mode = options.page_image_mode;
  analysis.image_layer = options.image_layer;
  analysis.formula = options.formula;
  analysis.sheet_visual_layout = options.sheet_visual_layout;
  analysis.sheet_csv = options.sheet_csv;
  analysis.sheet_mode = options.sheet_mode;
  return analysis;
}

}  // namespace morvent::common
