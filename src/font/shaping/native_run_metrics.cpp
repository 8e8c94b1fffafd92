/*
 * Checks that a measured run's clusters account for its whole source text, and decides which
 * backend's result counts for a Word target. The rest turns enum values into names and screens
 * advances.
 */
#include "font/shaping/native_run_metrics.h"

#include <algorithm>
#include <cmath>

namespace font {
namespace {

// Clusters in ascending order cover every index once exactly when each starts where the one
// before it ends, the first at 0 and the last ending at n.
bool covers_in_order(const std::vector<ShapedCluster>& clusters, std::size_t n) {
  // For n = 3, clusters 0+2 and 2+1 move the end to 2, then 3. It is 64 bits wide so that 32-bit
  // counts cannot wrap it.
  uint64_t end = 0;
  for (const ShapedCluster& cluster : clusters) {
    if (cluster.source_count == 0 || cluster.source_start != end) return false;
    end += cluster.source_count;
  }
  return end == n;
}

}  // namespace

std::string native_metric_backend_name(NativeMetricBackend backend) {
  switch (backend) {
    case NativeMetricBackend::kHarfBuzzFreeType:
      return "harfbuzz_freetype";
    case NativeMetricBackend::kDirectWrite:
      return "directwrite";
    case NativeMetricBackend::kCoreText:
      return "coretext";
  }
  return "unknown";
}

std::string execution_host_name(ExecutionHost host) {
  switch (host) {
    case ExecutionHost::kWindows:
      return "windows";
    case ExecutionHost::kMacOs:
      return "macos";
    default:
      return "linux";
  }
}

ExecutionHost current_execution_host() { return ExecutionHost::kLinux; }

bool NativeRunMetrics::measured_face_matches(const nimbel::common::FontInfo& face) const {
  return measured_face.same_physical_face(face);
}

bool NativeRunMetrics::has_complete_cluster_coverage(std::size_t n) const {
  // The caller sets ok before asking, since a run not marked ok counts as uncovered.
  if (n == 0 || !ok || clusters.empty()) return false;
  if (covers_in_order(clusters, n)) return true;
  // Clusters out of ascending order can still cover the run, so each index is ticked off: a second
  // tick is an overlap, an index left unticked a gap.
  std::vector<bool> covered(n, false);
  for (const ShapedCluster& cluster : clusters) {
    const uint64_t end = static_cast<uint64_t>(cluster.source_start) + cluster.source_count;
    if (cluster.source_count == 0 || end > n) return false;
    for (uint64_t i = cluster.source_start; i < end; ++i) {
      if (covered[i]) return false;
      covered[i] = true;
    }
  }
  return std::all_of(covered.begin(), covered.end(), [](bool value) { return value; });
}

bool WordTargetRunMetrics::success(WordTargetKind kind) const {
  const NativeRunMetrics& speaking =
      kind == WordTargetKind::kMacWord ? core_text : harfbuzz_freetype;
  // The host measurement must have succeeded as well, even where HarfBuzz speaks for the target.
  return host_native.ok && speaking.ok && std::isfinite(authoritative_advance) &&
         authoritative_advance >= 0.0f;
}

float normalize_word_layout_advance(float advance, float size) {
  const bool size_ok = std::isfinite(size) && size > 0.0f;
  const bool advance_ok = std::isfinite(advance) && advance >= 0.0f;
  // NaN, infinite and negative advances become 0, so they cannot spread into layout sums.
  return size_ok && advance_ok ? advance : 0.0f;
}

}  // namespace font
