#pragma once

#include <omp.h>

namespace ordaxis {

// While in scope, the OCR engine's parallel regions run on the calling thread alone. Left alone,
// the engine starts a team of threads for every step along a text line; they spin between steps
// and live on after the call, which on a busy machine makes recognition several times slower.
// Only the calling thread's limit changes (not the environment, not the host's other threads),
// and it is restored on leaving.
class CallerThreadOnly {
 public:
  CallerThreadOnly() : saved_levels_(omp_get_max_active_levels()) { omp_set_max_active_levels(0); }
  ~CallerThreadOnly() { omp_set_max_active_levels(saved_levels_); }
  CallerThreadOnly(const CallerThreadOnly&) = delete;
  CallerThreadOnly& operator=(const CallerThreadOnly&) = delete;

 private:
  int saved_levels_;
};

}  // namespace ordaxis
