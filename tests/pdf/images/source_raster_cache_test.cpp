/*
 * Drives the raster cache through store, reuse, eviction and release, and checks what it hands
 * out, what it keeps and what its counters report. Helpers build a key from a stream number, a
 * picture with predictable bytes, and a stored pair that gets a picture past the cache's rule of
 * keeping it only at its second rendering. Small rasters stay in memory, while those of 12 and 16
 * MiB are sized to move to a spill file at a chosen step. Spill files belong to the cache until
 * release, so a test reads them before that call and checks afterwards that they are gone.
 */
#include "pdf/images/source_raster_cache.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <filesystem>
#include <string>
#include <thread>

#include "model/log_test_support.h"
#include "utils/vel_cv_utils.h"
#include "model/vel_logger.h"

namespace morvent::base {
namespace {

using nimbel::common::ImageObject;
using utils::VelCVUtils;

// Only the stream and the first matrix element vary, so two calls differ in just what a test
// names; a negative `a` mirrors the picture. The result is dereferenced unchecked, so `stream`
// must not be 0, which yields no key.
SourceRasterKey key_for(uint64_t stream, float a = 100.0f) {
  SourceRasterPlacement p;
  p.stream_identity = stream;
  p.pixel_width = 10;
  p.pixel_height = 10;
  p.clipped_rect = {10.0f, 10.0f, 110.0f, 110.0f};
  p.object_matrix = {a, 0.0f, 0.0f, 100.0f};
  p.page_width = 612.0f;
  p.page_height = 792.0f;
  return *make_source_raster_key(p);
}

ImageObject raster(int width, int height, int channels, uint8_t seed = 1) {
  ImageObject image;
  image.width = width;
  image.height = height;
  image.channels = channels;
  image.pixels.resize(static_cast<size_t>(width) * height * channels);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    // The step of 13 repeats every 256 bytes, and i / 4096 shifts each 4096-byte block by one, so
    // neighbouring blocks differ and a misplaced block shows up. With seed 1, byte 0 is 1, byte 1
    // is 14 and byte 4096 is 2.
    image.pixels[i] = static_cast<uint8_t>(seed + i * 13 + i / 4096);
  }
  return image;
}

// Renders the raster twice under the key, as a repeated picture is: the second one is kept.
ImageObject keep(SourceRasterCache& cache, const SourceRasterKey& key, const ImageObject& image) {
  // This result is dropped because the first store of a key with ink only records that the key was
  // seen.
  cache.store(key, image, true);
  return cache.store(key, image, true);
}

std::vector<uint8_t> view_bytes(const ImageObject& image) {
  const cv::Mat view = VelCVUtils::image_object_to_mat_view(image);
  // Copies the bytes out, so the result does not depend on the view's lifetime. The range from
  // datastart to dataend equals the pixels only when the rows have no padding.
  return std::vector<uint8_t>(view.datastart, view.dataend);
}

TEST(SourceRasterCacheTest, FirstRasterIsHandedOutWholeAndTheSecondIsKept) {
  SourceRasterCache cache;
  const ImageObject rendered = raster(10, 10, 4);
  EXPECT_EQ(cache.store(key_for(1), rendered, true).pixels, rendered.pixels);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.resident_bytes(), 0u);
  EXPECT_FALSE(cache.reuse(key_for(1)).has_value());

  // The second store of the same key creates the entry, charged at 10 x 10 x 4 = 400 bytes.
  EXPECT_EQ(cache.store(key_for(1), rendered, true).pixels, rendered.pixels);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.resident_bytes(), 400u);
  ASSERT_TRUE(cache.reuse(key_for(1)).has_value());

  cache.release();  // forgets the keys it saw too
  cache.store(key_for(1), rendered, true);
  EXPECT_EQ(cache.size(), 0u);
}

// 2048 x 2048 BGRA = 16 MiB spills at its first rendering (x2 = 32 MiB), though it is not kept.
TEST(SourceRasterCacheTest, SpillFileOfAFirstRasterLivesUntilRelease) {
  SourceRasterCache cache;
  const ImageObject handed_out = cache.store(key_for(1), raster(2048, 2048, 4), true);
  ASSERT_TRUE(handed_out.spilled);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_TRUE(std::filesystem::exists(handed_out.spill_path));
  // The total counts spill files, not entries: it is 1 here although the cache holds no entry.
  EXPECT_EQ(cache.release().spilled, 1u);
  EXPECT_FALSE(std::filesystem::exists(handed_out.spill_path));
}

