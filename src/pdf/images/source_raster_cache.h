#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/image_object.h"
#include "pdf/images/source_raster_key.h"

namespace morvent::base {

// One cached raster of an image rendered at its own resolution.
struct SourceRasterEntry {
  nimbel::common::ImageObject image;  // the pixels (BGR or BGRA) when has_ink; none otherwise
  bool has_ink = false;
  uint64_t uses = 2;  // 2 when stored, +1 per reuse: the factor the image is offered for spilling
};

// What a lookup hands out: a copy of the entry's image (its pixels, or its spill file's path)
// when the raster paints ink, a default image otherwise.
struct SourceRasterHit {
  bool has_ink = false;
  nimbel::common::ImageObject image;
};

// Totals reported when a cache is released.
struct SourceRasterRelease {
  std::size_t entries = 0;
  uint64_t reused = 0;
  uint64_t spilled = 0;
  uint64_t resident_bytes = 0;
};

// Bounds of one cache. Above either, the least recently used entries are evicted; a raster that
// alone exceeds the memory bound is handed back without being kept.
struct SourceRasterCacheLimits {
  std::size_t max_entries = 4096;
  uint64_t max_resident_bytes = uint64_t{128} << 20;  // pixel bytes held in memory
};

// Rasters of image objects, reused across the pages of one conversion. One instance per
// converting thread (for_this_thread); an instance is not shared between threads.
//
// A raster with ink is kept from its second rendering on: the first one is handed out whole and
// only its key is remembered, so a picture drawn once is never held twice (its page's copy and
// the cache's). A repeated picture costs one more rendering.
//
// Images handed out after an entry was spilled name the entry's spill file, so files of evicted
// or replaced entries are kept until release(), which deletes them all: release only once the
// conversion's output is written. A cache dropped without release (thread end) leaves its files
// to the process-exit cleanup of spilled images.
class SourceRasterCache {
 public:
  explicit SourceRasterCache(SourceRasterCacheLimits limits = {});
  SourceRasterCache(const SourceRasterCache&) = delete;
  SourceRasterCache& operator=(const SourceRasterCache&) = delete;

  static SourceRasterCache& for_this_thread();

  // On a hit counts the reuse; an entry with ink counts one more use, is offered for spilling with
  // its new use count and a copy of its image is handed out. Nothing on a miss.
  std::optional<SourceRasterHit> reuse(const SourceRasterKey& key);

  // Keeps a freshly rendered raster under the key, replacing an equal key's entry. The image
  // keeps its pixels only when has_ink and is then offered for spilling with factor 2. Returns a
  // copy of the kept image to hand out (a default image without ink). The first raster with ink
  // under a key is not kept: it is offered for spilling and handed back, and the key is noted.
  nimbel::common::ImageObject store(const SourceRasterKey& key, nimbel::common::ImageObject image,
                                    bool has_ink);

  // Drops every entry, deletes the spill files, logs the totals at debug level
  // ("Source raster cache released. ...") and resets the reuse count.
  SourceRasterRelease release();

  std::size_t size() const { return index_.size(); }
  uint64_t reuses() const { return reuses_; }
  uint64_t resident_bytes() const { return resident_bytes_; }
  uint64_t evictions() const { return evictions_; }

 private:
  struct Slot {
    SourceRasterKey key;
    SourceRasterEntry entry;
  };
  using Order = std::list<Slot>;  // most recently used first

  void forget(Order::iterator slot);
  void evict_beyond_limits();
  bool first_sighting(const SourceRasterKey& key);

  SourceRasterCacheLimits limits_;
  Order order_;
  std::unordered_map<SourceRasterKey, Order::iterator, SourceRasterKeyHash> index_;
  std::unordered_set<SourceRasterKey, SourceRasterKeyHash> sighted_;  // rendered once, not kept
  std::vector<nimbel::common::ImageObject> retired_spills_;  // files handed-out copies may name
  uint64_t reuses_ = 0;
  uint64_t resident_bytes_ = 0;
  uint64_t evictions_ = 0;
};

}  // namespace morvent::base
