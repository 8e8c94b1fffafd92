#include "live_objects.h"

#include <atomic>

#include "ordaxis/sdk.h"

namespace ordaxis {
namespace {
std::atomic<long long> live{0};
}  // namespace

void LiveObjects::acquired() { live.fetch_add(1, std::memory_order_relaxed); }
void LiveObjects::released() { live.fetch_sub(1, std::memory_order_relaxed); }
long long LiveObjects::count() { return live.load(std::memory_order_relaxed); }

void* allocate_counted(std::size_t bytes) {
  void* block = std::calloc(1, bytes == 0 ? 1 : bytes);
  if (block != nullptr) LiveObjects::acquired();
  return block;
}

void free_counted(void* block) {
  if (block == nullptr) return;
  std::free(block);
  LiveObjects::released();
}

}  // namespace ordaxis

long long sdk_live_objects(void) { return ordaxis::LiveObjects::count(); }
