/*
 * Opens shared libraries at run time and logs the reason when one, or a function in it, is
 * unavailable.
 */
#include "utils/process_library.h"

#include "model/vel_logger.h"

namespace morvent::utils {

void* open_process_library(const char* soname, const char* what) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // dlerror clears its message once read, so it is called a single time and the result kept.
    const char* reason = dlerror();
    log_format(kLogError, "{} unavailable. library={}, reason={}", what, soname,
               reason != nullptr ? reason : "unknown");
  }
  return library;
}

void log_missing_library_function(const char* soname, const char* what) {
  log_format(kLogError, "{} unavailable. library={}, reason=missing_function", what, soname);
}

}  // namespace morvent::utils
