/*
 * Pins the value behaviour of FontInfo and of the CharMetricsMap it carries, which maps code
 * points to metrics. The FontInfo tests cover defaults, copying, moving and attribute_copy, which
 * merges a found face into the record of a source font. The map tests cover single and bulk
 * access, then copying while another thread inserts. Callers learn of an absent code point from a
 * false result or an empty optional, not from a zero metric.
 */
#include "font/font_info.h"

#include <gtest/gtest.h>

#include <thread>

namespace nimbel::common {
namespace {

// Sets just the advance and the delta ranges; the other fields keep their defaults.
CharMetrics metrics(float advance, std::vector<CharMetricsDeltaRange> ranges = {}) {
  CharMetrics m;
  m.advance_72 = advance;
  m.delta_ranges = std::move(ranges);
  return m;
}

TEST(FontInfoTest, Defaults) {
  const FontInfo info;
  EXPECT_EQ(info.weight_class, 400);
  EXPECT_EQ(info.width_class, 5);
  EXPECT_EQ(info.source_weight_class, 400);
  EXPECT_EQ(info.source_width_class, 5);
  EXPECT_EQ(info.font_size, 72.0f);
  EXPECT_EQ(info.horizontal_scale, 100);
  EXPECT_EQ(info.language, FontLanguage::kLatin);
  EXPECT_TRUE(info.source_font_identity.empty());
  EXPECT_EQ(info.units_per_em, 0);
  EXPECT_TRUE(info.char_metrics.empty());
}

TEST(FontInfoTest, AttributeCopyTakesTheFaceAndKeepsTheSource) {
  FontInfo source;
  source.source_font_identity = "pdf-font-object:12|name:ABCDEF+Foo";
  source.source_font_name = "foo";
  source.language = FontLanguage::kJapanese;
  source.sampled_advances[65] = 40.0f;
  source.source_weight_class = 300;
  source.horizontal_scale = 90;
  source.name_matched = true;
  // The source has an entry for 65 and the face one for 66. Afterwards only 66 may be left, which
  // shows that the metrics are replaced and not merged.
  source.char_metrics.insert(65, metrics(40.0f));

  FontInfo face;
  face.family = "Arial";
  face.normalized_family = "arial";
  face.path = "/fonts/LiberationSans-Bold.ttf";
  face.face_index = 1;
  face.bold = true;
  face.ascent_72 = 65.0f;
  // Differs from the source's Japanese on purpose, so the check below can tell a kept language
  // from a copied one.
  face.language = FontLanguage::kLatin;
  face.char_metrics.insert(66, metrics(48.0f));

  source.attribute_copy(face);
  EXPECT_EQ(source.family, "Arial");
  EXPECT_EQ(source.path, face.path);
  EXPECT_EQ(source.face_index, 1);
  EXPECT_TRUE(source.bold);
  EXPECT_EQ(source.ascent_72, 65.0f);
  EXPECT_TRUE(source.char_metrics.contains(66));
  EXPECT_FALSE(source.char_metrics.contains(65));
  EXPECT_EQ(source.source_font_identity, "pdf-font-object:12|name:ABCDEF+Foo");
  EXPECT_EQ(source.source_font_name, "foo");
  EXPECT_EQ(source.language, FontLanguage::kJapanese);
  EXPECT_EQ(source.sampled_advances.at(65), 40.0f);
  EXPECT_EQ(source.source_weight_class, 300);
  EXPECT_EQ(source.horizontal_scale, 90);
  EXPECT_TRUE(source.name_matched);

  // Copying a face onto itself must not lose its metrics, as clearing the target before reading
  // the source would. The earlier copy supplies the expected family.
  const FontInfo before = face;
  face.attribute_copy(face);
  EXPECT_EQ(face.family, before.family);
  EXPECT_EQ(face.char_metrics.size(), 1u);
}

TEST(FontInfoTest, CopiesAreDeepAndMovesLeaveEmptyRecords) {
  FontInfo original;
  original.family = "F";
  original.char_metrics.insert(65, metrics(40.0f, {{12, 13, 0.5f}}));
  FontInfo copy = original;
  // Changes the delta from 0.5 to 9 in the copy alone. If the nested range vector were shared, the
  // original would read 9 as well.
  copy.char_metrics.update(65, [](CharMetrics& m) { m.delta_ranges[0].delta = 9.0f; });
  EXPECT_EQ(original.char_metrics.find(65)->delta_ranges[0].delta, 0.5f);

  FontInfo moved = std::move(copy);
  EXPECT_EQ(moved.char_metrics.find(65)->delta_ranges[0].delta, 9.0f);
  // The moved-from record is read on purpose: its metrics map has to be empty, and the record must
  // accept a new value on the next line.
  EXPECT_TRUE(copy.char_metrics.empty());
  copy = original;
  EXPECT_EQ(copy.char_metrics.size(), 1u);
}

TEST(FontInfoTest, CopyAssigningARecordToItselfKeepsIt) {
  FontInfo info;
  info.family = "F";
  info.path = "/fonts/f.ttf";
  info.sampled_advances[65] = 40.0f;
  info.char_metrics.insert(65, metrics(40.0f, {{12, 13, 0.5f}}));
  // Both sides of the assignment are one object, so an operator that emptied its target first
  // would wipe names, samples and metrics alike.
  const FontInfo& same = info;
  info = same;
  EXPECT_EQ(info.family, "F");
  EXPECT_EQ(info.path, "/fonts/f.ttf");
  EXPECT_EQ(info.sampled_advances.at(65), 40.0f);
  ASSERT_TRUE(info.char_metrics.find(65).has_value());
  EXPECT_EQ(info.char_metrics.find(65)->delta_ranges.size(), 1u);
}

TEST(CharMetricsMapTest, InsertKeepsAndAssignReplaces) {
  CharMetricsMap map;
  EXPECT_TRUE(map.insert(65, metrics(40.0f)));
  // insert() reports false for a code point already present and leaves the stored 40 alone;
  // insert_or_assign() below is the call that overwrites it.
  EXPECT_FALSE(map.insert(65, metrics(50.0f)));
  EXPECT_EQ(map.advance_72(65), 40.0f);
  map.insert_or_assign(65, metrics(50.0f));
  EXPECT_EQ(map.advance_72(65), 50.0f);
  EXPECT_FALSE(map.advance_72(66).has_value());
  EXPECT_FALSE(map.update(66, [](CharMetrics&) {}));
  float read_advance = 0.0f;
  EXPECT_TRUE(map.read(65, [&read_advance](const CharMetrics& entry) { read_advance = entry.advance_72; }));
  EXPECT_EQ(read_advance, 50.0f);
  // The callback would set -1, so the unchanged 50 proves that it was not called.
  EXPECT_FALSE(map.read(66, [&read_advance](const CharMetrics&) { read_advance = -1.0f; }));
  EXPECT_EQ(read_advance, 50.0f) << "an absent entry is not read";
  // Only the keys are asked for: the 0.0 given with 65 need not match the stored advance of 50.
  EXPECT_TRUE(map.contains_all({{65, 0.0f}}));
  EXPECT_FALSE(map.contains_all({{65, 0.0f}, {66, 0.0f}}));
  // The bulk form adds 66 and overwrites 65, whose advance goes from 50 to 2.
  map.insert_or_assign_all({{66, metrics(1.0f)}, {65, metrics(2.0f)}});
  EXPECT_EQ(map.snapshot().size(), 2u);
  EXPECT_EQ(map.advance_72(65), 2.0f);
}

TEST(CharMetricsMapTest, AllEntriesPassNeedsEveryCodePointPresentAndPassing) {
  CharMetricsMap map;
  map.insert(65, metrics(40.0f));
  map.insert(66, metrics(10.0f));
  // With a limit of 20, code point 65 passes with 40 and 66 fails with 10.
  const auto wide = [](const CharMetrics& entry) { return entry.advance_72 > 20.0f; };
  struct Case {
    const char* name;
    CodePointValues code_points;
    bool expected;
  };
  // An empty request passes because nothing contradicts it. An absent code point fails the whole
  // request, whereas read_each() skips it.
  const Case cases[] = {
      {"nothing asked", {}, true},
      {"present and passing", {{65, 0.0f}}, true},
      {"present, failing", {{65, 0.0f}, {66, 0.0f}}, false},
      {"absent", {{65, 0.0f}, {67, 0.0f}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(map.all_entries_pass(c.code_points, wide), c.expected) << c.name;
  EXPECT_FALSE(CharMetricsMap{}.all_entries_pass({{65, 0.0f}}, wide)) << "an empty map has no entry";
}

// Elements are mapped to code points by the key function and read in their order; repeats are
// read again and absent code points skipped.
TEST(CharMetricsMapTest, ReadEachReadsTheEntriesOfTheKeyedElementsInOrder) {
  CharMetricsMap map;
  map.insert(65, metrics(40.0f));
  map.insert(66, metrics(10.0f));
  // Less 1000 these are 66, 67, 65 and 66. As 67 is absent, the advances read are 10, 40 and 10.
  const std::vector<uint32_t> elements = {1066, 1067, 1065, 1066};
  std::vector<float> read;
  map.read_each(elements, [](uint32_t element) { return element - 1000; },
                [&read](const CharMetrics& entry) { read.push_back(entry.advance_72); });
  EXPECT_EQ(read, (std::vector<float>{10.0f, 40.0f, 10.0f}));
  read.clear();
  CharMetricsMap{}.read_each(elements, [](uint32_t element) { return element; },
                             [&read](const CharMetrics& entry) { read.push_back(entry.advance_72); });
  EXPECT_TRUE(read.empty()) << "an empty map has no entry";
}

// Copies taken while the source grows hold whole states of it: the source gains code points
// 0, 1, 2, ... in order, so every copy holds exactly 0..size-1. Two maps assigned to each
// other at the same time must not deadlock.
TEST(CharMetricsMapTest, CopiesOfAGrowingMapAreWholeStatesOfIt) {
  constexpr uint32_t kEntries = 2000;
  CharMetricsMap source;
  CharMetricsMap left;
  CharMetricsMap right;
  std::vector<std::thread> threads;
  threads.emplace_back([&] {
    for (uint32_t code_point = 0; code_point < kEntries; ++code_point) source.insert(code_point, metrics(1.0f));
  });
  // Each copying thread counts in its own element, so the counters need no lock. The vector has
  // its full size before the threads start and is not resized while they run.
  std::vector<int> torn_copies(4, 0);
  for (std::size_t t = 0; t < torn_copies.size(); ++t) {
    // The index is captured by value because the loop changes t while the thread runs; the other
    // captures refer to locals that outlive the join.
    threads.emplace_back([&, t] {
      CharMetricsMap copy;
      // Repeats until a copy holds all 2000 entries, so copies are taken for as long as the source
      // grows. A copy of size 5 must hold 0 to 4, and a gap there counts as torn.
      do {
        copy = source;
        const CharMetricsMap::Map entries = copy.snapshot();
        for (uint32_t code_point = 0; code_point < entries.size(); ++code_point) {
          if (!entries.contains(code_point)) ++torn_copies[t];
        }
      } while (copy.size() < kEntries);
    });
  }
  // Both maps stay empty, so this pair exercises the locking and not the contents. A deadlock
  // would show as a join() that does not return.
  threads.emplace_back([&] {
    for (int round = 0; round < 2000; ++round) left = right;
  });
  threads.emplace_back([&] {
    for (int round = 0; round < 2000; ++round) right = left;
  });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(torn_copies, std::vector<int>(torn_copies.size(), 0));
}

}  // namespace
}  // namespace nimbel::common
