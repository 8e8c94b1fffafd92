/*
 * Turns page objects and backgrounds into a list of sheet row boundaries and compares it with
 * lists worked out by hand, where the first and last values are the page's top and bottom. Two
 * later steps are tested on their own: visual_row_span_for picks rows from a finished list, and
 * snap_to_text_row_band stretches a one-line text to a band, which is checked against a plain scan
 * of the bands.
 */
#include "writers/spreadsheet/xlsx_visual_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sheet_test_support.h"

namespace morvent::conversion::xlsx::xlsx_visual_rows {
namespace {

using nimbel::common::PageObject;
using nimbel::common::Rect;

const Rect kLetter{0, 0, 612, 792};

// Objects of a page under test, owned here, with the pointer list the layout reads.
struct PageObjects {
  // pointers() hands out addresses into this vector, so nothing may be added or removed while a
  // pointer list or a covered set is in use.
  std::vector<PageObject> owned;
  std::vector<PageObject*> pointers() {
    std::vector<PageObject*> out;
    for (PageObject& object : owned) out.push_back(&object);
    return out;
  }
};

PageObject line_text(const Rect& rect) { return morvent::testing::text_page_object("word", rect); }
PageObject paragraph(const Rect& rect) {
  return morvent::testing::text_page_object(std::vector<std::string>{"one", "two"}, rect);
}

std::vector<float> rows_of(PageObjects& page,
                           const std::vector<VisualBackground>& backgrounds = {}) {
  return VisualRows::build_visual_row_boundaries(page.pointers(), {}, backgrounds, kLetter).rows;
}

void expect_rows(const std::vector<float>& actual, const std::vector<float>& expected,
                 const char* name) {
  // A failed ASSERT leaves only this helper, not the calling test; it keeps the loop from indexing
  // past a shorter list.
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], 1e-3) << name << " at " << i;
  }
}

TEST(VisualRowsTest, SingleLineTextsShareARowPerVisualLine) {
  struct Case {
    const char* name;
    Rect first;
    Rect second;
    std::vector<float> rows;
  };
  // In the last case the gap is 123 - 110 = 13 pt, past the limit of 12, so the bottom at 110
  // stays a row.
  const Case cases[] = {
      // One of them 1 pt lower: one band from 100 to 111.
      {"one line", {100, 100, 200, 110}, {300, 101, 400, 111}, {0, 100, 111, 792}},
      // Centres 7 pt apart (overlap 3/10): two bands; 110 lies closer than 4.752 pt below the
      // second band's top and is dropped.
      {"two lines", {100, 100, 200, 110}, {300, 107, 400, 117}, {0, 100, 107, 117, 792}},
      // A 5 pt gap: the first band's bottom is no row (limit 12.5 clamped to 12).
      {"close bands", {100, 100, 200, 110}, {100, 115, 200, 125}, {0, 100, 115, 125, 792}},
      {"apart bands", {100, 100, 200, 110}, {100, 123, 200, 133}, {0, 100, 110, 123, 133, 792}},
  };
  for (const Case& c : cases) {
    PageObjects page{{line_text(c.first), line_text(c.second)}};
    expect_rows(rows_of(page), c.rows, c.name);
  }
}

