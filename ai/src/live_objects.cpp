/*
 * Keeps one count of live handles, result arrays and images, and remembers which pixel blocks were
 * allocated here so that release can tell them from the caller's own.
 */
#include "live_objects.h"

#include <atomic>
#include <mutex>
#include <unordered_set>

#include "ordaxis/sdk.h"

namespace ordaxis {
namespace {
std::atomic<long long> live{0};

// Pixel blocks this library handed out.
struct PixelBlocks {
  std::mutex mutex;
  std::unordered_set<void*> blocks;
};

PixelBlocks& pixel_blocks() {
  static PixelBlocks instance;
  return instance;
}
}  // namespace

void LiveObjects::acquired() { live.fetch_add(1, std::memory_order_relaxed); }
void LiveObjects::released() { live.fetch_sub(1, std::memory_order_relaxed); }
long long LiveObjects::count() { return live.load(std::memory_order_relaxed); }

void* allocate_counted(std::size_t bytes) {
  // A request for zero bytes takes one, since calloc(0) may return null and would pass for lack of
  // memory.
  void* block = std::calloc(1, bytes == 0 ? 1 : bytes);
  if (block != nullptr) LiveObjects::acquired();
  return block;
}

void free_counted(void* block) {
  if (block == nullptr) return;
  std::free(block);
  LiveObjects::released();
}

void* allocate_image_pixels(std::size_t bytes) {
  void* block = allocate_counted(bytes);
  if (block == nullptr) return nullptr;
  PixelBlocks& owned = pixel_blocks();
  std::lock_guard lock(owned.mutex);
  owned.blocks.insert(block);
  return block;
}

void free_image_pixels(void* block) {
  if (block == nullptr) return;
  bool counted = false;
  {
    PixelBlocks& owned = pixel_blocks();
    std::lock_guard lock(owned.mutex);
    // Erased before the memory is freed: afterwards another thread could be given the same address
    // and lose its new entry.
    counted = owned.blocks.erase(block) != 0;
  }
  if (counted) {
    free_counted(block);
  } else {
    // Pixels from elsewhere were never counted, so the count stays untouched.
    std::free(block);
  }
}

}  // namespace ordaxis

long long sdk_live_objects(void) { return ordaxis::LiveObjects::count(); }
