#include "utils/heap_release.h"

#include <malloc.h>

#include <atomic>
#include <cstddef>

namespace morvent::utils {
namespace {

std::atomic<int> g_running_conversions{0};

// Less free heap than this gives back too little to lower a peak, and the pages returned are
// faulted in again as the package is written.
constexpr std::size_t kMinFreeHeapToTrim = std::size_t{32} << 20;

}  // namespace

ScopedRunningConversion::ScopedRunningConversion() { g_running_conversions.fetch_add(1); }

ScopedRunningConversion::~ScopedRunningConversion() { g_running_conversions.fetch_sub(1); }

void return_free_heap_pages() {
  if (g_running_conversions.load() > 1 || mallinfo2().fordblks < kMinFreeHeapToTrim) return;
  malloc_trim(0);
}

}  // namespace morvent::utils
