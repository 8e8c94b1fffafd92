#pragma once

#include <string>

namespace morvent::common::source_reader {

// The calls the interface and the converter make on the calling thread's reader state.

// Starts the PDF engine once per process; later calls return at once.
void start_engine();
// Closes the calling thread's source, then stops the engine when it runs.
void stop_engine();
// Opens a PDF in the calling thread's reader state, closing its previous source; 0 or a result
// code.
int open_pdf(const std::string& path, const std::string& password);
// Opens an image file as a one-page source (one point per pixel); 0 or a result code.
int open_image(const std::string& path);
// Loads a page (0-based) of the open source as the current page; false when it cannot.
bool load_page(int index);
// Size of the current page in points (of an opened image: its pixel size).
float page_width();
float page_height();
// Closes the current page, if any.
void close_page();
// Closes the calling thread's source, if any.
void close_document();
// Page count of the calling thread's open source; 0 when none is open.
int page_count();

}  // namespace morvent::common::source_reader
