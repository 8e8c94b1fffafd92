#include "pdf/reader_test_support.h"

#include "model/log_test_support.h"
#include "model/vel_logger.h"
#include "pdf/images/pdf_image.h"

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

}  // namespace morvent::base::testing
