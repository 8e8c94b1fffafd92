/*
 * Checks how x boundaries for a page's columns are derived from the edges of its text, tables and
 * layout columns. Most tests build a small 612 pt wide page, collect its objects, build the
 * boundaries and compare the sorted list within 0.001. Others call the merge rule for protected
 * boundaries directly, or expand contents objects into one paragraph per visible span. The
 * expected lists show three forces at work: weak edges are dropped, close edges are merged, and
 * columns that come out too narrow are undone.
 */
#include "writers/spreadsheet/xlsx_visual_columns.h"

#include <gtest/gtest.h>

#include "sheet_test_support.h"

namespace morvent::conversion::xlsx::xlsx_visual_columns {
namespace {

using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

PageObject text_at(const Rect& rect) { return morvent::testing::text_page_object("word", rect); }

// The single cell fills the whole table rectangle, so the table offers just its two outer edges
// and no inner column line.
PageObject table_at(const Rect& rect) {
  nimbel::common::TableObject table = morvent::testing::grid_table({{"a"}});
  table.rect = rect;
  table.table_cells = {{{1, 1, 1, 1}, rect}};
  return morvent::testing::table_page_object(table);
}

// A 612 x 792 page of one section holding the objects in one column without a rectangle.
Page letter_page(std::vector<PageObject> objects) {
  Page page = morvent::testing::page_of(1, {std::move(objects)});
  page.page_width = 612;
  page.page_height = 792;
  return page;
}

// Runs collection and building in the order they depend on each other, with no protected groups
// passed in.
std::vector<float> page_boundaries(Page& page) {
  return VisualColumns::build_visual_page_x_boundaries(
      page, VisualColumns::collect_visual_objects(page), {}, false);
}

void expect_list(const std::vector<float>& actual, const std::vector<float>& expected,
                 const char* name) {
  // The size check must come first, since the loop indexes both lists. A fatal failure here leaves
  // only this helper, so a caller's loop still goes on to its next case.
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], 1e-3) << name << " at " << i;
  }
}

TEST(VisualColumnsTest, TextEdgesNeedSupportToBecomeBoundaries) {
  PageObject right_aligned = text_at({300, 100, 500, 110});
  right_aligned.get_text()->horizontal_alignment = nimbel::common::AlignmentType::kRight;
  struct Case {
    const char* name;
    std::vector<PageObject> objects;
    std::vector<float> expected;
  };
  // In the third case the right edges 300 and 301.5 are 1.5 apart, so they join: their weights add
  // up to 2, which passes 1.9, and the boundary lands on their mean, (300 + 301.5) / 2 = 300.75.
  // In the last case the gap runs from 150 to 170, giving 160, while the lone right edge at 220 is
  // dropped like the one in the second case.
  Case cases[] = {
      {"empty page", {}, {0, 612}},
      // The content left edge is kept; a lone right edge weighs 1 < 1.9.
      {"single text", {text_at({100, 100, 300, 110})}, {0, 100, 612}},
      {"two right edges within 2.448",
       {text_at({100, 100, 300, 110}), text_at({100, 200, 301.5f, 210})},
       {0, 100, 300.75f, 612}},
      // With a table a right-aligned paragraph's right edge weighs 2 >= 1.5.
      {"right-aligned beside a table",
       {right_aligned, table_at({50, 400, 550, 500})},
       {0, 50, 500, 550, 612}},
      // Tables side by side 3 pt apart delimit columns of one band: both lines stay.
      {"tables 3 pt apart",
       {table_at({50, 100, 300, 200}), table_at({303, 100, 550, 200})},
       {0, 50, 300, 303, 550, 612}},
      // Two words with a 20 pt gap get a boundary in the middle of it.
      {"separated words",
       {text_at({100, 100, 150, 110}), text_at({170, 100, 220, 110})},
       {0, 100, 160, 612}},
  };
  // The cases are not const because each one's objects are moved into its page, so a case can be
  // used only once.
  for (Case& c : cases) {
    Page page = letter_page(std::move(c.objects));
    expect_list(page_boundaries(page), c.expected, c.name);
  }
}

