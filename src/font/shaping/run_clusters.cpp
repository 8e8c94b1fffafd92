/*
 * Turns the glyph advances summed per source code point into clusters, and tells whether a run can
 * be measured by them. A backend finds a glyph's code point from its text offset and adds the
 * advance to the thread's table. The clusters are then read from that table.
 */
#include "font/shaping/run_clusters.h"

#include <algorithm>
#include <cmath>

namespace font {

uint32_t source_index_of(const std::vector<uint32_t>& offsets, uint32_t position) {
  const auto after = std::upper_bound(offsets.begin(), offsets.end(), position);
  if (after == offsets.begin()) return 0;
  return static_cast<uint32_t>(after - offsets.begin() - 1);
}

ClusterAdvances& thread_cluster_advances() {
  thread_local ClusterAdvances advances;
  return advances;
}

std::vector<ShapedCluster> clusters_of(const ClusterAdvances& advances) {
  std::vector<ShapedCluster> clusters;
  const auto count = static_cast<uint32_t>(advances.count());
  clusters.reserve(count);
  for (uint32_t start = 0; start < count; ++start) {
    if (!advances.has(start)) continue;
    // Each cluster first reaches to the run's end and is cut when the next starts: starts 0 and 2
    // of 5 give counts 2 and 3.
    if (!clusters.empty()) clusters.back().source_count = start - clusters.back().source_start;
    clusters.push_back({start, count - start, advances.sum(start)});
  }
  return clusters;
}

bool clusters_measurable(float advance, const std::vector<ShapedCluster>& clusters) {
  if (!std::isfinite(advance) || advance < 0.0f || clusters.empty()) return false;
  return std::all_of(clusters.begin(), clusters.end(), [](const ShapedCluster& cluster) {
    return std::isfinite(cluster.advance) && cluster.advance >= 0.0f;
  });
}

}  // namespace font
