/*
 * Checks that a table cut by page breaks is put back together on the page where it starts. The
 * tests build pages with a table near the foot of one and the head of the next, run the join over
 * the page vector in place, and read rows, heights and texts from the first part. They also look
 * at what is left behind: the later page loses its table and is flagged as continuing one.
 */
#include "analysis/page/table_continuation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tables/table_builders.h"

namespace table_continuation {
namespace {

using morvent::utils::TableContinuation;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextObject;

constexpr float kPageHeight = 842.0f;

// A table of `texts.size()` rows of three 100-point columns from `top`, 20 points a row.
PageObject table(float top, const std::vector<std::vector<std::string>>& texts, float column_width = 100) {
  const auto rows = static_cast<int>(texts.size());
  const Rect box{72, top, 72 + 3 * column_width, top + 20.0f * static_cast<float>(rows)};
  PageObject object(ObjectType::kStandardTable, box, 1.0f, 0);
  TableObject& t = *object.get_table();
  t = morvent::testing::grid_table(box, rows, 3);
  // Cells are filled in row order, three to a row, so cell 4 reads `texts[1][1]`. A row of `texts`
  // with fewer than three strings would be read past its end.
  for (std::size_t i = 0; i < t.table_cells.size(); ++i) {
    TextObject paragraph;
    const std::string& text = texts[i / 3][i % 3];
    if (!text.empty()) {
      nimbel::common::TextLine line;
      line.spans.push_back(morvent::testing::text_span(text, t.table_cells[i].second));
      paragraph.lines.push_back(line);
    }
    // An empty text still adds a paragraph, one without lines, so that `cell_texts` stays parallel
    // to `table_cells`.
    t.cell_texts.push_back({paragraph});
  }
  return object;
}

PageObject paragraph(float top) { return PageObject(ObjectType::kParagraph, {72, top, 500, top + 12}, 1.0f, 0); }

Page page_of(int number, std::vector<PageObject> objects) {
  Page page;
  page.number = number;
  page.page_width = 595;
  page.page_height = kPageHeight;
  page.sections.emplace_back().columns.emplace_back().objects = std::move(objects);
  return page;
}

std::vector<PageObject>& body(Page& page) { return page.sections.front().columns.front().objects; }

// Rows and columns count from 1, as the cell positions do. The paragraphs of a cell are run
// together without a separator, and a position where no cell starts gives "missing", which can't
// be mistaken for an empty cell.
std::string text_at(const TableObject& t, int row, int col) {
  for (std::size_t i = 0; i < t.table_cells.size(); ++i) {
    const auto& p = t.table_cells[i].first;
    if (p.start_row == row && p.start_col == col) {
      std::string text;
      for (const TextObject& paragraph : t.cell_texts[i]) text += paragraph.get_text(false);
      return text;
    }
  }
  return "missing";
}

const std::vector<std::string> kHeader = {"Item", "Quantity", "Price"};

TEST(TableContinuationTest, SecondPartJoinsWithoutItsRepeatedHeaderAndWithItsSplitRow) {
  std::vector<Page> pages;
  pages.push_back(page_of(1, {paragraph(100), table(700, {kHeader, {"Apples", "3", "1.20"}, {"Pears", "5", "first"}})}));
  // The row that opens with two blank cells carries on the "Pears" row of page 1.
  pages.push_back(page_of(2, {table(72, {kHeader, {"", "", "second"}, {"Plums", "7", "2.40"}}), paragraph(200)}));

  TableContinuation::join_tables_across_pages(pages);

  ASSERT_EQ(body(pages[1]).size(), 1u);
  EXPECT_EQ(body(pages[1]).front().get_table(), nullptr);
  EXPECT_TRUE(pages[1].continues_previous_table);
  const TableObject& joined = *body(pages[0]).back().get_table();
  // Three rows and three rows make four: the repeated header is dropped, and the split row merges
  // into "Pears", whose height becomes 20 + 20 = 40.
  ASSERT_EQ(joined.rows, 4);
  EXPECT_EQ(joined.height_of_rows, (std::vector<int32_t>{20, 20, 40, 20}));
  EXPECT_EQ(joined.table_cells.size(), 12u);
  EXPECT_EQ(joined.cell_texts.size(), joined.table_cells.size());
  EXPECT_EQ(text_at(joined, 3, 3), "firstsecond");
  EXPECT_EQ(text_at(joined, 4, 1), "Plums");
  EXPECT_FLOAT_EQ(joined.rect.bottom, 760 + 20 + 20);  // the split row and the last row
}

TEST(TableContinuationTest, OnlyTablesOfOneGridAtFootAndHeadJoin) {
  struct Case {
    const char* name;
    PageObject first;
    PageObject second;
  };
  const std::vector<std::vector<std::string>> rows = {kHeader, {"Apples", "3", "1.20"}};
  // Each case breaks one condition: columns of 140 points against 100, a first part that ends at
  // 340 on a page of 842, or a second part that starts at 400. The headers are equal in all three,
  // so a repeated header is not enough to join.
  const Case cases[] = {
      {"other column widths", table(700, rows), table(72, rows, 140)},
      {"first part above the foot", table(300, rows), table(72, rows)},
      {"second part below the head", table(700, rows), table(400, rows)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Page> pages;
    pages.push_back(page_of(1, {c.first}));
    pages.push_back(page_of(2, {c.second}));
    TableContinuation::join_tables_across_pages(pages);
    EXPECT_EQ(body(pages[1]).size(), 1u);
    EXPECT_FALSE(pages[1].continues_previous_table);
  }
}

// A table over three pages, the middle page holding nothing else, is one table.
TEST(TableContinuationTest, ARunOverThreePagesJoinsIntoTheFirstPart) {
  std::vector<Page> pages;
  pages.push_back(page_of(1, {table(700, {kHeader, {"A", "1", "1"}})}));
  pages.push_back(page_of(2, {table(72, {kHeader, {"B", "2", "2"}, {"C", "3", "3"}})}));
  pages.push_back(page_of(3, {table(72, {kHeader, {"D", "4", "4"}}), paragraph(200)}));
  TableContinuation::join_tables_across_pages(pages);
  const TableObject& joined = *body(pages[0]).back().get_table();
  // Two rows come from page 1, two from page 2 and one from page 3; both repeated headers are
  // gone.
  EXPECT_EQ(joined.rows, 5);
  EXPECT_EQ(text_at(joined, 5, 1), "D");
  // The middle page gives up its only object, and the run must still go on from the first part to
  // page 3.
  EXPECT_TRUE(body(pages[1]).empty());
  EXPECT_TRUE(pages[2].continues_previous_table);
}

}  // namespace
}  // namespace table_continuation
