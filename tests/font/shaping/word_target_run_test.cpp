/*
 * Measures runs through shape_word_target_run, which puts a HarfBuzz and a host result side by
 * side and takes the authoritative advance from the one that the Word kind asks for. Results are
 * shared objects kept in a cache of the calling thread, next to that thread's shapers and host
 * faces. Most checks count cache entries, so they depend on starting from empty caches and on
 * running on one thread.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "face_records.h"
#include "font/shaping/native_run_metrics.h"
#include "font/caches/thread_font_caches.h"

namespace font {
namespace {

using nimbel::common::FontInfo;
using testing::code_points;
using testing::face_record;
using testing::kCarlito;
using testing::kLiberationSans;
using testing::kLiberationSansBold;

// Releases the thread's caches before each test as well as after it, since other tests on the same
// thread may have filled them and the tests here compare exact sizes.
class WordTargetRunTest : public ::testing::Test {
 protected:
  void SetUp() override { release_thread_font_caches(); }
  void TearDown() override { release_thread_font_caches(); }

  const FontInfo carlito_ = face_record(kCarlito);
};

TEST_F(WordTargetRunTest, CoveredRunSucceedsForEveryKind) {
  for (WordTargetKind kind : {WordTargetKind::kWindowsWord, WordTargetKind::kMacWord}) {
    // The shared result is copied out, so the checks don't depend on the cache keeping its entry.
    const WordTargetRunMetrics result = *shape_word_target_run(code_points("Hi"), carlito_, 11.0f, false, kind);
    EXPECT_TRUE(result.success(kind)) << result.reason;
    EXPECT_TRUE(result.reason.empty());
    EXPECT_EQ(result.host_native.backend, NativeMetricBackend::kCoreText);
    EXPECT_EQ(result.host_native.advance, result.core_text.advance);
    EXPECT_EQ(result.harfbuzz_advance, result.harfbuzz_freetype.advance);
    EXPECT_EQ(result.core_text_advance, result.core_text.advance);
    // Core Text speaks for kMacWord and HarfBuzz for kWindowsWord, though both results are filled
    // in for either kind.
    const float expected = kind == WordTargetKind::kMacWord ? result.core_text_advance : result.harfbuzz_advance;
    EXPECT_EQ(result.authoritative_advance, expected);
  }
}

// HarfBuzz measures the missing glyph, the host does not: the windows_word measurement fails.
TEST_F(WordTargetRunTest, HostFailureFailsWindowsWord) {
  const WordTargetRunMetrics result =
      *shape_word_target_run({'A', 0x4E2D}, carlito_, 12.0f, false, WordTargetKind::kWindowsWord);
  EXPECT_TRUE(result.harfbuzz_freetype.ok);
  EXPECT_GT(result.harfbuzz_advance, 0.0f);
  // HarfBuzz's own advance stays readable, but the authoritative one is 0, so a failed measurement
  // can't pass for a width. The reason is the host's, behind the prefix native_host.
  EXPECT_EQ(result.authoritative_advance, 0.0f);
  EXPECT_EQ(result.reason, "native_host:coretext_shaped_missing_glyph");
  EXPECT_FALSE(result.success(WordTargetKind::kWindowsWord));
}

TEST_F(WordTargetRunTest, EmptyRunFailsInBothBackends) {
  const WordTargetRunMetrics result = *shape_word_target_run({}, carlito_, 12.0f, false, WordTargetKind::kWindowsWord);
  EXPECT_EQ(result.harfbuzz_freetype.reason, "empty_run");
  EXPECT_EQ(result.core_text.reason, "empty_run");
  EXPECT_EQ(result.authoritative_advance, 0.0f);
  EXPECT_EQ(result.reason, "native_host:empty_run");
}

TEST_F(WordTargetRunTest, CacheKeyUsesSizeToAThousandthAndDirection) {
  // A reference to the live cache of this thread, so size() shows each later call.
  const BoundedCache<SharedWordTargetRunMetrics>& cache = thread_run_cache();
  const std::vector<uint32_t> run = code_points("Key");
  const auto measure = [&](float size, bool rtl) {
    return *shape_word_target_run(run, carlito_, size, rtl, WordTargetKind::kWindowsWord);
  };
  const WordTargetRunMetrics first = measure(10.0f, false);
  EXPECT_EQ(cache.size(), 1u);
  // 10.0004 pt is 10000.4 thousandths and rounds to 10000, so this call gets the measurement made
  // at 10 pt. 10.0006 pt rounds up to 10001 and is measured anew.
  const WordTargetRunMetrics same = measure(10.0004f, false);  // 10000 in the key as well
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(same.authoritative_advance, first.authoritative_advance);
  measure(10.0006f, false);  // 10001
  EXPECT_EQ(cache.size(), 2u);
  measure(10.0f, true);
  EXPECT_EQ(cache.size(), 3u);
  measure(NAN, false);  // failures are kept too
  EXPECT_EQ(cache.size(), 4u);
}

// Each field of the key keeps runs apart: the face, the kind, the language class and where
// the code points end. Asking again for any of them is a hit.
TEST_F(WordTargetRunTest, CacheKeySeparatesFacesKindsLanguagesAndRuns) {
  const BoundedCache<SharedWordTargetRunMetrics>& cache = thread_run_cache();
  FontInfo latin_like = carlito_;
  latin_like.language = nimbel::common::FontLanguage::kLatinLike;
  const FontInfo liberation = face_record(kLiberationSans);
  // The first row is the base; each other row changes one thing: the face, the kind, the language
  // class, or the run, cut short or empty. If the key left one of them out, two rows would share
  // an entry and the count would fall below 6.
  const struct {
    std::vector<uint32_t> run;
    const FontInfo* face;
    WordTargetKind kind;
  } cases[] = {
      {code_points("Key"), &carlito_, WordTargetKind::kWindowsWord},
      {code_points("Key"), &liberation, WordTargetKind::kWindowsWord},
      {code_points("Key"), &carlito_, WordTargetKind::kMacWord},
      {code_points("Key"), &latin_like, WordTargetKind::kWindowsWord},
      {code_points("Ke"), &carlito_, WordTargetKind::kWindowsWord},
      {{}, &carlito_, WordTargetKind::kWindowsWord},
  };
  for (const auto& c : cases) shape_word_target_run(c.run, *c.face, 12.0f, false, c.kind);
  EXPECT_EQ(cache.size(), std::size(cases));
  for (const auto& c : cases) {
    const SharedWordTargetRunMetrics first = shape_word_target_run(c.run, *c.face, 12.0f, false, c.kind);
    // Compares the shared pointers, so a hit has to return the very object that is stored, not an
    // equal measurement made again.
    EXPECT_EQ(shape_word_target_run(c.run, *c.face, 12.0f, false, c.kind), first);
  }
  EXPECT_EQ(cache.size(), std::size(cases));
  // The two faces give different widths for the same text, so a mixed-up entry would show in the
  // numbers too.
  EXPECT_NE(shape_word_target_run(code_points("Key"), liberation, 12.0f, false, WordTargetKind::kWindowsWord)
                ->harfbuzz_advance,
            shape_word_target_run(code_points("Key"), carlito_, 12.0f, false, WordTargetKind::kWindowsWord)
                ->harfbuzz_advance);
}

TEST_F(WordTargetRunTest, CachesAreBoundedPerThreadAndReleased) {
  for (uint32_t i = 0; i < 40; ++i) {
    // The second code point keeps the runs apart when the letter comes round again: i = 0 and i =
    // 26 both start with 'a'. That makes 40 entries, while the single face needs one shaper and
    // one host face.
    shape_word_target_run({'a' + i % 26, i}, carlito_, 12.0f, false, WordTargetKind::kWindowsWord);
  }
  EXPECT_EQ(thread_run_cache().size(), 40u);
  EXPECT_EQ(thread_shapers().size(), 1u);
  EXPECT_EQ(thread_host_faces().size(), 1u);
  // A new thread finds its own empty cache while this one still holds 40 entries.
  std::thread([] { EXPECT_EQ(thread_run_cache().size(), 0u); }).join();
  release_thread_font_caches();
  EXPECT_EQ(thread_run_cache().size(), 0u);
  EXPECT_EQ(thread_shapers().size(), 0u);
  EXPECT_EQ(thread_host_faces().size(), 0u);
  EXPECT_EQ(thread_exact_face_answers().size(), 0u);
}

// The keys number their faces; after a release the faces come in another order and still each
// measure as itself. The two faces share a language class, so only their numbers keep them apart.
TEST_F(WordTargetRunTest, FacesKeepTheirOwnMeasurementsAcrossARelease) {
  const FontInfo regular = face_record(kLiberationSans);
  const FontInfo bold = face_record(kLiberationSansBold);
  ASSERT_EQ(regular.language, bold.language);
  const std::vector<uint32_t> run = code_points("Key");
  const auto advance = [&](const FontInfo& face) {
    return shape_word_target_run(run, face, 12.0f, false, WordTargetKind::kWindowsWord)->harfbuzz_advance;
  };
  const float regular_advance = advance(regular);
  const float bold_advance = advance(bold);
  // With equal widths, the checks below could not tell a swapped face from the right one.
  ASSERT_NE(regular_advance, bold_advance);
  release_thread_font_caches();
  // Regular was measured first before the release, bold comes first now. Had the release dropped
  // the numbering but kept the measurements, bold would get regular's old number and with it
  // regular's width.
  EXPECT_EQ(advance(bold), bold_advance);
  EXPECT_EQ(advance(regular), regular_advance);
  EXPECT_EQ(advance(bold), bold_advance);
  // The third call was a hit, so there is one entry for each face.
  EXPECT_EQ(thread_run_cache().size(), 2u);
}

}  // namespace
}  // namespace font