TEST(VisualRowsTest, ThinRowsYieldToTablesAndObjectTops) {
  struct Case {
    const char* name;
    std::vector<PageObject> objects;
    std::vector<float> rows;
  };
  // Not const, because the loop moves the objects out. The bottom at 200 gives way both to a top
  // at 198 and to one at 202, while two tops at that distance both stay.
  Case cases[] = {
      {"two paragraph tops 2 pt apart stay",
       {paragraph({50, 100, 300, 200}), paragraph({320, 102, 500, 250})},
       {0, 100, 102, 200, 250, 792}},
      {"a bottom 2 pt below a top is dropped",
       {paragraph({50, 100, 300, 200}), paragraph({320, 198, 500, 300})},
       {0, 100, 198, 300, 792}},
      {"a top 2 pt below a bottom replaces it",
       {paragraph({50, 100, 300, 200}), paragraph({50, 202, 300, 300})},
       {0, 100, 202, 300, 792}},
  };
  for (Case& c : cases) {
    PageObjects page{std::move(c.objects)};
    expect_rows(rows_of(page), c.rows, c.name);
  }

  // A table grid line 2 pt below a paragraph's top is protected.
  nimbel::common::TableObject grid = morvent::testing::grid_table({{"a"}});
  grid.rect = {50, 102, 500, 200};
  grid.table_cells = {{{1, 1, 1, 1}, grid.rect}};
  PageObjects with_table{{paragraph({50, 100, 300, 300}), morvent::testing::table_page_object(grid)}};
  expect_rows(rows_of(with_table), {0, 100, 102, 200, 300, 792}, "table line");
}

TEST(VisualRowsTest, SmallBackgroundOverATableGivesNoRows) {
  nimbel::common::TableObject grid = morvent::testing::grid_table({{"a"}});
  grid.rect = {50, 100, 500, 200};
  grid.table_cells = {{{1, 1, 1, 1}, grid.rect}};
  PageObjects page{{morvent::testing::table_page_object(grid)}};
  const nimbel::common::Color grey{200, 200, 200, 255};
  expect_rows(rows_of(page, {{{60, 120, 70, 130}, grey}}), {0, 100, 200, 792}, "small box");
  // A band across the page bounds rows even over the table.
  expect_rows(rows_of(page, {{{0, 140, 612, 180}, grey}}), {0, 100, 140, 180, 200, 792}, "band");
}

TEST(VisualRowsTest, CoveredObjectsAndEmptyPagesGiveOneRow) {
  PageObjects page{{paragraph({50, 100, 300, 200})}};
  // Covered objects are recognised by address, so the set must hold the same addresses that
  // pointers() returns.
  const std::unordered_set<const PageObject*> covered{&page.owned[0]};
  const VisualRowLayout layout =
      VisualRows::build_visual_row_boundaries(page.pointers(), covered, {}, kLetter);
  expect_rows(layout.rows, {0, 792}, "covered");
  EXPECT_TRUE(layout.band_rects.empty());
}

TEST(VisualRowsTest, OneLineTextTakesTheRowHoldingItsCentre) {
  const std::vector<float> rows{0, 100, 110, 792};
  // A row holds its top boundary but not its bottom one: 110 belongs to row 2 (110 to 792), not to
  // row 1.
  const PageObject text = line_text({0, 105, 50, 115});  // centre exactly on 110
  EXPECT_EQ(VisualRows::visual_row_span_for(text, text.rect, rows), std::make_pair(2, 2));
  // The box reaches over rows 0 to 2, yet for a single line only the centre counts.
  const PageObject tall = line_text({0, 40, 50, 170});  // centre 105
  EXPECT_EQ(VisualRows::visual_row_span_for(tall, tall.rect, rows), std::make_pair(1, 1));
  const PageObject block = paragraph({0, 50, 50, 300});
  EXPECT_EQ(VisualRows::visual_row_span_for(block, block.rect, rows), std::make_pair(0, 2));
  // A single boundary encloses no row, and the span falls back to (0, 0).
  EXPECT_EQ(VisualRows::visual_row_span_for(text, text.rect, {0}), std::make_pair(0, 0));
}

