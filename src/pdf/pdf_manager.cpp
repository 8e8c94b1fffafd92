/*
 * Opens a PDF or an image as the calling thread's source, loads its pages one at a time and hands
 * out what was read from them. The static methods share one thread-local ReaderState, so a source
 * opened on one thread is not seen by another. Opening starts with take_document, which drops the
 * page, moves the document out and resets the fonts and buffers. load_page then fills the state
 * under a single hold of the engine lock, and the size, count and box getters return the values
 * stored there. Fonts gather in the state's manager page by page until get_font_manager moves them
 * out.
 */
#include "pdf/pdf_manager.h"

#include "model/vel_logger.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/engine_objects.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/image_source_page.h"
#include "pdf/page_box.h"
#include "pdf/page_render_scratch.h"
#include "pdf/reader_state.h"
#include "pdf/source/pdf_page_object_index.h"
#include "pdf/text/text_char_entries.h"
#include "pdf/widget_appearance_repair.h"
#include "utils/image_codecs.h"
#include "utils/image_resolution.h"
#include "utils/vel_cv_utils.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <utility>

namespace morvent::base {
namespace {

using engine::pdfium_api;

}  // namespace

// Both objects exist for the whole life of the state, so the other methods dereference them
// without a null test.
ReaderState::ReaderState()
    : page_hd_image(std::make_unique<cv::Mat>()), render_scratch(std::make_unique<PageRenderScratch>()) {}

// The page has to close before the members are destroyed, because the document it belongs to is
// one of them.
ReaderState::~ReaderState() { drop_page(); }

void ReaderState::drop_page() {
  page_chars.forget();
  page_object_index.reset();
  // The lock is taken only when there is a handle to close, so resetting an empty state never
  // waits for other threads.
  if (text_page || page) {
    engine::EngineLock lock;
    // The text page was made from the page and therefore closes first.
    text_page.reset();
    page.reset();
  }
  annotation_count = 0;
  page_width = 0.0f;
  page_height = 0.0f;
  page_rect = {};
  page_hd_image->release();
  // Swapping with a temporary frees the buffer; clear() would keep its capacity.
  std::vector<unsigned char>().swap(page_hd_jpeg);
}

ReaderState& reader_state() {
  // Built on a thread's first call and destroyed when that thread ends, which also closes a page
  // still loaded.
  thread_local ReaderState state;
  return state;
}

namespace {

// The engine's reason for refusing a document, as a log word.
const char* open_failure_reason(unsigned long engine_error, const std::string& password) {
  switch (engine_error) {
    case engine::kFpdfErrFile: return "no_such_file_or_unreadable";
    case engine::kFpdfErrFormat: return "not_a_pdf_or_damaged";
    // The engine has one code for both cases; whether a password was given tells them apart.
    case engine::kFpdfErrPassword: return password.empty() ? "password_needed" : "wrong_password";
    case engine::kFpdfErrSecurity: return "unsupported_security_handler";
    default: return "unknown";
  }
}

}  // namespace

int PDFManager::load_document(const std::string& path, const std::string& password) {
  // The previous source closes here, whatever happens next: after a failed open, even with an
  // empty path, the thread has no document.
  take_document();
  if (path.empty()) {
    log_format(kLogWarning, "Open PDF skipped. reason=empty_path");
    return kReaderCannotOpen;
  }
  ReaderState& state = reader_state();
  {
    engine::EngineLock lock;
    const engine::PdfiumApi* api = pdfium_api();
    if (api != nullptr && engine_ready()) {
      state.document.reset(api->FPDF_LoadDocument(path.c_str(), password.c_str()));
    }
    if (!state.document) {
      // The error is read under the same hold as the open, before a call from another thread can
      // replace it.
      const unsigned long error = api != nullptr ? api->FPDF_GetLastError() : engine::kFpdfErrUnknown;
      log_format(kLogError, "Open PDF failed. path={}, reason={}", path, open_failure_reason(error, password));
      return kReaderCannotOpen;
    }
    // `api` cannot be null here, since a document is only ever obtained through it.
    state.total_page_count = api->FPDF_GetPageCount(state.document.get());
  }
  log_format(kLogDebug, "Open PDF succeeded. path={}, page_count={}", path,
             state.total_page_count);
  return kReaderSuccess;
}

namespace {

// An image source as 8-bit BGR; a GIF, which the codecs cannot read, as its first frame.
cv::Mat read_source_image(const std::string& path) {
  if (path.empty()) return {};
  cv::Mat image = utils::ImageCodecs::read(path, cv::IMREAD_COLOR);
  if (!image.empty()) return image;
  const cv::Mat frame = utils::VelCVUtils::load_image(path);
  // An empty matrix does not have this type either, so a file neither decoder can read ends as an
  // empty image and the caller reports the failure.
  if (frame.type() != CV_8UC4) return {};
  cv::cvtColor(frame, image, cv::COLOR_BGRA2BGR);
  return image;
}

}  // namespace

int PDFManager::load_document(const std::string& path) {
  take_document();
  log_format(kLogDebug, "Open image started. path={}", path);
  ReaderState& state = reader_state();
  *state.page_hd_image = read_source_image(path);
  state.page_hd_jpeg.clear();
  if (state.page_hd_image->empty()) {
    log_format(kLogError, "Open image failed. path={}", path);
    return kReaderCannotOpen;
  }
  // Set here because load_page does not run for an image: the page count stays 0, so it refuses
  // every index.
  state.current_page_index = 1;
  const ImageSourcePage size = image_source_page(
      state.page_hd_image->cols, state.page_hd_image->rows, utils::read_image_resolution(path));
  state.page_width = size.width;
  state.page_height = size.height;
  state.page_rect = {0.0f, 0.0f, state.page_width, state.page_height};
  return kReaderSuccess;
}

// Ownership passes to the caller, and the document closes when the returned handle is destroyed.
// The page is dropped first, as it must not outlive its document.
engine::ScopedPdfDocument PDFManager::take_document() {
  ReaderState& state = reader_state();
  state.drop_page();
  engine::ScopedPdfDocument taken = std::move(state.document);
  // Rises on every call, even with no document open, so a number remembered from an earlier source
  // no longer matches.
  ++state.document_generation;
  state.font_manager.clear();
  state.total_page_count = 0;
  state.page_hd_image->release();
  std::vector<unsigned char>().swap(state.page_hd_jpeg);
  state.render_scratch->release();
  std::vector<CharEntry>().swap(state.char_entry_storage);
  state.page_width = 0.0f;
  state.page_height = 0.0f;
  state.page_rect = {};
  return taken;
}

// The returned handle is a temporary, so the document closes at the end of this statement.
void PDFManager::close_document() { take_document(); }

// The state keeps ownership; the handle is valid until the document is taken, closed or replaced.
engine::FPDF_DOCUMENT PDFManager::get_document() { return reader_state().document.get(); }

engine::FPDF_PAGE PDFManager::load_page(int index, bool repair_widgets) {
  return load_page(index, repair_widgets, nullptr);
}

engine::FPDF_PAGE PDFManager::load_page(int index, bool repair_widgets,
                                        const PdfSourceFileFingerprint* index_fingerprint) {
  ReaderState& state = reader_state();
  // `index` is 0-based, while the log and current_page_index count from 1. With 12 pages, index 11
  // loads page 12 and index 12 is refused.
  if (index < 0 || index >= state.total_page_count || !state.document) {
    log_format(kLogWarning, "Load page skipped. requested_page={}, page_count={}", index + 1,
               state.total_page_count);
    return nullptr;
  }
  log_format(kLogDebug, "Load page started. page={}", index + 1);
  const engine::PdfiumApi* api = pdfium_api();
  engine::FPDF_PAGE page = nullptr;
  {
    engine::EngineLock lock;
    // The state is not touched until the load has succeeded, so after a failure the previous page
    // is still loaded.
    engine::ScopedPage loaded = engine::load_page(state.document.get(), index);
    if (!loaded) {
      log_format(kLogError, "Load page failed. page={}", index + 1);
      return nullptr;
    }
    // The raw handle is read before the move below empties `loaded`.
    page = loaded.get();
    state.page_chars.forget();
    state.page_object_index.reset();  // of the page loaded before, as its text page
    state.text_page.reset();  // of the page loaded before, if any, which closes next
    state.page = std::move(loaded);
    if (repair_widgets) repair_malformed_widget_appearances(state.document.get(), page, index + 1);
    engine::keep_page_object_list(page);  // the reader never adds or removes page objects
    state.page_height = api->FPDF_GetPageHeightF(page);
    state.page_width = api->FPDF_GetPageWidthF(page);
    state.text_page = engine::load_text_page(page);
    state.current_page_index = index + 1;
    // Quarter turns clockwise, held within 0 to 3: 1 means 90 degrees.
    state.rotation = api->FPDFPage_GetRotation(page) & 3;
    state.page_rect = visible_page_box(page);
    state.annotation_count = api->FPDFPage_GetAnnotCount(page);
    if (index_fingerprint != nullptr) {
      // Built after the text page and page number are set, because it takes both. Without a
      // fingerprint the index stays null.
      state.page_object_index = std::make_unique<PdfPageObjectIndex>(
          page, state.text_page.get(), static_cast<std::uint32_t>(state.current_page_index), *index_fingerprint);
    }
    // Font collection lets the lock go once it has read what it needs of the engine: one hold
    // for the whole page load, since every hold may queue behind other threads' holds.
    state.font_manager.load_page_font(page, state.text_page.get(), lock);
  }
  return page;
}

void PDFManager::close_page() {
  // An image source has no engine page, so this call leaves its raster and size in place.
  if (reader_state().page != nullptr) close_page(reader_state().page.get());
}

void PDFManager::close_page(void* page) {
  if (page == nullptr) return;
  ReaderState& state = reader_state();
  // The state's own page is left to drop_page; closing it here as well would close it twice.
  if (page != state.page.get()) {
    // A page this thread's state does not hold: close it, then reset the state all the same.
    engine::PageCloser{}(static_cast<engine::FPDF_PAGE>(page));
  }
  // Dropping the page keeps current_page_index, which the log record below still needs.
  state.drop_page();
  log_format(kLogDebug, "Close page completed. page={}", state.current_page_index);
}

engine::FPDF_PAGE PDFManager::get_page() { return reader_state().page.get(); }
engine::FPDF_TEXTPAGE PDFManager::get_text_page() { return reader_state().text_page.get(); }
int PDFManager::current_page_index() { return reader_state().current_page_index; }
int PDFManager::get_annotation_count() { return reader_state().annotation_count; }
int PDFManager::get_page_count() { return reader_state().total_page_count; }
float PDFManager::get_page_width() { return reader_state().page_width; }
float PDFManager::get_page_height() { return reader_state().page_height; }
PDFManager::PageRect PDFManager::get_page_rect() { return reader_state().page_rect; }

// Uses the page size with its origin at 0, whatever the offset of the page box. A box of 10, 20,
// 210, 320 on an unrotated page 200 by 300 gives 0, 0, 200, 300.
PDFManager::PageRect PDFManager::get_ocr_page_rect() {
  return {0.0f, 0.0f, reader_state().page_width, reader_state().page_height};
}

TextMatrix PDFManager::get_page_matrix() {
  const ReaderState& state = reader_state();
  if (state.page == nullptr) return {};
  const engine::FS_MATRIX m = rotated_page_matrix(state.rotation, state.page_rect);
  return {m.a, m.b, m.c, m.d, m.e, m.f};
}

PDFManager::PageRect PDFManager::get_transform_page_rect() {
  const ReaderState& state = reader_state();
  if (state.page == nullptr) return {0.0f, 0.0f, state.page_width, state.page_height};
  const auto [left, bottom, right, top] = state.page_rect;
  // For a box of 10, 20, 210, 320, a quarter turn gives 0, 0, 300, 200: the offset goes and the
  // sides change places.
  const CharRect mapped = CharRect{left, bottom, right, top}.transformed(get_page_matrix());
  return {static_cast<float>(mapped.left), static_cast<float>(mapped.bottom),
          static_cast<float>(mapped.right), static_cast<float>(mapped.top)};
}

// A new manager takes the place of the one moved out, so a second call returns no fonts.
// finalize_fonts has to run before this, or it works on the empty replacement.
font::FontManager PDFManager::get_font_manager() {
  return std::exchange(reader_state().font_manager, font::FontManager());
}

void PDFManager::finalize_fonts() { reader_state().font_manager.finalize_fonts(); }

}  // namespace morvent::base