TEST(SourceRasterCacheTest, EqualKeyHitsAndMirroredOrOtherStreamMisses) {
  SourceRasterCache cache;
  const ImageObject rendered = raster(10, 10, 4);
  const ImageObject stored = keep(cache, key_for(1), rendered);
  EXPECT_EQ(stored.pixels, rendered.pixels);

  const auto hit = cache.reuse(key_for(1));
  ASSERT_TRUE(hit.has_value());
  EXPECT_TRUE(hit->has_ink);
  EXPECT_EQ(hit->image.pixels, rendered.pixels);
  EXPECT_EQ(hit->image.width, 10);
  EXPECT_FALSE(cache.reuse(key_for(1, -100.0f)).has_value());
  EXPECT_FALSE(cache.reuse(key_for(2)).has_value());
  // The two misses above leave the counter alone; only the hit counts.
  EXPECT_EQ(cache.reuses(), 1u);

  const SourceRasterRelease totals = cache.release();
  EXPECT_EQ(totals.entries, 1u);
  EXPECT_EQ(totals.reused, 1u);
  EXPECT_EQ(totals.spilled, 0u);
  EXPECT_EQ(totals.resident_bytes, 400u);  // 10 x 10 x 4
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.reuses(), 0u);
  EXPECT_FALSE(cache.reuse(key_for(1)).has_value());
}

TEST(SourceRasterCacheTest, EntryWithoutInkKeepsProducingNothing) {
  SourceRasterCache cache;
  // A raster without ink is kept at its first store, unlike one with ink, and its pixels are
  // dropped, so later pages learn at no memory cost that there is nothing to draw.
  const ImageObject stored = cache.store(key_for(1), raster(10, 10, 4), false);
  EXPECT_FALSE(stored.has_data());
  for (int page = 0; page < 2; ++page) {
    const auto hit = cache.reuse(key_for(1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_FALSE(hit->has_ink);
    EXPECT_FALSE(hit->image.has_data());
  }
  EXPECT_EQ(cache.resident_bytes(), 0u);
  EXPECT_EQ(cache.release().reused, 2u);
}

TEST(SourceRasterCacheTest, StoringAnEqualKeyReplacesTheEntry) {
  SourceRasterCache cache;
  keep(cache, key_for(1), raster(10, 10, 4, 1));
  const ImageObject second = raster(10, 10, 3, 2);
  // The key already has an entry, so a single store replaces it. The old 400 bytes are given back
  // first: the total becomes 10 x 10 x 3 = 300, not 700.
  cache.store(key_for(1), second, true);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.resident_bytes(), 300u);
  EXPECT_EQ(cache.reuse(key_for(1))->image.pixels, second.pixels);
}

// 2048 x 1536 BGRA = 12 MiB: kept at its store (x2 = 24 MiB), spilled at the first reuse (x3).
TEST(SourceRasterCacheTest, ReusedRasterSpillsReloadsIdenticallyAndIsDeletedOnRelease) {
  SourceRasterCache cache;
  const ImageObject rendered = raster(2048, 1536, 4);
  const ImageObject first = keep(cache, key_for(1), rendered);
  EXPECT_FALSE(first.spilled);
  EXPECT_EQ(cache.resident_bytes(), rendered.pixels.size());

  const auto hit = cache.reuse(key_for(1));
  ASSERT_TRUE(hit.has_value());
  ASSERT_TRUE(hit->image.spilled);
  // Spilling moves the pixels out of the image, which is why the resident total falls to 0 while
  // the entry still hits.
  EXPECT_TRUE(hit->image.pixels.empty());
  EXPECT_EQ(cache.resident_bytes(), 0u);
  // The file must be read before release() deletes it.
  EXPECT_EQ(view_bytes(hit->image), rendered.pixels);
  const auto again = cache.reuse(key_for(1));
  // A further reuse hands out the same file instead of writing another, so release reports one
  // spill for two reuses.
  EXPECT_EQ(again->image.spill_path, hit->image.spill_path);

  const SourceRasterRelease totals = cache.release();
  EXPECT_EQ(totals.spilled, 1u);
  EXPECT_EQ(totals.resident_bytes, 0u);
  EXPECT_EQ(totals.reused, 2u);
  EXPECT_FALSE(std::filesystem::exists(hit->image.spill_path));
}

TEST(SourceRasterCacheTest, EntryCountBoundEvictsTheLeastRecentlyUsed) {
  // Each 4 x 4 x 3 raster takes 48 bytes, far below 1 MiB, so only the entry bound can evict here.
  SourceRasterCache cache({.max_entries = 2, .max_resident_bytes = 1u << 20});
  keep(cache, key_for(1), raster(4, 4, 3));
  keep(cache, key_for(2), raster(4, 4, 3));
  ASSERT_TRUE(cache.reuse(key_for(1)).has_value());  // 2 is now the least recently used
  keep(cache, key_for(3), raster(4, 4, 3));
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.evictions(), 1u);
  EXPECT_TRUE(cache.reuse(key_for(1)).has_value());
  EXPECT_TRUE(cache.reuse(key_for(3)).has_value());
  EXPECT_FALSE(cache.reuse(key_for(2)).has_value());
}