// The band a full scan of every band chooses: most overlap, then the nearer centre, then the
// first in band order.
Rect snapped_by_full_scan(const Rect& rect, const std::vector<Rect>& bands) {
  const float c = (rect.top + rect.bottom) * 0.5f;
  const Rect* chosen = nullptr;
  float best = 0.0f;
  for (const Rect& band : bands) {
    const float u = std::min(band.bottom, rect.bottom) - std::max(band.top, rect.top);
    // A band qualifies only if it really overlaps the box and the box's centre lies inside it or
    // at most 1 pt outside.
    if (u <= 0.0f || c < band.top - 1.0f || c > band.bottom + 1.0f) continue;
    const float centre = (band.top + band.bottom) * 0.5f;
    // Overlaps within 0.001 pt count as equal. A 2 pt box inside two overlapping bands has overlap
    // 2 with both, so the nearer centre decides; the strict comparison keeps the earlier band on a
    // full tie.
    if (chosen == nullptr || u > best + 0.001f ||
        (std::fabs(u - best) <= 0.001f &&
         std::fabs(centre - c) < std::fabs((chosen->top + chosen->bottom) * 0.5f - c))) {
      chosen = &band;
      best = u;
    }
  }
  return chosen == nullptr ? rect : Rect{rect.left, chosen->top, rect.right, chosen->bottom};
}

TEST(VisualRowsTest, SnapReadsOnlyNearBandsAndChoosesAsAFullScan) {
  // Bands of 4 to 14 pt every 6 pt, so that neighbours overlap, and one band 300 pt tall
  // that widens the window for every box.
  std::vector<Rect> sorted;
  for (int i = 0; i < 120; ++i) {
    const float top = 6.0f * static_cast<float>(i);
    sorted.push_back({0, top, 612, top + 4.0f + static_cast<float>(i % 11)});
  }
  sorted.push_back({0, 200.5f, 612, 500.5f});
  // The tall band was appended after tops up to 714 and has to move between 198 and 204. Both
  // results depend on this order, since full ties go to the first band.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Rect& a, const Rect& b) { return a.top < b.top; });
  const RowBandBoxes bands(sorted);
  for (int step = 0; step < 1600; ++step) {
    const float top = 0.45f * static_cast<float>(step) - 5.0f;
    const PageObject text = line_text({40, top, 90, top + 2.0f + static_cast<float>(step % 7)});
    ASSERT_EQ(VisualRows::snap_to_text_row_band(text, text.rect, bands), snapped_by_full_scan(text.rect, sorted))
        << "box at " << top;
  }
}

TEST(VisualRowsTest, SnapStretchesOneLineTextToItsBand) {
  const RowBandBoxes bands({{0, 100, 612, 111}, {0, 120, 612, 130}});
  const PageObject text = line_text({40, 101, 90, 109});
  EXPECT_EQ(VisualRows::snap_to_text_row_band(text, text.rect, bands), (Rect{40, 100, 90, 111}));
  // 112 to 118 lies in the gap between the bands (111 to 120), so the rectangle comes back
  // unchanged.
  const PageObject between = line_text({40, 112, 90, 118});
  EXPECT_EQ(VisualRows::snap_to_text_row_band(between, between.rect, bands), between.rect);
  const PageObject block = paragraph({40, 101, 90, 109});
  EXPECT_EQ(VisualRows::snap_to_text_row_band(block, block.rect, bands), block.rect);
}

TEST(VisualRowsTest, ManyLinesOfTinyCellsBandByLine) {
  // 100 lines of 100 boxes, 4 pt high, 6 pt apart; every other box 0.5 pt lower.
  std::vector<Rect> rects;
  for (int row = 0; row < 100; ++row) {
    for (int col = 0; col < 100; ++col) {
      const float top = 6.0f * static_cast<float>(row) + (col % 2 == 0 ? 0.0f : 0.5f);
      rects.push_back(
          {6.0f * static_cast<float>(col), top, 6.0f * static_cast<float>(col) + 5, top + 4});
    }
  }
  const std::vector<TextRowBand> bands = VisualRows::build_text_row_bands(rects);
  // Boxes of one line overlap by 3.5 of their 4 pt, while 1.5 pt separate a band's bottom from the
  // next line, so lines must neither split nor merge.
  ASSERT_EQ(bands.size(), 100u);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    EXPECT_EQ(bands[i].rects.size(), 100u);
    EXPECT_FLOAT_EQ(bands[i].top, 6.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(bands[i].bottom, 6.0f * static_cast<float>(i) + 4.5f);
  }
}

}  // namespace
}  // namespace morvent::conversion::xlsx::xlsx_visual_rows
