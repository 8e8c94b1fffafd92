// The DOCX converter's passes over the whole analysed document: page margins, span fonts,
// font-pair scales, list chains with their marker levels, OCR font sizes, the deferred line
// fitting, inline annotation symbols and flow spacers.
#include "analysis/geometry/line_advance.h"
#include "analysis/page/line_pitch_cap.h"
#include "analysis/page/punctuation_hanging.h"
#include "analysis/page/table_continuation.h"
#include "analysis/page/title_classification.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/page_numbers/running_margin_spacing.h"
#include "docx/annotation_symbols/inline_annotation_symbols.h"
#include "docx/docx_converter.h"
#include "docx/line_fitting/ocr_body_fontsize_by_height.h"
#include "docx/lists/docx_list_chains.h"
#include "docx/lists/docx_list_marker_levels.h"
#include "font/font_adjuster.h"
#include "font/ocr/ocr_visual_scale_fontsize.h"
#include "font/caches/thread_font_caches.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "pipeline/ocr_source_line_registries.h"

namespace morvent::conversion::docx {

using nimbel::common::Page;

// Resets the per-document measurements before the pages are analysed. The hanging punctuation
// decision is taken over all pages at once and stored, and the font-pair samples and scales are
// emptied so that nothing from an earlier analysis carries over into this one.
void Docx::begin_page_analysis_for_format() {
  hanging_punctuation_decision =
      utils::PunctuationHanging::source_line_end_punctuation_hanging_decision(document.pages);
  font_pair_width_samples.clear();
  font_pair_scales.clear();
  core::PageLayout::mark_running_margin_objects(document.pages);
  core::PageLayout::propagate_docx_footer_bands(document.pages);
}

// True because finish_page_lines is called from run_docx_document_passes, after the font-pair
// scales and shared OCR sizes of the whole document have been settled.
bool Docx::finishes_page_lines_in_document_passes() const { return true; }

// Outline levels are marked last and only after success, so a cancelled or failed run returns its
// code with the headings left unmarked.
int Docx::run_document_passes_for_format() {
  const int code = run_docx_document_passes();
  // Bookmarked headings that the outline names take its levels.
  if (code == base::kSuccess) utils::TitleClassification::mark_outline_levels(document.pages, outline_titles());
  return code;
}

// The order matters: each stage reads what the previous ones left in the pages. Fonts and sizes
// are settled first, lines are fitted next, and lists, spacers and tables that span pages come
// last. A cancel is noticed between pages, so it can leave some pages finished and others not; the
// caller must go by the returned code.
int Docx::run_docx_document_passes() {
  core::PageLayout::unify_docx_page_margins(document.pages);
  normalize_ocr_running_margin_text();
  if (!resolve_document_text_span_fonts(true)) return base::kInternalPrecondition;
  if (cancel_requested()) return base::kCancelled;
  for (Page& page : document.pages) utils::LinePitchCap::cap_page_font_sizes_to_line_pitch(page, font_manager.get());
  // Widths are collected from all pages before the scales are finalised, so one scale per font
  // pair can rest on the whole document and not on the page at hand.
  for (const Page& page : document.pages) collect_docx_font_pair_widths(page);
  finalize_docx_font_pair_scales();
  docx_list_marker_evidence.clear();
  // First of two calls: without grouping, and so without a marker callback. The grouping call
  // follows once the lines are finished.
  assign_docx_list_chain_ids(false);
  for (Page& page : document.pages) resolve_ocr_shared_fontsizes(page);
  // Works across pages, after the per-page sizes above and before finish_page_lines, which has to
  // fit lines with the final sizes.
  if (options.ocr) unify_docx_ocr_body_fontsize_by_height();
  for (Page& page : document.pages) {
    if (cancel_requested()) return base::kCancelled;
    finish_page_lines(page);
  }
  merge_catalogue_pages();
  // Grouping waits until the lines are fitted and the catalogue pages merged, so that the chains
  // are built on the merged page list. The marker evidence is emptied before the first call and
  // again after this one, which keeps it within a single run.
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

void Docx::normalize_ocr_running_margin_text() {
  conversion::common::normalize_ocr_running_margin_text(document.pages);
}

void Docx::resolve_ocr_shared_fontsizes(Page& page) {
  // Without a positive image scale the factor falls back to 1: a scale of 2.5 is passed on as 2.5,
  // while 0 or a negative value becomes 1.0.
  const float pixel_size = page.image_scale > 0.0f ? page.image_scale : 1.0f;
  const bool changed = font::unify_docx_ocr_visual_scale_fontsize(page, ocr_source_line_tables(), pixel_size,
                                                                  &utils::resolve_docx_box_line_advance);
  log_format(kLogDebug, "Shared OCR font sizes: page={} changed={}", page.number, changed);
}

void Docx::unify_docx_ocr_body_fontsize_by_height() {
  const bool changed = font::unify_docx_ocr_body_fontsize_by_height(document.pages, ocr_source_line_tables());
  log_format(kLogDebug, "OCR body font size by line height: changed={} pages={}", changed, document.pages.size());
}

// With group_chains false the callback stays an empty std::function. With true it leads back into
// this object, so it must not be kept beyond the call.
void Docx::assign_docx_list_chain_ids(bool group_chains) {
  core::DocxListChainCallback callback;
  if (group_chains) {
    callback = [this](const std::vector<nimbel::common::ListObject*>& lists, std::size_t level,
                      nimbel::common::ListLevelStyle& chain_level) {
      resolve_docx_list_marker_chain_level(lists, level, chain_level);
    };
  }
  core::assign_docx_list_chain_ids(document, group_chains, callback);
}

void Docx::resolve_docx_list_marker_chain_level(const std::vector<nimbel::common::ListObject*>& lists,
                                                std::size_t level_index, nimbel::common::ListLevelStyle& chain_level) {
  // Without a font manager there is nothing to measure markers with, and chain_level stays as the
  // caller passed it.
  if (font_manager == nullptr) return;
  core::resolve_docx_list_marker_chain_level(lists, level_index, chain_level, docx_list_marker_evidence,
                                             *font_manager);
}

void Docx::inline_docx_annotation_symbol_controls(Page& page, font::FontAdjuster& adjuster) {
  core::inline_docx_annotation_symbol_controls(page, adjuster);
}

}  // namespace morvent::conversion::docx
