// The first pipeline step for a PDF input: open the source, select the pages, extract each of
// them in order, then take over the document's fonts and close or hand over the source.
#include <utility>

#include "analysis/utils/page_ranges.h"
#include "pipeline/converter.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "pdf/engine/engine_failures.h"
#include "pdf/pdf_font.h"
#include "pdf/pdf_manager.h"
#include "pdf/source_guard.h"
#include "pdf/source/pdf_source_file_fingerprint.h"

namespace morvent::common {
namespace {

using base::PDFManager;

// The input's fingerprint when two reads around the open agree; the invalid one otherwise.
base::PdfSourceFileFingerprint fingerprint_around_open(const std::string& path,
                                                       const std::string& password) {
  const base::PdfSourceFileFingerprint before = base::make_pdf_source_file_fingerprint(path);
  PDFManager::load_document(path, password);
  const base::PdfSourceFileFingerprint after = base::make_pdf_source_file_fingerprint(path);
  if (before == after) return after;
  log_format(kLogDebug,
             "Source object fingerprint unavailable. reason=file-changed-during-open path={}",
             path);
  return {};
}

}  // namespace

int Converter::select_source_pages(int page_count) {
  if (page_count < 1) {
    // A source that did not open has its record, with the reason, from the reader already.
    if (PDFManager::get_document() != nullptr) log_format(kLogError, "Open PDF produced no pages. path={}", input_path());
    return base::kNoPage;
  }
  selected_pages = utils::PageRanges::parse_page_ranges(options.page_ranges, page_count);
  if (selected_pages.empty()) {
    log_format(kLogError, "No PDF pages selected for conversion. path={}", input_path());
    return base::kNoPage;
  }
  return base::kSuccess;
}

int Converter::parse_pdf_original_data(base::engine::ScopedPdfDocument* keep) {
  if (cancel_requested()) return base::kCancelled;
  const base::engine::EngineExhaustionWatch engine_watch;
  base::PdfSourceFileFingerprint fingerprint;
  if (needs_pdf_source_object_index()) {
    fingerprint = fingerprint_around_open(input_path(), password());
  } else {
    PDFManager::load_document(input_path(), password());
  }
  base::SourceGuard source;
  std::vector<nimbel::common::Outline> outline = PDFManager::get_outlines();
  outline_titles_ = utils::TitleClassification::outline_titles(outline);
  set_outlines(std::move(outline));
  const int page_count = PDFManager::get_page_count();
  if (const int selected = select_source_pages(page_count); selected != base::kSuccess) return selected;
  log_format(kLogInfo, "PDF document opened for conversion. path={}, page_count={}, selected_pages={}",
             input_path(), page_count, selected_pages.size());
  document.pages.reserve(selected_pages.size());
  page_layout_objects.reserve(selected_pages.size());
  for (const int index : selected_pages) {
    const int result = extract_pdf_page(index, fingerprint, keep != nullptr);
    if (result != base::kSuccess) return result;
  }
  if (document.pages.empty() && engine_watch.exhausted()) {
    log_format(kLogError, "No page converted: the PDF engine ran out of memory. path={}",
               input_path());
    return base::kOutOfMemory;
  }
  PDFManager::finalize_fonts();
  font_manager = std::make_unique<font::FontManager>(PDFManager::get_font_manager());
  // Faces and font names first; DOCX OCR text waits for the OCR document font plan.
  if (convert_type != nimbel::common::ConvertType::kDocx || !options.ocr) resolve_document_text_span_fonts(false);
  if (keep != nullptr) source.hand_over(*keep);
  return base::kSuccess;
}

}  // namespace morvent::common
