/*
 * Forwards each reader call to the static functions of PDFManager and keeps no state itself, so
 * callers depend on this small interface alone.
 */
#include "api/source_reader.h"

#include "pdf/pdf_manager.h"

namespace morvent::common::source_reader {

using base::PDFManager;

void start_engine() { PDFManager::init(); }

void stop_engine() { PDFManager::release(); }

int open_pdf(const std::string& path, const std::string& password) {
  return PDFManager::load_document(path, password);
}

int open_image(const std::string& path) { return PDFManager::load_document(path); }

// Only whether a page came back is reported; the pointer itself is not passed on.
bool load_page(int index) { return PDFManager::load_page(index) != nullptr; }

float page_width() { return PDFManager::get_page_width(); }

float page_height() { return PDFManager::get_page_height(); }

void close_page() { PDFManager::close_page(); }

void close_document() { PDFManager::close_document(); }

int page_count() { return PDFManager::get_page_count(); }

}  // namespace morvent::common::source_reader
