#include "pdf/engine/pdfium_library.h"

#include "model/own_module_folder.h"
#include "model/vel_logger.h"
#include "pdf/engine/engine_failures.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <new>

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

// The engine's own functions, resolved once when the library loads. At namespace scope and
// constant-initialised, so that a gateway entry reaches them without a function-local static's
// guard: every entry runs after the load, since the entries are handed out by it.
constinit PdfiumApi g_engine_functions;

struct LoadedEngine {
  void* handle = nullptr;
  PdfiumApi gateway;  // g_engine_functions, each behind Gate
  bool complete = false;
};

LoadedEngine& loaded_engine();

// A function's name as a template argument.
template <std::size_t N>
struct FunctionName {
  constexpr FunctionName(const char (&name)[N]) { std::copy_n(name, N, text); }
  char text[N];
};

template <typename Slot>
struct Gate;

// The gateway's entry for the engine function in `slot`: every exception out of it stops here,
// logged with `name` and counted, and the caller gets the call's failure value (a null handle,
// zero, false, or nothing).
template <typename Ret, typename... Args>
struct Gate<Ret (*PdfiumApi::*)(Args...)> {
  template <Ret (*PdfiumApi::*slot)(Args...), FunctionName name>
  static Ret call(Args... args) noexcept {
    try {
      return (g_engine_functions.*slot)(args...);
    } catch (const std::bad_alloc& error) {
      note_engine_exception(name.text, EngineFault::kResourceExhaustion, error.what());
    } catch (const std::exception& error) {
      note_engine_exception(name.text, EngineFault::kOther, error.what());
    } catch (...) {
      note_engine_exception(name.text, EngineFault::kResourceExhaustion, nullptr);
    }
    return Ret();
  }
};

PdfiumApi make_gateway() {
  PdfiumApi gateway;
#define MORVENT_PDFIUM_GATE(name, ret, params) \
  gateway.name = &Gate<decltype(&PdfiumApi::name)>::template call<&PdfiumApi::name, #name>;
  MORVENT_PDFIUM_FUNCTIONS(MORVENT_PDFIUM_GATE)
#undef MORVENT_PDFIUM_GATE
  return gateway;
}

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
  const std::string path = utils::own_module_folder() + "/" + kEngineFileName;
  engine.handle = dlopen(path.c_str(), kEngineOpenFlags);
  if (engine.handle == nullptr) {
    const char* reason = dlerror();
    log_format(kLogError, "Cannot load the PDF engine {}: {}", path, reason);
    return engine;
  }
  engine.complete = resolve_functions(engine.handle, g_engine_functions);
  engine.gateway = make_gateway();
  return engine;
}

LoadedEngine& loaded_engine() {
  static LoadedEngine engine = load_engine();
  return engine;
}

}  // namespace

const PdfiumApi* pdfium_api() {
  const LoadedEngine& engine = loaded_engine();
  return engine.complete ? &engine.gateway : nullptr;
}

PdfiumApi* engine_functions_behind_gateway() {
  return loaded_engine().complete ? &g_engine_functions : nullptr;
}

void* find_engine_symbol(const char* name) {
  const LoadedEngine& engine = loaded_engine();
  return engine.handle ? dlsym(engine.handle, name) : nullptr;
}

std::recursive_mutex& engine_mutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

}  // namespace morvent::base::engine
