#include <algorithm>
#include <exception>
#include <new>
#include <vector>

#include "analysis/layout/pdf_layout.h"
#include "analysis/page/bookmark_targets.h"
#include "analysis/page/catalogue_page_merge.h"
#include "analysis/page/plain_page_fallback.h"
#include "analysis/page/table_continuation.h"
#include "analysis/page/title_classification.h"
#include "analysis/page_layout/page_layout.h"
#include "pipeline/converter.h"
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
  if (options.ocr) resolve_ocr_document_font_plan();
  collect_bookmarks(document);
  begin_page_analysis_for_format();
  const bool deferred = finishes_page_lines_in_document_passes();
  int position = 0;
  for (Page& page : document.pages) {
    ++position;
    int code = base::kSuccess;
    try {
      code = process_page(page, position, deferred);
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& error) {
      log_format(kLogError, "Page analysis failed; the page keeps its text as plain paragraphs. page={} error={}",
                 page.number, error.what());
      utils::PlainPageFallback::keep_text_as_paragraphs(page);
    }
    if (code != base::kSuccess) return code;
  }
  return run_document_passes_for_format();
}

bool Converter::writes_running_text() const {
  return convert_type == ConvertType::kMarkdown || convert_type == ConvertType::kText || writes_titles();
}

bool Converter::writes_titles() const {
  return convert_type == ConvertType::kMarkdown || convert_type == ConvertType::kHtml ||
         convert_type == ConvertType::kJson;
}

void Converter::begin_page_analysis_for_format() {
  if (writes_running_text()) core::PageLayout::mark_running_margin_objects(document.pages);
}

bool Converter::finishes_page_lines_in_document_passes() const { return false; }

int Converter::run_document_passes_for_format() {
  // A spreadsheet holds a table that runs over pages on one sheet.
  if (convert_type == ConvertType::kXlsx) utils::TableContinuation::join_tables_across_pages(document.pages);
  if (writes_titles()) utils::TitleClassification::classify_document_titles(document.pages, outline_titles_);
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
