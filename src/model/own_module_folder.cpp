#include "model/own_module_folder.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

namespace morvent::utils {

std::string own_module_folder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&own_module_folder), &info) == 0 ||
      info.dli_fname == nullptr) {
    return ".";
  }
  // The main program may be named relative to the start folder; resolve it.
  char resolved[PATH_MAX];
  const char* real = realpath(info.dli_fname, resolved);
  const std::string module_path = real ? real : info.dli_fname;
  const auto slash = module_path.rfind('/');
  return slash == std::string::npos ? "." : module_path.substr(0, slash);
}

}  // namespace morvent::utils
