#include "utils/heap_release.h"

#include <malloc.h>

#include <atomic>

namespace morvent::utils {
namespace {

std::atomic<int> g_running_conversions{0};

}  // namespace

ScopedRunningConversion::ScopedRunningConversion() { g_running_conversions.fetch_add(1); }

ScopedRunningConversion::~ScopedRunningConversion() { g_running_conversions.fetch_sub(1); }

void return_free_heap_pages() {
  if (g_running_conversions.load() <= 1) malloc_trim(0);
}

}  // namespace morvent::utils
