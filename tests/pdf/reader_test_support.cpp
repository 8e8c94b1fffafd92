/*
 * Helpers shared by the reader tests: a child-process run with debug logging, a blank page raster
 * and a count of active objects.
 */
#include "pdf/reader_test_support.h"

#include "model/log_test_support.h"
#include "model/page.h"
#include "model/vel_logger.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/images/pdf_image.h"

#include <mutex>

namespace morvent::base::testing {

void run_logged_then_exit(const std::function<void()>& body) {
  morvent::testing::run_then_exit([&body] {
    set_log_level(kLogDebug);
    PDFManager::init();
    body();
    // The child ends without the exit-time removal of spill files: release the ones it made.
    PDFImage::clear_source_raster_cache();
    PDFManager::release();
  });
}

void give_white_letter_raster(nimbel::common::Page& page) {
  page.image_scale = 1.0f;
  page.page_image.width = 612;
  page.page_image.height = 792;
  page.page_image.channels = 3;
  // 612 x 792 pixels of three bytes make 1454112 bytes, which must agree with the width, height
  // and channels set above.
  page.page_image.pixels.assign(612u * 792u * 3u, 255);
}

int active_object_count(engine::FPDF_PAGE page) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  std::lock_guard lock(engine::engine_mutex());
  int active_count = 0;
  for (int i = 0; i < api->FPDFPage_CountObjects(page); ++i) {
    // Starts at 0, so a query that fails without writing the flag counts the object as inactive.
    engine::FPDF_BOOL active = 0;
    api->FPDFPageObj_GetIsActive(api->FPDFPage_GetObject(page, i), &active);
    active_count += active ? 1 : 0;
  }
  return active_count;
}

}  // namespace morvent::base::testing
