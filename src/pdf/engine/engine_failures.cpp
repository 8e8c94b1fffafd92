#include "pdf/engine/engine_failures.h"

#include "model/vel_logger.h"

namespace morvent::base::engine {
namespace {

// Engine calls on this thread that ended in resource exhaustion; only ever grows.
thread_local std::uint64_t t_exhaustions = 0;

void log_engine_exception(const char* function, EngineFault fault, const char* what) {
  if (fault == EngineFault::kOther) {
    log_format(kLogError, "PDF engine call {} failed with exception: {}", function,
               what != nullptr ? what : "");
  } else if (what != nullptr) {
    log_format(kLogError, "PDF engine call {} failed: out of memory ({})", function, what);
  } else {
    log_format(kLogError,
               "PDF engine call {} failed with an unknown exception, taken as resource "
               "exhaustion",
               function);
  }
}

}  // namespace

void note_engine_exception(const char* function, EngineFault fault, const char* what) noexcept {
  if (fault == EngineFault::kResourceExhaustion) ++t_exhaustions;
  try {
    log_engine_exception(function, fault, what);
  } catch (...) {
    // Out of memory while logging: the count above still tells the conversion.
  }
}

EngineExhaustionWatch::EngineExhaustionWatch() noexcept : start_(t_exhaustions) {}

bool EngineExhaustionWatch::exhausted() const noexcept { return t_exhaustions != start_; }

}  // namespace morvent::base::engine