TEST(SourceRasterCacheTest, MemoryBoundEvictsAndRefusesARasterAboveIt) {
  SourceRasterCache cache({.max_entries = 100, .max_resident_bytes = 1000});
  keep(cache, key_for(1), raster(10, 10, 4));  // 400 bytes
  keep(cache, key_for(2), raster(10, 10, 4));  // 800
  keep(cache, key_for(3), raster(10, 10, 4));  // 1200: evicts 1
  EXPECT_EQ(cache.resident_bytes(), 800u);
  EXPECT_FALSE(cache.reuse(key_for(1)).has_value());

  const ImageObject huge = raster(20, 20, 3);  // 1200 bytes alone
  // A raster larger than the whole bound is still handed out complete, but it is not kept and does
  // not push out entries 2 and 3.
  const ImageObject handed_out = keep(cache, key_for(4), huge);
  EXPECT_EQ(handed_out.pixels, huge.pixels);
  EXPECT_FALSE(cache.reuse(key_for(4)).has_value());
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_LE(cache.resident_bytes(), 1000u);
}

// 2048 x 2048 BGRA = 16 MiB spills at its store (x2 = 32 MiB).
TEST(SourceRasterCacheTest, SpillFileOfAnEvictedEntryLivesUntilRelease) {
  SourceRasterCache cache({.max_entries = 1, .max_resident_bytes = 1u << 30});
  const ImageObject handed_out = keep(cache, key_for(1), raster(2048, 2048, 4));
  ASSERT_TRUE(handed_out.spilled);
  // With room for one entry, keeping this small raster evicts the spilled one; the byte bound of 1
  // GiB plays no part.
  keep(cache, key_for(2), raster(4, 4, 3));
  EXPECT_FALSE(cache.reuse(key_for(1)).has_value());
  EXPECT_TRUE(std::filesystem::exists(handed_out.spill_path));
  // An image handed out earlier must stay readable after its entry is evicted, since its caller
  // may not have drawn it yet.
  EXPECT_FALSE(VelCVUtils::image_object_to_mat_view(handed_out).empty());
  EXPECT_EQ(cache.release().spilled, 2u);  // the first rendering's file and the kept one's
  EXPECT_FALSE(std::filesystem::exists(handed_out.spill_path));
}

TEST(SourceRasterCacheTest, EachThreadHasItsOwnCache) {
  SourceRasterCache& mine = SourceRasterCache::for_this_thread();
  keep(mine, key_for(7), raster(2, 2, 3));
  // Starts as true so that the expectation fails if the thread never writes its result.
  bool other_thread_hit = true;
  std::thread([&other_thread_hit] {
    // The cache is looked up inside the lambda, so the call resolves to the new thread's instance
    // and not to `mine`.
    other_thread_hit = SourceRasterCache::for_this_thread().reuse(key_for(7)).has_value();
  }).join();
  EXPECT_FALSE(other_thread_hit);
  EXPECT_TRUE(mine.reuse(key_for(7)).has_value());
  // Empties this thread's cache so that key 7 is not left for later code on the same thread.
  mine.release();
}

[[noreturn]] void release_with_debug_log(SourceRasterCache& cache) {
  morvent::testing::run_then_exit([&cache] {
    // The level is raised in the child process of the death test, so the parent's log level stays
    // as it was.
    set_log_level(kLogDebug);
    cache.release();
  });
}

TEST(SourceRasterCacheTest, ReleaseLogsItsTotalsAtDebugLevel) {
  // In this style the child starts the test binary again and reruns the test up to the death
  // statement, so the caches are rebuilt there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SourceRasterCache empty;
  EXPECT_EXIT(release_with_debug_log(empty), ::testing::ExitedWithCode(0),
              "\\[debug\\] \\[tid:[0-9]+\\] Source raster cache released\\. entries=0, "
              "reused=0, spilled=0, resident_bytes=0\n");

  SourceRasterCache used;
  keep(used, key_for(1), raster(10, 10, 3));
  // The entry without ink adds to entries but not to bytes: 10 x 10 x 3 = 300 comes from key 1
  // alone.
  used.store(key_for(2), raster(10, 10, 3), false);
  used.reuse(key_for(1));
  used.reuse(key_for(2));
  used.reuse(key_for(1));
  EXPECT_EXIT(release_with_debug_log(used), ::testing::ExitedWithCode(0),
              "Source raster cache released\\. entries=2, reused=3, spilled=0, "
              "resident_bytes=300\n");
  // The release above ran in the child process, so the parent's cache is still full at this point.
  used.release();
}

}  // namespace
}  // namespace morvent::base
