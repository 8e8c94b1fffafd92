#pragma once

// Exceptions out of engine calls, stopped at the gateway (see pdfium_library.cpp): each is
// logged with the function's name and counted for the calling thread, so that a conversion can
// tell afterwards whether the engine ran out of resources under it.
//
//   const EngineExhaustionWatch watch;
//   ScopedPage page = load_page(document, index);
//   if (!page && watch.exhausted()) { /* out of memory in the engine, not a damaged page */ }

#include <cstdint>

namespace morvent::base::engine {

// What an exception out of an engine call is taken for. The engine's own allocation failure
// is an exception type of its bundled C++ runtime that our code cannot name: any exception we
// cannot name is taken for resource exhaustion.
enum class EngineFault { kResourceExhaustion, kOther };

// Logs an exception caught out of the engine function `function` (`what` is its text, or null)
// and counts it for the calling thread.
void note_engine_exception(const char* function, EngineFault fault, const char* what) noexcept;

// Whether an engine call on the constructing thread ran out of resources since construction.
class EngineExhaustionWatch {
 public:
  EngineExhaustionWatch() noexcept;
  bool exhausted() const noexcept;

 private:
  std::uint64_t start_;
};

}  // namespace morvent::base::engine
