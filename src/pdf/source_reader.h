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
// Closes the calling thread's source, if any.
void close_document();
// Page count of the calling thread's open source; 0 when none is open.
int page_count();
// Releases the calling thread's cache of source-object rasters and its spill files.
void clear_source_raster_cache();

}  // namespace morvent::common::source_reader