TEST(VisualColumnsTest, StackedSectionEdgesMerge) {
  // Column edges of two sections one above the other, 3 pt apart (first pass tolerance 4.896).
  Page page = letter_page({});
  // The helper always creates one section; it is removed so that the two stacked ones below are
  // the only source of edges.
  page.sections.clear();
  for (const auto& [top, right] : {std::pair{0.0f, 300.0f}, std::pair{200.0f, 303.0f}}) {
    nimbel::common::Section section;
    // The sections cover 0 to 200 and 200 to 400, touching without overlapping. Their right edges
    // 300 and 303 therefore never delimit columns side by side, unlike the two tables 3 pt apart
    // in the test above, where both lines stay.
    section.rect = {0, top, 612, top + 200};
    nimbel::common::Column column;
    column.rect = {50, top, right, top + 200};
    section.columns.push_back(column);
    page.sections.push_back(section);
  }
  expect_list(page_boundaries(page), {0, 50, 300, 612}, "later edge dropped");
}

TEST(VisualColumnsTest, NarrowColumnsFromTextEdgesAreReverted) {
  struct Case {
    const char* name;
    float second_right;
    std::vector<float> expected;
  };
  // Pairs of stacked lines give weight-2 edges at 100 and 300, at 150 and second_right.
  const Case cases[] = {
      {"8 pt column reverted", 308, {0, 100, 612}},
      {"wide columns kept", 400, {0, 100, 150, 300, 400, 612}},
  };
  // With second_right at 308, the edges 300 and 308 enclose an 8 pt column, and the whole set of
  // text edges is given up, including the well supported one at 150; just the content's left edge
  // 100 remains. With 400, the narrowest column is 50 pt wide and all edges stay.
  for (const Case& c : cases) {
    Page page = letter_page({text_at({100, 100, 300, 110}), text_at({100, 150, 300, 160}),
                             text_at({150, 200, c.second_right, 210}),
                             text_at({150, 250, c.second_right, 260})});
    expect_list(page_boundaries(page), c.expected, c.name);
  }
}

TEST(VisualColumnsTest, ProtectedBoundariesMergeOnlyAcrossSeparateBands) {
  // Each group lists its boundaries, then the top and bottom of its band. Boundary 100 belongs to
  // the band 0 to 100 and 102 to the band 100 to 200; these only touch, so the two may merge.
  // Boundary 104 belongs to 50 to 150, which overlaps the first band, so it may not.
  const std::vector<ProtectedVisualBoundaryGroup> groups{
      {{0, 100, 200}, 0, 100}, {{0, 102, 200}, 100, 200}, {{0, 104, 200}, 50, 150}};
  EXPECT_FALSE(VisualColumns::can_merge_protected_visual_boundaries(100, 102, {}));
  EXPECT_FALSE(
      VisualColumns::can_merge_protected_visual_boundaries(100, 150, groups));  // 150 in no band
  EXPECT_TRUE(VisualColumns::can_merge_protected_visual_boundaries(100, 102, groups));
  EXPECT_FALSE(
      VisualColumns::can_merge_protected_visual_boundaries(100, 104, groups));  // bands overlap
  EXPECT_FALSE(VisualColumns::can_merge_protected_visual_boundaries(0, 100, groups));  // one band
}

