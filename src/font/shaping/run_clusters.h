#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "font/shaping/native_run_metrics.h"

namespace font {

// Glyph advances summed per source code point index, in ascending index.
using ClusterAdvances = std::map<uint32_t, float>;

// The index of the last source offset that is not greater than `position` (0 when the first
// already is); `offsets` holds one ascending text offset per source code point.
uint32_t source_index_of(const std::vector<uint32_t>& offsets, uint32_t position);

// One cluster per entry, each reaching to the next entry's index or to `count` for the last.
std::vector<ShapedCluster> clusters_of(const ClusterAdvances& advances, std::size_t count);

// The run's advance is finite and not negative, and it has clusters whose advances all are.
bool clusters_measurable(float advance, const std::vector<ShapedCluster>& clusters);

}  // namespace font
