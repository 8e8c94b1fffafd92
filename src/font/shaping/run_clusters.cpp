#include "font/shaping/run_clusters.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace font {

uint32_t source_index_of(const std::vector<uint32_t>& offsets, uint32_t position) {
  const auto after = std::upper_bound(offsets.begin(), offsets.end(), position);
  if (after == offsets.begin()) return 0;
  return static_cast<uint32_t>(after - offsets.begin() - 1);
}

std::vector<ShapedCluster> clusters_of(const ClusterAdvances& advances, std::size_t count) {
  std::vector<ShapedCluster> clusters;
  clusters.reserve(advances.size());
  for (auto it = advances.begin(); it != advances.end(); ++it) {
    const auto next = std::next(it);
    const uint32_t end = next == advances.end() ? static_cast<uint32_t>(count) : next->first;
    clusters.push_back({it->first, end - it->first, it->second});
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
