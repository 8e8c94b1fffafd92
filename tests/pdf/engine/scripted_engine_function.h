#pragma once

#include "pdf/engine/pdfium_library.h"

#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>

namespace morvent::base::engine::testing {

// Puts `script` in place of the engine's own function in `slot` while the owner lives; calls
// through pdfium_api() reach the script behind the gateway. The engine must be loaded.
template <typename Function>
class ScriptedEngineFunction {
 public:
  ScriptedEngineFunction(Function PdfiumApi::*slot, Function script) : slot_(slot) {
    std::lock_guard<std::recursive_mutex> lock(engine_mutex());
    own_ = std::exchange(engine_functions_behind_gateway()->*slot_, script);
  }
  ~ScriptedEngineFunction() {
    std::lock_guard<std::recursive_mutex> lock(engine_mutex());
    engine_functions_behind_gateway()->*slot_ = own_;
  }
  ScriptedEngineFunction(const ScriptedEngineFunction&) = delete;
  ScriptedEngineFunction& operator=(const ScriptedEngineFunction&) = delete;

  // The engine's own function, for a script that passes some calls on.
  Function own() const { return own_; }

 private:
  Function PdfiumApi::*slot_;
  Function own_;
};

// What a scripted engine function throws: our allocation failure, another standard exception,
// or something no catch clause of ours names (as the engine's own allocation failure).
enum class ScriptedThrow { kBadAlloc, kRuntimeError, kUnnamed };

[[noreturn]] inline void throw_scripted(ScriptedThrow kind) {
  switch (kind) {
    case ScriptedThrow::kBadAlloc: throw std::bad_alloc();
    case ScriptedThrow::kRuntimeError: throw std::runtime_error("scripted engine failure");
    case ScriptedThrow::kUnnamed: break;
  }
  throw 47;
}

}  // namespace morvent::base::engine::testing
