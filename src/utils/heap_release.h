#pragma once

namespace morvent::utils {

// Counts one conversion as running for as long as it lives.
class ScopedRunningConversion {
 public:
  ScopedRunningConversion();
  ~ScopedRunningConversion();
  ScopedRunningConversion(const ScopedRunningConversion&) = delete;
  ScopedRunningConversion& operator=(const ScopedRunningConversion&) = delete;
};

// Hands the heap's free pages back to the system while at most one conversion runs, the process
// holds at least 224 MiB resident and the heap at least 32 MiB free. Trimming walks the heaps of
// every thread: beside other conversions it would stall them on their heap locks and make them
// fault the pages in again, for no gain in a peak they share.
void return_free_heap_pages();

}  // namespace morvent::utils
