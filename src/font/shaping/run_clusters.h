#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "font/shaping/native_run_metrics.h"

namespace font {

// Glyph advances summed per source code point index of a run of `count` code points.
class ClusterAdvances {
 public:
  explicit ClusterAdvances(std::size_t count) : sums_(count), seen_(count, false) {}

  // Adds a glyph's advance to the cluster that starts at `source` (below the count).
  void add(uint32_t source, float advance) {
    sums_[source] += advance;
    seen_[source] = true;
  }

  std::size_t count() const { return sums_.size(); }
  bool has(std::size_t source) const { return seen_[source]; }
  float sum(std::size_t source) const { return sums_[source]; }

 private:
  std::vector<float> sums_;
  std::vector<bool> seen_;
};

// The index of the last source offset that is not greater than `position` (0 when the first
// already is); `offsets` holds one ascending text offset per source code point.
uint32_t source_index_of(const std::vector<uint32_t>& offsets, uint32_t position);
// The same index, found at once when it is `previous` or the one after: glyphs mostly come in
// the order of their source.
uint32_t source_index_of(const std::vector<uint32_t>& offsets, uint32_t position, uint32_t previous);

// One cluster per index with an advance, each reaching to the next such index or to the count.
std::vector<ShapedCluster> clusters_of(const ClusterAdvances& advances);

// The run's advance is finite and not negative, and it has clusters whose advances all are.
bool clusters_measurable(float advance, const std::vector<ShapedCluster>& clusters);

}  // namespace font
