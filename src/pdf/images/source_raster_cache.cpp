/*
 * Keeps drawn source images for reuse within one thread, in least-recently-used order. `order_`
 * holds the entries, newest first, and `index_` maps keys to their places in that list, so both
 * must change together. An inked image is not kept the first time it is stored, just noted by key;
 * a repeat store keeps it. `resident_bytes_` tracks the pixel bytes of the listed entries and
 * drives eviction together with the entry limit.
 */
#include "pdf/images/source_raster_cache.h"

#include <iterator>
#include <utility>

#include "utils/vel_cv_utils.h"
#include "model/vel_logger.h"

namespace morvent::base {
namespace {

using nimbel::common::ImageObject;
using utils::VelCVUtils;

// An inked image is normally kept at its second store, so its use count starts at 2 and the first
// reuse makes it 3.
constexpr uint64_t kStoredUses = 2;

uint64_t resident_size(const ImageObject& image) { return image.pixels.size(); }

// Offers an inked entry's image for spilling with its use count as the factor.
void offer_for_spilling(SourceRasterEntry& entry) {
  if (entry.has_ink) VelCVUtils::spill_image_object_data(entry.image, entry.uses);
}

}  // namespace

SourceRasterCache::SourceRasterCache(SourceRasterCacheLimits limits) : limits_(limits) {
  index_.max_load_factor(1.0f);
}

SourceRasterCache& SourceRasterCache::for_this_thread() {
  // One cache per thread, so its members need no lock, and a release affects just the calling
  // thread's cache.
  thread_local SourceRasterCache cache;
  return cache;
}

std::optional<SourceRasterHit> SourceRasterCache::reuse(const SourceRasterKey& key) {
  const auto found = index_.find(key);
  if (found == index_.end()) return std::nullopt;
  ++reuses_;
  // Splicing relinks the node without invalidating iterators, so the one held in `index_` stays
  // good.
  order_.splice(order_.begin(), order_, found->second);
  SourceRasterEntry& entry = found->second->entry;
  // A hit without ink differs from a miss: it tells the caller that drawing again would show
  // nothing.
  if (!entry.has_ink) return SourceRasterHit{};
  ++entry.uses;
  const uint64_t resident_before = resident_size(entry.image);
  offer_for_spilling(entry);
  // Spilling can shrink the pixels held in memory, so the total drops by the difference.
  resident_bytes_ -= resident_before - resident_size(entry.image);
  return SourceRasterHit{true, entry.image};
}

ImageObject SourceRasterCache::store(const SourceRasterKey& key, ImageObject image, bool has_ink) {
  SourceRasterEntry entry;
  entry.has_ink = has_ink;
  entry.uses = kStoredUses;
  if (has_ink) entry.image = std::move(image);
  offer_for_spilling(entry);
  if (has_ink && first_sighting(key)) {
    // The cache keeps a copy of the spilled image so that release can clear its data later.
    if (entry.image.spilled) retired_spills_.push_back(entry.image);
    return std::move(entry.image);
  }
  if (resident_size(entry.image) > limits_.max_resident_bytes || limits_.max_entries == 0) {
    return std::move(entry.image);
  }
  // An older entry for the key goes first, which also takes its bytes off the total.
  if (const auto found = index_.find(key); found != index_.end()) forget(found->second);
  resident_bytes_ += resident_size(entry.image);
  order_.push_front(Slot{key, std::move(entry)});
  index_.emplace(key, order_.begin());
  evict_beyond_limits();
  // Eviction works from the back and leaves at least one entry, so the front is still the one just
  // stored.
  return order_.front().entry.image;
}

SourceRasterRelease SourceRasterCache::release() {
  SourceRasterRelease totals;
  totals.entries = index_.size();
  totals.reused = reuses_;
  const auto release_image = [&totals](ImageObject& image) {
    // Measured before the data is cleared, or the totals would miss it.
    totals.resident_bytes += resident_size(image);
    if (image.spilled) ++totals.spilled;
    VelCVUtils::clear_image_object_data(image);
  };
  for (Slot& slot : order_) release_image(slot.entry.image);
  for (ImageObject& image : retired_spills_) release_image(image);
  log_format(kLogDebug,
             "Source raster cache released. entries={}, reused={}, spilled={}, resident_bytes={}",
             totals.entries, totals.reused, totals.spilled, totals.resident_bytes);
  index_.clear();
  order_.clear();
  sighted_.clear();
  retired_spills_.clear();
  reuses_ = 0;
  resident_bytes_ = 0;
  return totals;
}

// Removes an entry; a spill file is kept for release, since copies handed out may name it.
void SourceRasterCache::forget(Order::iterator slot) {
  // The size must be read before the image is moved out on the next line.
  resident_bytes_ -= resident_size(slot->entry.image);
  if (slot->entry.image.spilled) retired_spills_.push_back(std::move(slot->entry.image));
  // The key lives in the list node, so the index entry is erased before the node.
  index_.erase(slot->key);
  order_.erase(slot);
}

// True the first time a key is seen, unless an entry already holds it; the noted keys are
// bounded like the entries.
bool SourceRasterCache::first_sighting(const SourceRasterKey& key) {
  if (index_.contains(key) || sighted_.erase(key) != 0) return false;
  // At the bound the whole set is dropped, so keys noted earlier count as new again.
  if (sighted_.size() >= limits_.max_entries) sighted_.clear();
  sighted_.insert(key);
  return true;
}

void SourceRasterCache::evict_beyond_limits() {
  // The newest entry is never evicted, since store returns its image after this call.
  while (order_.size() > 1 && (order_.size() > limits_.max_entries ||
                               resident_bytes_ > limits_.max_resident_bytes)) {
    forget(std::prev(order_.end()));
    ++evictions_;
  }
}

}  // namespace morvent::base
