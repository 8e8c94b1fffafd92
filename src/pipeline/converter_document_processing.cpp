#include <algorithm>
#include <exception>
#include <new>
#include <vector>

#include "analysis/layout/pdf_layout.h"
#include "analysis/page/bookmark_targets.h"
#include "analysis/page/catalogue_page_merge.h"
#include "analysis/page/line_pitch_cap.h"
#include "analysis/page/plain_page_fallback.h"
#include "analysis/page/punctuation_hanging.h"
#include "analysis/page/table_continuation.h"
#include "analysis/page_layout/page_layout.h"
#include "font/font_adjuster.h"
#include "font/thread_font_caches.h"
#include "pipeline/converter.h"
#include "pipeline/ocr_source_line_registries.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"

namespace morvent::common {

using nimbel::common::ConvertType;
using nimbel::common::Page;

void Converter::collect_bookmarks(nimbel::common::Document& document) {
  if (document.page_points.empty()) return;
  for (Page& page : document.pages) {
    const auto entry = document.page_points.find(page.number - 1);
    if (entry == document.page_points.end()) continue;
    page.bookmark_points.insert(page.bookmark_points.end(), entry->second.begin(), entry->second.end());
    utils::BookmarkTargets::bind_bookmarks_for_objects(page);
  }
}

int Converter::process_pages() {
  const bool docx = convert_type == ConvertType::kDocx;
  if (docx) {
    hanging_punctuation_decision =
        utils::PunctuationHanging::source_line_end_punctuation_hanging_decision(document.pages);
  }
  if (options.ocr) resolve_ocr_document_font_plan();
  collect_bookmarks(document);
  if (docx) {
    font_pair_width_samples.clear();
    font_pair_scales.clear();
    core::PageLayout::mark_running_margin_objects(document.pages);
    core::PageLayout::propagate_docx_footer_bands(document.pages);
  }
  int position = 0;
  for (Page& page : document.pages) {
    ++position;
    int code = base::kSuccess;
    try {
      code = process_page(page, position, docx);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& error) {
      log_format(kLogError, "Page analysis failed; the page keeps its text as plain paragraphs. page={} error={}",
                 page.number, error.what());
      utils::PlainPageFallback::keep_text_as_paragraphs(page);
    }
    if (code != base::kSuccess) return code;
  }
  if (docx) return run_docx_document_passes();
  // A spreadsheet holds a table that runs over pages on one sheet.
  if (convert_type == ConvertType::kXlsx) utils::TableContinuation::join_tables_across_pages(document.pages);
  return base::kSuccess;
}

int Converter::run_docx_document_passes() {
  core::PageLayout::unify_docx_page_margins(document.pages);
  normalize_ocr_running_margin_text();
  if (!resolve_document_text_span_fonts(true)) return base::kInternalPrecondition;
  if (cancel_requested()) return base::kCancelled;
  for (Page& page : document.pages) utils::LinePitchCap::cap_page_font_sizes_to_line_pitch(page, font_manager.get());
  for (const Page& page : document.pages) collect_docx_font_pair_widths(page);
  finalize_docx_font_pair_scales();
  docx_list_marker_evidence.clear();
  assign_docx_list_chain_ids(false);
  for (Page& page : document.pages) resolve_ocr_shared_fontsizes(page);
  if (options.ocr) unify_docx_ocr_body_fontsize_by_height();
  for (Page& page : document.pages) {
    if (cancel_requested()) return base::kCancelled;
    finish_page_lines(page);
  }
  merge_catalogue_pages();
  assign_docx_list_chain_ids(true);
  docx_list_marker_evidence.clear();
  const std::shared_ptr<utils::OcrInkRects> ink_rects = get_ocr_source_line_ink_rects(this);
  font::FontAdjuster adjuster;
  for (Page& page : document.pages) {
    if (cancel_requested()) return base::kCancelled;
    inline_docx_annotation_symbol_controls(page, adjuster);
    core::PageLayout::materialize_docx_flow_spacers(page, *ink_rects);
  }
  // After the flow spacers, so that what follows a table's second part keeps its distance.
  utils::TableContinuation::join_tables_across_pages(document.pages);
  // Every page is fitted: the run measurements and loaded faces go before the writer builds its
  // model next to the pages.
  font::release_thread_font_caches();
  return base::kSuccess;
}

void Converter::merge_catalogue_pages() {
  const std::vector<std::size_t> removed = utils::CataloguePageMerge::merge_catalogue_pages(document.pages);
  if (removed.empty()) return;
  log_format(kLogDebug, "Catalogue merge removed {} page(s); first ordinal={}", removed.size(), removed.front());
  for (auto position = removed.rbegin(); position != removed.rend(); ++position) {
    if (*position < page_layout_objects.size()) {
      page_layout_objects.erase(page_layout_objects.begin() + static_cast<std::ptrdiff_t>(*position));
    }
  }
  remove_merged_pages_for_format(removed);
  std::size_t position = 0;
  std::erase_if(document.pages, [&](const Page&) {
    const bool gone = std::binary_search(removed.begin(), removed.end(), position);
    ++position;
    return gone;
  });
}

}  // namespace morvent::common
