#include "pdf/engine/pdfium_library.h"

#include "model/vel_logger.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

namespace morvent::base::engine {
namespace {

constexpr const char* kEngineFileName = "libpdfium.so";

// The engine carries its own FreeType and allocator: local, deep binding keeps its symbols
// from replacing ours and ours from replacing its own. AddressSanitizer refuses deep binding.
#ifdef MORVENT_ADDRESS_SANITIZER
constexpr int kEngineOpenFlags = RTLD_NOW | RTLD_LOCAL;
#else
constexpr int kEngineOpenFlags = RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND;
#endif

struct LoadedEngine {
  void* handle = nullptr;
  PdfiumApi api;
  bool complete = false;
};

bool resolve_functions(void* handle, PdfiumApi& api) {
  bool complete = true;
#define MORVENT_PDFIUM_RESOLVE(name, ret, params)                                  \
  api.name = reinterpret_cast<ret(*) params>(dlsym(handle, #name));               \
  if (api.name == nullptr) {                                                        \
    log_format(kLogError, "PDF engine lacks the function {}", #name);              \
    complete = false;                                                               \
  }
  MORVENT_PDFIUM_FUNCTIONS(MORVENT_PDFIUM_RESOLVE)
#undef MORVENT_PDFIUM_RESOLVE
  return complete;
}

LoadedEngine load_engine() {
  LoadedEngine engine;
  const std::string path = own_module_folder() + "/" + kEngineFileName;
  engine.handle = dlopen(path.c_str(), kEngineOpenFlags);
  if (engine.handle == nullptr) {
    const char* reason = dlerror();
    log_format(kLogError, "Cannot load the PDF engine {}: {}", path, reason);
    return engine;
  }
  engine.complete = resolve_functions(engine.handle, engine.api);
  return engine;
}

const LoadedEngine& loaded_engine() {
  static const LoadedEngine engine = load_engine();
  return engine;
}

}  // namespace

const PdfiumApi* pdfium_api() {
  const LoadedEngine& engine = loaded_engine();
  return engine.complete ? &engine.api : nullptr;
}

void* find_engine_symbol(const char* name) {
  const LoadedEngine& engine = loaded_engine();
  return engine.handle ? dlsym(engine.handle, name) : nullptr;
}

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

std::recursive_mutex& engine_mutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

}  // namespace morvent::base::engine
