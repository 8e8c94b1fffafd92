/*
 * Checks the rules that run metrics keep, on values built by hand, without shaping a run. They
 * cover when clusters account for a whole run, how ink boxes join, when a Word measurement counts
 * as a success, and which advances are let through. The names of backends and hosts are checked as
 * exact strings.
 */
#include "font/shaping/native_run_metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace font {
namespace {

// Sets ok because coverage is refused for a failed result, whatever its clusters say.
NativeRunMetrics with_clusters(std::vector<ShapedCluster> clusters) {
  NativeRunMetrics metrics;
  metrics.ok = true;
  metrics.clusters = std::move(clusters);
  return metrics;
}

TEST(NativeRunMetricsTest, ClusterCoverage) {
  struct Case {
    const char* name;
    std::vector<ShapedCluster> clusters;
    std::size_t n;
    bool covered;
  };
  // Each cluster is source start, source count, advance. Covered means that each index below n
  // lies in exactly one cluster, in whatever order they come: {2, 1} and {0, 2} cover 0 to 2,
  // while {1, 2} and {0, 2} hold index 1 twice. A cluster of count zero fails the run even when
  // another covers it all.
  const Case cases[] = {
      {"one per code point", {{0, 1, 5}, {1, 1, 5}, {2, 1, 5}}, 3, true},
      {"one cluster for a composed pair", {{0, 1, 5}, {1, 2, 5}}, 3, true},
      {"right to left order", {{2, 1, 5}, {0, 2, 5}}, 3, true},
      {"short of the end", {{0, 1, 5}, {1, 1, 5}}, 3, false},
      {"out of order with an overlap", {{1, 2, 5}, {0, 2, 5}}, 3, false},
      {"gap", {{0, 1, 5}, {2, 1, 5}}, 3, false},
      {"overlap", {{0, 2, 5}, {1, 2, 5}}, 3, false},
      {"past the end", {{0, 1, 5}, {1, 3, 5}}, 3, false},
      {"zero count", {{0, 3, 5}, {1, 0, 0}}, 3, false},
      {"no code points", {{0, 1, 5}}, 0, false},
      {"no clusters", {}, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(with_clusters(c.clusters).has_complete_cluster_coverage(c.n), c.covered) << c.name;
  }
  NativeRunMetrics failed = with_clusters({{0, 1, 5}});
  failed.ok = false;
  EXPECT_FALSE(failed.has_complete_cluster_coverage(1));
}

TEST(NativeRunMetricsTest, InkBoundsUnionAndRightOwner) {
  NativeRunMetrics metrics;
  // The arguments are two opposite corners, each x then y, and then the source index of the glyph.
  metrics.include_ink_bounds(0, 0, 1, 1, 0);
  metrics.include_ink_bounds(NAN, 0, 9, 9, 1);  // not finite: ignored
  metrics.include_ink_bounds(3, 3, 3, 9, 1);    // no width: ignored
  EXPECT_TRUE(metrics.has_ink_bounds);
  EXPECT_EQ(metrics.right_ink_owner, 0u);
  // Given with its corners swapped; reaches further right, up and down.
  metrics.include_ink_bounds(4, 2, 2, -1, 2);
  // The union of (0, 0, 1, 1) and the swapped box, which reads as x 2 to 4 and y -1 to 2. Heights
  // grow upwards, so the top is the larger y.
  EXPECT_FLOAT_EQ(metrics.ink_left, 0);
  EXPECT_FLOAT_EQ(metrics.ink_right, 4);
  EXPECT_FLOAT_EQ(metrics.ink_top, 2);
  EXPECT_FLOAT_EQ(metrics.ink_bottom, -1);
  EXPECT_EQ(metrics.right_ink_owner, 2u);
  // Equal right edges: the larger source index owns it, whatever the order.
  metrics.include_ink_bounds(3, 0, 4, 1, 5);
  metrics.include_ink_bounds(3, 0, 4, 1, 3);
  // All three boxes end at 4: index 5 takes over from 2, and 3 doesn't take it from 5.
  EXPECT_EQ(metrics.right_ink_owner, 5u);
}

TEST(NativeRunMetricsTest, SuccessNeedsTheHostAndTheSpeakingBackend) {
  WordTargetRunMetrics metrics;
  metrics.harfbuzz_freetype.ok = true;
  metrics.core_text.ok = true;
  metrics.host_native.ok = true;
  metrics.authoritative_advance = 0.0f;  // zero is accepted
  EXPECT_TRUE(metrics.success(WordTargetKind::kWindowsWord));
  EXPECT_TRUE(metrics.success(WordTargetKind::kMacWord));
  // A Core Text failure counts only for kMacWord, while a host failure below also fails
  // kWindowsWord.
  metrics.core_text.ok = false;
  EXPECT_TRUE(metrics.success(WordTargetKind::kWindowsWord));
  EXPECT_FALSE(metrics.success(WordTargetKind::kMacWord));
  metrics.host_native.ok = false;
  EXPECT_FALSE(metrics.success(WordTargetKind::kWindowsWord));
  metrics.host_native.ok = true;
  for (float advance : {-1.0f, NAN, INFINITY}) {
    metrics.authoritative_advance = advance;
    EXPECT_FALSE(metrics.success(WordTargetKind::kWindowsWord)) << advance;
  }
}

TEST(NativeRunMetricsTest, AdvanceNormalisation) {
  struct Case {
    float advance;
    float size;
    float expected;
  };
  const Case cases[] = {
      {5.5f, 12.0f, 5.5f}, {0.0f, 12.0f, 0.0f},  {-1.0f, 12.0f, 0.0f}, {NAN, 12.0f, 0.0f},
      {INFINITY, 12.0f, 0.0f}, {5.5f, 0.0f, 0.0f}, {5.5f, -2.0f, 0.0f}, {5.5f, NAN, 0.0f},
  };
  // A usable advance comes back unchanged. One that is negative or not finite, or a size that is
  // zero, negative or NaN, gives 0 and not a NaN that would spread through later sums.
  for (const Case& c : cases) {
    EXPECT_EQ(normalize_word_layout_advance(c.advance, c.size), c.expected) << c.advance << " " << c.size;
  }
  // Negative zero passes through with its sign. EXPECT_EQ takes -0 and 0 as equal, so only the
  // sign bit can show it.
  EXPECT_TRUE(std::signbit(normalize_word_layout_advance(-0.0f, 12.0f)));
}

TEST(NativeRunMetricsTest, Names) {
  EXPECT_EQ(native_metric_backend_name(NativeMetricBackend::kHarfBuzzFreeType), "harfbuzz_freetype");
  EXPECT_EQ(native_metric_backend_name(NativeMetricBackend::kDirectWrite), "directwrite");
  EXPECT_EQ(native_metric_backend_name(NativeMetricBackend::kCoreText), "coretext");
  // A number outside the enum reads as unknown for a backend, but as linux for a host.
  EXPECT_EQ(native_metric_backend_name(static_cast<NativeMetricBackend>(7)), "unknown");
  EXPECT_EQ(execution_host_name(ExecutionHost::kWindows), "windows");
  EXPECT_EQ(execution_host_name(ExecutionHost::kMacOs), "macos");
  EXPECT_EQ(execution_host_name(static_cast<ExecutionHost>(9)), "linux");
  // Holds only where the tests run on Linux.
  EXPECT_EQ(execution_host_name(current_execution_host()), "linux");
}

}  // namespace
}  // namespace font
