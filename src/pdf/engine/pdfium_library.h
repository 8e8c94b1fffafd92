#pragma once

#include "pdf/engine/pdfium_api.h"

#include <mutex>
#include <string>

namespace morvent::base::engine {

// The engine library, loaded once per process from the folder that holds our own code.
// Returns null when it cannot be loaded or lacks a function (the reason is logged).
const PdfiumApi* pdfium_api();

// A symbol of the loaded engine library itself (null when absent or not loaded).
void* find_engine_symbol(const char* name);

// The folder of the module (shared library or executable) that contains this code.
std::string own_module_folder();

// Serialises every engine call: the engine is not thread-safe. Recursive so that a reader
// helper may call another while holding it.
std::recursive_mutex& engine_mutex();

}  // namespace morvent::base::engine
