/*
 * Runs shape_harfbuzz_freetype_run on the Carlito face and checks what it reports: a reason on
 * failure, or clusters, advance, line metrics and ink on success. Clusters are given in source
 * indices, so a start and a count say which code points of the input a cluster took. The last
 * argument is the direction, true for right to left.
 */
#include <gtest/gtest.h>

#include <hb.h>

#include <cmath>

#include "font/shaping/font_shaping.h"
#include "font/shaping/native_run_metrics.h"
#include "face_records.h"

namespace font {
namespace {

using nimbel::common::FontInfo;
using testing::code_points;
using testing::face_record;
using testing::FailureCase;
using testing::kCarlito;

TEST(HarfBuzzRunMetricsTest, FailuresInTheirOrder) {
  const FontInfo carlito = face_record(kCarlito);
  FontInfo no_family = carlito;
  no_family.family.clear();
  FontInfo negative_index = carlito;
  negative_index.face_index = -1;
  FontInfo missing_file = carlito;
  missing_file.path = "/nonexistent/face.ttf";
  // Rows with several bad inputs fix the order of the checks. An empty run with a cleared family
  // and a NaN size answers empty_run; with 'a' in the run, the same face and size answer
  // invalid_render_face. In the last row the value above U+10FFFF comes first, and the valid 'a'
  // after it does not save the run.
  const FailureCase cases[] = {
      {"empty run before a bad face", {}, no_family, NAN, "empty_run"},
      {"bad face before a bad size", {'a'}, no_family, NAN, "invalid_render_face"},
      {"negative index", {'a'}, negative_index, 12.0f, "invalid_render_face"},
      {"zero size", {'a'}, carlito, 0.0f, "invalid_font_size"},
      {"negative size", {'a'}, carlito, -3.0f, "invalid_font_size"},
      {"NaN size", {'a'}, carlito, NAN, "invalid_font_size"},
      {"infinite size", {'a'}, carlito, INFINITY, "invalid_font_size"},
      {"huge size", {'a'}, carlito, 1.0e12f, "invalid_font_size"},
      {"unreadable file", {'a'}, missing_file, 12.0f, "font_load_failed"},
      {"leading value above U+10FFFF", {0x110000, 'a'}, carlito, 12.0f, "empty_shaping_result"},
  };
  for (const FailureCase& c : cases) {
    const NativeRunMetrics result = shape_harfbuzz_freetype_run(c.run, c.face, c.size, false);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_EQ(result.reason, c.reason) << c.name;
    EXPECT_EQ(result.backend, NativeMetricBackend::kHarfBuzzFreeType) << c.name;
  }
}

TEST(HarfBuzzRunMetricsTest, FiIsTwoClustersWithLigaturesOff) {
  const NativeRunMetrics result = shape_harfbuzz_freetype_run({'f', 'i'}, face_record(kCarlito), 12.0f, false);
  ASSERT_TRUE(result.ok) << result.reason;
  ASSERT_EQ(result.clusters.size(), 2u);
  EXPECT_EQ(result.clusters[0].source_start, 0u);
  EXPECT_EQ(result.clusters[1].source_start, 1u);
  EXPECT_EQ(result.clusters[1].source_count, 1u);
  // The run's advance is the sum of its clusters' advances, so nothing is added outside a cluster.
  EXPECT_FLOAT_EQ(result.advance, result.clusters[0].advance + result.clusters[1].advance);
  EXPECT_TRUE(result.measured_face_matches(face_record(kCarlito)));
}

TEST(HarfBuzzRunMetricsTest, ValueAboveUnicodeAfterAValidOneJoinsItsCluster) {
  const NativeRunMetrics result =
      shape_harfbuzz_freetype_run({'a', 0x110000, 'b'}, face_record(kCarlito), 12.0f, false);
  ASSERT_TRUE(result.ok) << result.reason;
  // The clusters start at 0 and 2. The first reaches up to the next start, 2 - 0 = 2 code points,
  // so the middle value still belongs to a cluster and no source index is lost.
  ASSERT_EQ(result.clusters.size(), 2u);
  EXPECT_EQ(result.clusters[0].source_count, 2u);  // 'a' and the value that adds no text
  EXPECT_EQ(result.clusters[1].source_start, 2u);
}

// A letter and a combining mark that the face composes into one glyph make one cluster.
TEST(HarfBuzzRunMetricsTest, ComposedMarkStaysInItsBaseCluster) {
  const NativeRunMetrics result =
      shape_harfbuzz_freetype_run({'x', 'y', 'e', 0x0301}, face_record(kCarlito), 12.0f, false);
  ASSERT_TRUE(result.ok) << result.reason;
  // Clusters start at 0, 1 and 2; the last one reaches to the end of the run, 4 - 2 = 2 code
  // points.
  ASSERT_EQ(result.clusters.size(), 3u);
  EXPECT_EQ(result.clusters[2].source_start, 2u);
  EXPECT_EQ(result.clusters[2].source_count, 2u);
}

TEST(HarfBuzzRunMetricsTest, LineMetricsInkAndSpaces) {
  const FontInfo carlito = face_record(kCarlito);
  const NativeRunMetrics result = shape_harfbuzz_freetype_run(code_points("H "), carlito, 36.0f, false);
  ASSERT_TRUE(result.ok) << result.reason;
  // The face record holds its line metrics at 72 pt, so at 36 pt they count 36 / 72 = 0.5.
  EXPECT_FLOAT_EQ(result.ascent, 0.5f * carlito.ascent_72);
  EXPECT_FLOAT_EQ(result.descent, 0.5f * carlito.descent_72);
  EXPECT_TRUE(result.has_ink_bounds);
  EXPECT_EQ(result.right_ink_owner, 0u);  // the space adds advance but no ink
  EXPECT_LT(result.ink_right, result.clusters[0].advance);
  // Ink heights grow upwards from the baseline, so the top of the H is positive.
  EXPECT_GT(result.ink_top, 0.0f);
  EXPECT_GT(result.clusters[1].advance, 0.0f);
  EXPECT_EQ(result.units_per_em, 0);

  // A lone space is a success with an advance but without ink, so has_ink_bounds has to be asked
  // apart from ok.
  const NativeRunMetrics space = shape_harfbuzz_freetype_run({' '}, carlito, 12.0f, false);
  ASSERT_TRUE(space.ok);
  EXPECT_FALSE(space.has_ink_bounds);
  EXPECT_GT(space.advance, 0.0f);
}

TEST(HarfBuzzRunMetricsTest, RightToLeftClustersAscend) {
  const NativeRunMetrics result = shape_harfbuzz_freetype_run(code_points("abc"), face_record(kCarlito), 12.0f, true);
  ASSERT_TRUE(result.ok) << result.reason;
  ASSERT_EQ(result.clusters.size(), 3u);
  // HarfBuzz returns right to left glyphs in visual order, the last letter first; the clusters
  // still come sorted by source index.
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(result.clusters[i].source_start, i);
}

}  // namespace
}  // namespace font
