/*
 * Forwards the reader calls to static functions of PDFManager, and the raster cache call to
 * PDFImage, holding no state here; load_document's result code reaches the caller unchanged.
 */
#include "pdf/source_reader.h"

#include "pdf/images/pdf_image.h"
#include "pdf/pdf_manager.h"

namespace morvent::common::source_reader {

using base::PDFManager;

void start_engine() { PDFManager::init(); }

void stop_engine() { PDFManager::release(); }

int open_pdf(const std::string& path, const std::string& password) {
  return PDFManager::load_document(path, password);
}

void close_document() { PDFManager::close_document(); }

int page_count() { return PDFManager::get_page_count(); }

void clear_source_raster_cache() { base::PDFImage::clear_source_raster_cache(); }

}  // namespace morvent::common::source_reader