// A contents object of one entry line: "Intro" at 72..100 and the page label at `label_left`.
PageObject contents_entry(int64_t leader_kind, float label_left, const std::string& middle = "") {
  nimbel::common::TextLine line;
  line.rect = {72, 100, label_left + 6, 110};
  for (const auto& [text, rect] :
       {std::pair{std::string("Intro"), Rect{72, 100, 100, 110}},
        std::pair{middle, Rect{110, 100, 300, 110}},
        std::pair{std::string("5"), Rect{label_left, 100, label_left + 6, 110}}}) {
    nimbel::common::TextSpan span;
    span.text = text;
    span.rect = rect;
    span.style.font_size = 10;
    // Underlined on purpose, so the test can tell that a generated dot leader does not inherit the
    // underline of its neighbours.
    span.style.underline = true;
    line.spans.push_back(span);
  }
  nimbel::common::CatalogueObject::CatalogueBody entry;
  entry.leader_kind = leader_kind;
  entry.text.lines.push_back(line);
  PageObject object(nimbel::common::ObjectType::kCatalogue, line.rect, 0.9f, 7);
  object.tag = 3;
  auto catalogue = std::make_unique<nimbel::common::CatalogueObject>();
  catalogue->entries.push_back(entry);
  object.payload = std::move(catalogue);
  return object;
}

TEST(VisualColumnsTest, ContentsEntriesSplitIntoSpanParagraphsWithDotLeaders) {
  PageObject before = text_at({72, 50, 200, 60});
  struct Case {
    const char* name;
    int64_t leader_kind;
    float label_left;
    std::string middle;
    std::vector<std::string> texts;  // of the objects replacing the contents object
  };
  // Leader from 100 + 5 to 500 - 5: trunc(390 / 2.8) = 139 dots.
  const Case cases[] = {
      {"dot leader", 2, 500, "", {"Intro", "5", std::string(139, '.')}},
      {"dots drawn", 2, 500, "....", {"Intro", "....", "5"}},
      {"other leader", 4, 500, "", {"Intro", "5"}},
      {"no room", 2, 115, "", {"Intro", "5"}},
  };
  for (const Case& c : cases) {
    PageObject contents = contents_entry(c.leader_kind, c.label_left, c.middle);
    std::vector<PageObject*> objects{&before, &contents};
    std::vector<PageObject> expanded;
    VisualColumns::expand_visual_catalogue_objects(objects, expanded);
    // The count is the replacements plus the untouched paragraph in front, and it guards the
    // indexing by i + 1 below.
    ASSERT_EQ(objects.size(), c.texts.size() + 1) << c.name;
    EXPECT_EQ(objects[0], &before) << c.name;
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      const nimbel::common::TextObject* text = objects[i + 1]->get_text();
      ASSERT_NE(text, nullptr) << c.name;
      ASSERT_EQ(text->lines.size(), 1u) << c.name;
      EXPECT_EQ(text->get_text(false), c.texts[i]) << c.name << " " << i;
      EXPECT_EQ(objects[i + 1]->tag, 3) << c.name;
      EXPECT_EQ(objects[i + 1]->num, 7) << c.name;
    }
    // Only the dot leader case has three texts and no middle text, so its leader sits at index 3,
    // after the paragraph, title and label.
    if (c.texts.size() == 3 && c.middle.empty()) {
      const PageObject& leader = *objects[3];
      EXPECT_EQ(leader.rect, (Rect{105, 100, 495, 110}));
      EXPECT_FALSE(leader.get_text()->lines[0].spans[0].style.underline);
      EXPECT_EQ(leader.get_text()->lines[0].spans[0].char_count, 139);
    }
  }

  // Nothing visible: the list stays as it was.
  PageObject empty(nimbel::common::ObjectType::kCatalogue, {0, 0, 10, 10}, 1.0f, -1);
  std::vector<PageObject*> objects{&empty};
  std::vector<PageObject> expanded;
  VisualColumns::expand_visual_catalogue_objects(objects, expanded);
  EXPECT_EQ(objects, std::vector<PageObject*>{&empty});
  EXPECT_TRUE(expanded.empty());
}

TEST(VisualColumnsTest, PageWithoutSizeHasNoBoundaries) {
  Page page = letter_page({text_at({100, 100, 300, 110})});
  // A zero height alone is enough: the width is still 612 and the text is still there, yet the
  // result is an empty list and not the pair {0, 612} that an empty page gives.
  page.page_height = 0;
  EXPECT_TRUE(page_boundaries(page).empty());
}

}  // namespace
}  // namespace morvent::conversion::xlsx::xlsx_visual_columns
