#pragma once

// Holds the engine mutex (pdfium_library.h) for a scope; every engine call site takes it through
// this type. With MORVENT_ENGINE_LOCK_STATS set in the environment, each outermost hold counts,
// per call site, the time waited for the mutex and the time it was held; the table goes to
// standard error when the process exits. Without the variable a hold costs a flag test.
//
//   engine::EngineLock lock;  // the site is the line it stands on

#include <cstdint>
#include <source_location>

namespace morvent::base::engine {

class EngineLock {
 public:
  explicit EngineLock(std::source_location site = std::source_location::current());
  ~EngineLock();
  EngineLock(const EngineLock&) = delete;
  EngineLock& operator=(const EngineLock&) = delete;

  // Lets the mutex go before the scope ends; the destructor then does nothing.
  void unlock();

 private:
  // Copied from the site at once: a default-argument location may not outlive the call.
  const char* file_;
  const char* function_;
  std::uint_least32_t line_;
  std::int64_t held_since_ns_ = 0;  // 0 unless this hold is counted
  std::uint64_t wait_ns_ = 0;
  bool held_ = true;
};

}  // namespace morvent::base::engine
