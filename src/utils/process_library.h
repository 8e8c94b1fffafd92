#pragma once

#include <dlfcn.h>

// Shared libraries opened on first use rather than linked, kept for the life of the process.
namespace morvent::utils {

// The library of that shared-object name, or null when it cannot be opened; `what` names it in
// the logged reason ("<what> unavailable. library=…, reason=…").
void* open_process_library(const char* soname, const char* what);

// Logs that the library lacks a function `what` needs.
void log_missing_library_function(const char* soname, const char* what);

// Sets `function` to the library's symbol, or null when it has none.
template <typename Fn>
void resolve_library_function(void* library, const char* symbol, Fn& function) {
  function = reinterpret_cast<Fn>(dlsym(library, symbol));
}

}  // namespace morvent::utils
