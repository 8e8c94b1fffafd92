/*
 * Checks merge_docx_lattice_rows_before_layout, which finds rows whose cells share left edges and
 * rewrites them as runs behind tabs with a common tab stop. Pages are built from one-line objects,
 * passed through the merge and compared as strings from object_texts. Positive cases also check
 * the stops and the flag on the tabbed runs; negative cases expect the same texts as before and no
 * stops.
 */
#include "analysis/page/docx_lattice_row_merge.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "one_line_texts.h"

namespace morvent::utils {
namespace {

using morvent::testing::object_texts;
using morvent::testing::one_line_text;
using morvent::testing::text_span;
using nimbel::common::Page;

constexpr float kLeftMargin = 72.0f;

Page page_of(std::vector<nimbel::common::PageObject> objects) {
  Page page;
  page.left_margin = kLeftMargin;
  page.objects = std::move(objects);
  return page;
}

// Every run written behind a tab says that it starts at one.
bool tabbed_runs_start_at_tab(const Page& page) {
  for (const auto& object : page.objects) {
    for (const auto& line : object.get_text()->lines) {
      for (const auto& run : line.spans) {
        if (run.tab_count > 0 && !run.is_split_piece) return false;
      }
    }
  }
  return true;
}

// Rows 20 points apart, each one object: a key at 72 and a value at `value_lefts[i]`.
Page key_value_rows(const std::vector<float>& value_lefts) {
  std::vector<nimbel::common::PageObject> objects;
  float top = 100.0f;
  for (float left : value_lefts) {
    objects.push_back(one_line_text({text_span("Key", 72.0f, top), text_span("Value", left, top)}));
    top += 20.0f;
  }
  return page_of(std::move(objects));
}

TEST(DocxLatticeRowMergeTest, ThreeRowsOnSharedColumnsGetOneTabStop) {
  // Sorted, the value lefts are 199, 200 and 201: edges a point apart still count as one column,
  // and the stop is 200 - 72 = 128.
  Page page = key_value_rows({200.0f, 201.0f, 199.0f});
  merge_docx_lattice_rows_before_layout(page);
  EXPECT_EQ(object_texts(page), (std::vector<std::string>{"Key\tValue", "Key\tValue", "Key\tValue"}));
  // The column's upper median left 200, less the margin.
  for (const auto& object : page.objects) EXPECT_EQ(object.get_text()->tab_stops, (std::set<float>{128.0f}));
  EXPECT_TRUE(tabbed_runs_start_at_tab(page));
}

TEST(DocxLatticeRowMergeTest, ACellInsideASpanSplitsIt) {
  // "Key" then the value, one span with the gap made of spaces: 72 + 5 x 25 = 197.
  const std::string gapped = "Key" + std::string(22, ' ') + "Value";
  std::vector<nimbel::common::PageObject> objects;
  for (float top : {100.0f, 120.0f, 140.0f}) objects.push_back(one_line_text(gapped, 72.0f, top));
  Page page = page_of(std::move(objects));
  for (auto& object : page.objects) {
    for (auto& c : object.get_text()->lines.front().spans.front().chars) {
      // With the blanks' boxes empty, the glyphs that keep a box form two groups, Key from 72 to
      // 87 and Value from 197 on.
      if (c.code_point == ' ') c.box = {};  // blanks without ink
    }
  }
  merge_docx_lattice_rows_before_layout(page);
  // The 22 blanks stay with the Key piece and one tab goes before the Value piece, whose stop is
  // 197 - 72 = 125.
  const std::string split = "Key" + std::string(22, ' ') + "\tValue";
  EXPECT_EQ(object_texts(page), (std::vector<std::string>{split, split, split}));
  EXPECT_EQ(page.objects[0].get_text()->tab_stops, (std::set<float>{125.0f}));
  EXPECT_TRUE(tabbed_runs_start_at_tab(page));
}

// Labels and values are objects of their own, listed so that the rows interleave.
Page interleaved_rows() {
  std::vector<nimbel::common::PageObject> objects;
  for (float top : {100.0f, 120.0f, 140.0f}) objects.push_back(one_line_text("Key", 72.0f, top));
  // Listing the values from the bottom up puts the two halves of the row at 100 first and last on
  // the page. The lefts 72 and 200 do line up over three rows, so it is the object order that
  // rules out the merge.
  for (float top : {140.0f, 120.0f, 100.0f}) objects.push_back(one_line_text("Value", 200.0f, top));
  return page_of(std::move(objects));
}

TEST(DocxLatticeRowMergeTest, RowsThatMakeNoLatticeStayAsTheyAre) {
  struct Case {
    const char* name;
    std::function<Page()> make;
  };
  // The two rows share their columns but are one short of the three that merge above, and the
  // values at 150, 250 and 350 stand 100 points apart.
  const Case cases[] = {
      {"two rows", [] { return key_value_rows({200.0f, 200.0f}); }},
      {"interleaved rows", interleaved_rows},
      {"no shared column", [] { return key_value_rows({150.0f, 250.0f, 350.0f}); }},
  };
  for (const Case& c : cases) {
    Page page = c.make();
    const std::vector<std::string> before = object_texts(page);
    merge_docx_lattice_rows_before_layout(page);
    EXPECT_EQ(object_texts(page), before) << c.name;
    for (const auto& object : page.objects) EXPECT_TRUE(object.get_text()->tab_stops.empty()) << c.name;
  }
}

}  // namespace
}  // namespace morvent::utils
