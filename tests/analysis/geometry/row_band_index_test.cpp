#include "analysis/geometry/row_band_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace morvent::utils {
namespace {

using nimbel::common::Rect;

// Every filed box that overlaps `query` on y (no tolerance) and lies after `after` must be a
// candidate, and so is every earlier one among the candidates before it; candidates come
// ascending, each once.
void expect_finds_every_overlap(const RowBandIndex& index, const std::vector<Rect>& filed, const Rect& query,
                                std::size_t after, const std::string& name) {
  const std::vector<std::size_t> found = index.candidates_after(query, after);
  for (std::size_t k = 1; k < found.size(); ++k) ASSERT_LT(found[k - 1], found[k]) << name;
  for (std::size_t j = after + 1; j < filed.size(); ++j) {
    if (!filed[j].is_overlap_on_y(query, 0.0f)) continue;
    EXPECT_TRUE(std::binary_search(found.begin(), found.end(), j)) << name << ": box " << j << " missed";
  }
  const std::vector<std::size_t> before = index.candidates_before(query, after);
  for (std::size_t k = 1; k < before.size(); ++k) ASSERT_LT(before[k - 1], before[k]) << name;
  for (std::size_t j = 0; j < after && j < filed.size(); ++j) {
    if (!filed[j].is_overlap_on_y(query, 0.0f)) continue;
    EXPECT_TRUE(std::binary_search(before.begin(), before.end(), j)) << name << ": box " << j << " missed before";
  }
}

Rect random_box(std::mt19937& rng) {
  std::uniform_real_distribution<float> y(-50.0f, 850.0f);
  std::uniform_real_distribution<float> h(0.0f, 14.0f);
  std::uniform_int_distribution<int> kind(0, 19);
  const float top = y(rng);
  switch (kind(rng)) {
    case 0: return {0, top, 10, top - h(rng)};            // upside down
    case 1: return {0, top, 10, top};                     // no height
    case 2: return {0, 0, 10, 800};                       // page-tall
    case 3: return {0, NAN, 10, top};                     // not a number
    case 4: return {0, -INFINITY, 10, top};               // unbounded above
    case 5: return {0, top, 10, 1e30f};                   // far below the extent
    default: return {0, top, 10, top + h(rng)};
  }
}

TEST(RowBandIndexTest, CandidatesHoldEveryOverlapAsAFullScanFindsIt) {
  std::mt19937 rng(81);
  for (int round = 0; round < 20; ++round) {
    std::vector<Rect> filed(400);
    for (Rect& box : filed) box = random_box(rng);
    RowBandIndex index(filed);
    for (std::size_t i = 0; i < filed.size(); ++i) index.file(i, filed[i]);
    // Boxes that changed are filed again with their new extent.
    for (int change = 0; change < 60; ++change) {
      const std::size_t i = rng() % filed.size();
      filed[i] = random_box(rng);
      index.file(i, filed[i]);
    }
    for (int q = 0; q < 200; ++q) {
      const std::size_t after = rng() % filed.size();
      expect_finds_every_overlap(index, filed, random_box(rng), after, "round " + std::to_string(round));
    }
  }
}

TEST(RowBandIndexTest, ExtentsWithoutBandsStillFindEveryBox) {
  struct Case {
    const char* name;
    std::vector<Rect> boxes;
  };
  const std::vector<Case> cases = {
      {"none", {}},
      {"one line", {{0, 10, 5, 20}, {6, 10, 9, 20}}},
      {"no heights", {{0, 10, 5, 10}, {6, 10, 9, 10}, {0, 12, 5, 12}}},
      {"only not a number", {{0, NAN, 5, NAN}, {0, NAN, 5, 3}}},
      {"infinite extent", {{0, -INFINITY, 5, INFINITY}, {0, 5, 5, 9}}},
  };
  for (const Case& c : cases) {
    RowBandIndex index(c.boxes);
    for (std::size_t i = 0; i < c.boxes.size(); ++i) index.file(i, c.boxes[i]);
    for (const Rect& query : c.boxes) expect_finds_every_overlap(index, c.boxes, query, 0, c.name);
    expect_finds_every_overlap(index, c.boxes, {0, 0, 1, 1}, 0, c.name);
  }
}

TEST(RowBandIndexTest, FarRowsAreNotCandidates) {
  std::vector<Rect> rows;
  for (int r = 0; r < 100; ++r) rows.push_back({0, r * 14.0f, 100, r * 14.0f + 10});
  RowBandIndex index(rows);
  for (std::size_t i = 0; i < rows.size(); ++i) index.file(i, rows[i]);
  // A 10 pt row on a 14 pt pitch meets only bands of its own and its neighbours' rows.
  EXPECT_LE(index.candidates_after(rows[50], 0).size(), 3u);
}

}  // namespace
}  // namespace morvent::utils
