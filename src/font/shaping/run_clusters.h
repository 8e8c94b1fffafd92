#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "font/shaping/native_run_metrics.h"

namespace font {

// Glyph advances summed per source code point index of a run of `count` code points.
class ClusterAdvances {
 public:
  explicit ClusterAdvances(std::size_t count = 0) { reset(count); }

  // Starts again for a run of `count` code points, keeping the storage.
  void reset(std::size_t count) { sums_.assign(count, Sum{}); }
  // Adds a glyph's advance to the cluster that starts at `source` (below the count).
  void add(uint32_t source, float advance) {
    Sum& sum = sums_[source];
    sum.advance += advance;
    sum.seen = true;
  }

  std::size_t count() const { return sums_.size(); }
  bool has(std::size_t source) const { return sums_[source].seen; }
  float sum(std::size_t source) const { return sums_[source].advance; }

 private:
  struct Sum {
    float advance = 0.0f;
    bool seen = false;
  };
  std::vector<Sum> sums_;
};

// The calling thread's advances, for a backend to reset and fill while it walks one run's glyphs.
ClusterAdvances& thread_cluster_advances();

// The index of the last source offset that is not greater than `position` (0 when the first
// already is); `offsets` holds one ascending text offset per source code point.
uint32_t source_index_of(const std::vector<uint32_t>& offsets, uint32_t position);

// Index `i` is the last whose offset is not greater than `position`.
inline bool is_last_offset_not_after(const std::vector<uint32_t>& offsets, std::size_t i, uint32_t position) {
  return i < offsets.size() && offsets[i] <= position && (i + 1 == offsets.size() || offsets[i + 1] > position);
}

// The same index, found at once when it is `previous` or the one after: glyphs mostly come in
// the order of their source. Inline, as it runs for every glyph.
inline uint32_t source_index_of(const std::vector<uint32_t>& offsets, uint32_t position, uint32_t previous) {
  if (is_last_offset_not_after(offsets, previous, position)) return previous;
  if (is_last_offset_not_after(offsets, std::size_t{previous} + 1, position)) return previous + 1;
  return source_index_of(offsets, position);
}

// One cluster per index with an advance, each reaching to the next such index or to the count.
std::vector<ShapedCluster> clusters_of(const ClusterAdvances& advances);

// The run's advance is finite and not negative, and it has clusters whose advances all are.
bool clusters_measurable(float advance, const std::vector<ShapedCluster>& clusters);

}  // namespace font
