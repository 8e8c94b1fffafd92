/*
 * Checks the step that moves page content onto the tables it lies on. The tests look at both
 * sides, what the table gained and what stayed in the page lists, because moved items are taken
 * out of those lists in place.
 */
#include "analysis/tables/table_filling.h"

#include <gtest/gtest.h>

#include "analysis/tables/table_builders.h"

namespace {

using morvent::testing::grid_table;
using morvent::testing::text_span;
using morvent::utils::TableFilling;
using nimbel::common::Fill;
using nimbel::common::Hyperlink;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextSpan;

// Holds the lists the call under test works on; images and strokes stay empty in these tests.
struct PageLists {
  std::vector<TextSpan> spans;
  std::vector<nimbel::common::ImageObject> images;
  std::vector<Fill> fills;
  std::vector<nimbel::common::Stroke> strokes;
  std::vector<Hyperlink> links;
};

Fill fill_over(Rect box) {
  Fill shape;
  shape.rect = box;
  return shape;
}

Hyperlink link_over(Rect box) {
  Hyperlink link;
  link.rect = box;
  return link;
}

void fill(PageLists& page, std::vector<TableObject>& tables) {
  TableFilling::move_data_to_table_object(nimbel::common::ConvertType::kDocx, page.spans, page.images, page.fills,
                                          page.strokes, page.links, &tables, {});
}

TEST(TableFillingTest, CellsTakeTheUprightSpansOnTheTable) {
  PageLists page;
  // The columns meet at x 150: "Item" lies left of it, "Count" right of it, and "aside" is beyond
  // the table's right edge at 200.
  page.spans = {text_span("Item", {110, 105, 130, 115}), text_span("Count", {160, 105, 185, 115}),
                text_span("aside", {300, 105, 330, 115})};
  TextSpan turned = text_span("turned", {110, 125, 140, 135});
  // Its box lies inside the first cell of the second row, so this small rotation alone keeps it on
  // the page.
  turned.rotation = 0.01f;
  page.spans.push_back(turned);
  std::vector<TableObject> tables{grid_table({100, 100, 200, 140}, 2, 2)};
  fill(page, tables);
  ASSERT_EQ(tables[0].cell_texts.size(), 4u);
  ASSERT_EQ(tables[0].cell_texts[0].size(), 1u);
  EXPECT_EQ(tables[0].cell_texts[0][0].get_text(false), "Item");
  ASSERT_EQ(tables[0].cell_texts[1].size(), 1u);
  EXPECT_EQ(tables[0].cell_texts[1][0].get_text(false), "Count");
  ASSERT_EQ(page.spans.size(), 2u);
  EXPECT_EQ(page.spans[0].text, "aside");
  EXPECT_EQ(page.spans[1].text, "turned");
}

TEST(TableFillingTest, AnnotationsOnTheTableMoveUnlessTheyCoverIt) {
  PageLists page;
  // The first fill encloses the whole table, as a page background would, and must stay; the second
  // lies within one cell.
  page.fills = {fill_over({0, 0, 600, 800}), fill_over({110, 105, 140, 115})};
  // A centre exactly on the table's right edge at 200 still counts as on the table.
  page.links = {link_over({190, 110, 210, 120}), link_over({201, 110, 221, 120})};  // centres x 200 and 211
  std::vector<TableObject> tables{grid_table({100, 100, 200, 140}, 2, 2)};
  fill(page, tables);
  ASSERT_EQ(page.fills.size(), 1u);
  EXPECT_EQ(page.fills[0].rect, (Rect{0, 0, 600, 800}));
  ASSERT_EQ(tables[0].fills.size(), 1u);
  ASSERT_EQ(tables[0].links.size(), 1u);
  EXPECT_EQ(tables[0].links[0].rect.left, 190.0f);
  EXPECT_EQ(page.links.size(), 1u);
}

TEST(TableFillingTest, NoTablesChangesNothing) {
  PageLists page;
  page.spans = {text_span("Item", {110, 105, 130, 115})};
  // Called directly because the helper above passes a table list in every case, and here the
  // pointer is null.
  TableFilling::move_data_to_table_object(nimbel::common::ConvertType::kDocx, page.spans, page.images, page.fills,
                                          page.strokes, page.links, nullptr, {});
  EXPECT_EQ(page.spans.size(), 1u);
}

}  // namespace
