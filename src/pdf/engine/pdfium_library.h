#pragma once

#include "pdf/engine/pdfium_api.h"

#include <mutex>
#include <string>

namespace morvent::base::engine {

// The engine library, loaded once per process from the folder that holds our own code.
// Returns null when it cannot be loaded or lacks a function (the reason is logged).
// Every function of the table is the gateway's entry for the engine function of its name: an
// exception out of the engine stops there, is logged with the function's name (see
// engine_failures.h) and the call returns its failure value: a null handle, zero or false.
const PdfiumApi* pdfium_api();

// The engine's own functions that the gateway calls; null when not loaded. Only for a test
// that scripts an engine function: replace and restore one pointer under the engine mutex.
PdfiumApi* engine_functions_behind_gateway();

// A symbol of the loaded engine library itself (null when absent or not loaded).
void* find_engine_symbol(const char* name);

// Serialises every engine call: the engine is not thread-safe. Recursive so that a reader
// helper may call another while holding it.
std::recursive_mutex& engine_mutex();

}  // namespace morvent::base::engine
