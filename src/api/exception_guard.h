#pragma once

#include <exception>
#include <new>
#include <utility>

#include "model/vel_logger.h"

namespace morvent::common {

// Runs `action` and returns its result; any exception is logged with `call` and gives
// `on_failure`. Keeps exceptions inside the interface functions.
template <typename Result, typename Action>
Result call_guarded(const char* call, Result on_failure, Action&& action) noexcept {
  try {
    return std::forward<Action>(action)();
  } catch (const std::exception& error) {
    try {
      log_format(kLogError, "{} failed with exception: {}", call, error.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      log_format(kLogError, "{} failed with unknown exception", call);
    } catch (...) {
    }
  }
  return on_failure;
}

// The same for actions without a result.
template <typename Action>
void call_guarded(const char* call, Action&& action) noexcept {
  call_guarded(call, 0, [&] {
    std::forward<Action>(action)();
    return 0;
  });
}

}  // namespace morvent::common
