// The first pipeline step's source handling. Page content (rasters, text, paths, OCR and the
// page image operations) is not extracted yet: each selected page enters the document with
// its number and size only.
#include <algorithm>
#include <cstring>

#include "api/converter.h"
#include "api/page_selection.h"
#include "api/source_reader.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"

namespace morvent::common {
namespace {

// Closes the calling thread's source on every return.
struct SourceCloser {
  ~SourceCloser() { source_reader::close_document(); }
};

}  // namespace

int Converter::parse_pdf_original_data() {
  if (cancel_requested()) return base::kCancelled;
  // Opened before the closer below is declared, so each later return, including the early ones,
  // closes the document again.
  source_reader::open_pdf(input_path(), password());
  const SourceCloser closer;
  // The outcome of the open is judged by this count: anything below 1 ends the step with kNoPage.
  const int page_count = source_reader::page_count();
  if (page_count < 1) {
    log_format(kLogError, "Open PDF produced no pages. path={}", input_path());
    return base::kNoPage;
  }
  // The selection holds zero-based indexes. Index 0 is loaded as 0 but is numbered and logged as
  // page 1.
  selected_pages = select_pages(options.page_ranges, page_count);
  if (selected_pages.empty()) {
    log_format(kLogError, "No PDF pages selected for conversion. path={}", input_path());
    return base::kNoPage;
  }
  log_format(kLogInfo, "PDF document opened for conversion. path={}, page_count={}, selected_pages={}",
             input_path(), page_count, selected_pages.size());
  // Both lists grow by one entry per page, so the layout objects at a position belong to the page
  // at that position.
  document.pages.reserve(selected_pages.size());
  page_layout_objects.reserve(selected_pages.size());
  const int total = static_cast<int>(selected_pages.size());
  for (const int index : selected_pages) {
    if (cancel_requested()) return base::kCancelled;
    if (!source_reader::load_page(index)) {
      log_format(kLogError, "Load page failed during conversion. page={}", index + 1);
      return base::kNoPage;
    }
    nimbel::common::Page page;
    page.number = index + 1;
    // The size is read from the page that load_page made current, so this has to come before
    // close_page.
    page.page_width = source_reader::page_width();
    page.page_height = source_reader::page_height();
    if (std::max(page.page_width, page.page_height) <= 0.0f) {
      log_format(kLogError, "Invalid page size during conversion. page={} w={} h={}", index + 1,
                 page.page_width, page.page_height);
      return base::kNoPage;
    }
    source_reader::close_page();
    // Checked again before the page is stored: a cancelled run keeps the pages finished so far and
    // adds nothing for this one.
    if (cancel_requested()) return base::kCancelled;
    document.pages.push_back(std::move(page));
    page_layout_objects.emplace_back();
    const int done = static_cast<int>(document.pages.size());
    // The last page is not reported from here. With three pages the callback receives (1, 3) and
    // (2, 3), but no (3, 3).
    if (progress_callback != nullptr && done < total) progress_callback(done, total);
  }
  return base::kSuccess;
}

// An image becomes a document of exactly one page, numbered 1, with one empty layout list to match
// it. Page selection and progress reports play no part.
int Converter::parse_image_input() {
  if (cancel_requested()) return base::kCancelled;
  source_is_image = true;
  const int opened = source_reader::open_image(input_path());
  const SourceCloser closer;
  // Tested only after the closer exists, so a failed open passes through close_document as well,
  // and its code is returned unchanged.
  if (opened != base::kSuccess) return opened;
  nimbel::common::Page page;
  page.number = 1;
  page.page_width = source_reader::page_width();
  page.page_height = source_reader::page_height();
  page.image_scale = 1.0f;
  page_layout_objects.emplace_back();
  document.pages.push_back(std::move(page));
  return base::kSuccess;
}

}  // namespace morvent::common
