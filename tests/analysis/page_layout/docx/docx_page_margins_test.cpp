/*
 * Checks that pages of one size are given common side margins while their content stays where it
 * was. The builders make pages whose columns split the width between the margins evenly, and
 * PageLayout::unify_docx_page_margins then changes those pages in place. What a margin loses is
 * expected back as indent on the objects of the outer columns, and the page, section and column
 * rectangles follow the new margins. Page size and the presence of content decide which pages
 * influence each other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/page_layout_builders.h"

namespace morvent::core::docx_page_margins {
namespace {

using nimbel::common::Column;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::Section;
using testing::blank_page;
using testing::text_at;
using testing::text_line;
using testing::text_object;

// A two-line paragraph at `left` with a tab stop at 36 pt.
PageObject two_line_paragraph(float left) {
  // Two lines matter here: sheets of single lines get equal margins on both sides, which would mix
  // up the separate left and right results.
  PageObject object = text_object({text_line(U"first", left, 100, 10, 5), text_line(U"second", left, 112, 10, 5)});
  object.get_text()->tab_stops = {36.0f};
  return object;
}

// A letter page with the given side margins and one section whose columns hold the objects.
Page laid_out_page(float left, float right, std::vector<std::vector<PageObject>> columns) {
  Page page = blank_page(612, 792);
  page.left_margin = left;
  page.right_margin = right;
  page.content_rect = {left, 50, 612 - right, 742};
  Section section;
  section.rect = page.content_rect;
  // The columns have no gaps. Three of them between margins of 72 and 90 are (612 - 162) / 3 = 150
  // pt wide each.
  const float width = (page.content_rect.width()) / static_cast<float>(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    Column column;
    column.rect = {left + width * i, 50, left + width * (i + 1), 742};
    column.objects = std::move(columns[i]);
    section.columns.push_back(std::move(column));
  }
  page.sections.push_back(std::move(section));
  return page;
}

std::vector<PageObject> one(PageObject object) {
  std::vector<PageObject> objects;
  // Pushing moves the object in, where a braced list would copy it.
  objects.push_back(std::move(object));
  return objects;
}

TEST(DocxPageMarginsTest, PagesOfOneSizeShareTheSmallestMargins) {
  std::vector<Page> pages;
  pages.push_back(laid_out_page(72, 72, {one(two_line_paragraph(72))}));
  pages.push_back(laid_out_page(54, 60, {one(two_line_paragraph(54))}));
  // The sides are settled separately: the smaller of 72 and 54 on the left, the smaller of 72 and
  // 60 on the right. The content then ends at 612 - 60 = 552.
  PageLayout::unify_docx_page_margins(pages);
  for (const Page& page : pages) {
    EXPECT_FLOAT_EQ(page.left_margin, 54);
    EXPECT_FLOAT_EQ(page.right_margin, 60);
    EXPECT_EQ(page.content_rect.left, 54);
    EXPECT_EQ(page.content_rect.right, 552);
    EXPECT_EQ(page.sections[0].rect.left, 54);
    EXPECT_EQ(page.sections[0].columns[0].rect.right, 552);
  }
  // The first page's paragraph keeps its place: 18 pt more left indent, 12 pt more right
  // indent, its tab stop 18 pt further right.
  const auto* moved = pages[0].sections[0].columns[0].objects[0].get_text();
  EXPECT_FLOAT_EQ(moved->left_indent, 18);
  EXPECT_FLOAT_EQ(moved->right_indent, 12);
  EXPECT_EQ(moved->tab_stops, (std::set<float>{54.0f}));
  // The second page already has the smallest margins, so nothing on it is shifted.
  const auto* kept = pages[1].sections[0].columns[0].objects[0].get_text();
  EXPECT_FLOAT_EQ(kept->left_indent, 0);
  EXPECT_EQ(kept->tab_stops, (std::set<float>{36.0f}));
}

TEST(DocxPageMarginsTest, OnlyTheOuterColumnsMove) {
  std::vector<Page> pages;
  pages.push_back(laid_out_page(
      72, 90, {one(two_line_paragraph(72)), one(two_line_paragraph(250)), one(two_line_paragraph(420))}));
  pages.push_back(laid_out_page(54, 54, {one(two_line_paragraph(54))}));
  PageLayout::unify_docx_page_margins(pages);
  const std::vector<Column>& columns = pages[0].sections[0].columns;
  struct Expected {
    float left;
    float right;
  };
  // The left margin falls from 72 to 54 and the right one from 90 to 54. The first column makes up
  // 18 pt on its left and the last 36 pt on its right, while the middle one touches no margin. A
  // page with a single column makes up both sides in it, as in the test above.
  const Expected expected[] = {{18, 0}, {0, 0}, {0, 36}};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto* text = columns[i].objects[0].get_text();
    EXPECT_FLOAT_EQ(text->left_indent, expected[i].left) << "column " << i;
    EXPECT_FLOAT_EQ(text->right_indent, expected[i].right) << "column " << i;
  }
  EXPECT_EQ(columns.front().rect.left, 54);
  EXPECT_EQ(columns.back().rect.right, 558);
}

TEST(DocxPageMarginsTest, SingleLineSheetsBecomeSymmetric) {
  std::vector<Page> pages;
  // The smallest margins are 60 on the left and 80 on the right. As the sheets hold only one-line
  // texts, the smaller of these two is used on both sides.
  pages.push_back(laid_out_page(60, 80, {one(text_at(U"one line", 60, 100, 10, 5))}));
  pages.push_back(laid_out_page(70, 90, {one(text_at(U"one line", 70, 100, 10, 5))}));
  PageLayout::unify_docx_page_margins(pages);
  for (const Page& page : pages) {
    EXPECT_FLOAT_EQ(page.left_margin, 60);
    EXPECT_FLOAT_EQ(page.right_margin, 60);
  }
}

TEST(DocxPageMarginsTest, TablesMoveOnlyTheirLeftIndentAndListsTheirLevels) {
  // Both pages have a right margin of 72, so the only shift is 72 - 54 = 18 on the left. The
  // table's right indent stays at the 5 set here.
  PageObject table(ObjectType::kStandardTable, {72, 200, 400, 300}, 1.0f, -1);
  table.get_table()->right_indent = 5;
  PageObject list(ObjectType::kOrderedList, {72, 320, 400, 360}, 1.0f, -1);
  ListObject* items = list.get_list();
  items->numbering.levels.resize(2);
  items->numbering.levels[0].indent_left = 18;
  items->numbering.levels[0].tab_position = 18;
  // A tab position of 0 means that the level has no tab. Adding the shift would turn it into a
  // stop at 18, so it has to be left out, while the 18 of level 0 becomes 36.
  items->numbering.levels[1].tab_position = 0;
  // Item texts have indents of their own besides those of the levels, so they take the shift as
  // well.
  items->item_objects.push_back(*two_line_paragraph(90).get_text());
  std::vector<PageObject> column;
  column.push_back(std::move(table));
  column.push_back(std::move(list));
  column.push_back(two_line_paragraph(72));
  std::vector<Page> pages;
  pages.push_back(laid_out_page(72, 72, {std::move(column)}));
  pages.push_back(laid_out_page(54, 72, {one(two_line_paragraph(54))}));
  PageLayout::unify_docx_page_margins(pages);
  const std::vector<PageObject>& objects = pages[0].sections[0].columns[0].objects;
  EXPECT_FLOAT_EQ(objects[0].get_table()->left_indent, 18);
  EXPECT_FLOAT_EQ(objects[0].get_table()->right_indent, 5);
  const ListObject* moved = objects[1].get_list();
  EXPECT_FLOAT_EQ(moved->numbering.levels[0].indent_left, 36);
  EXPECT_FLOAT_EQ(moved->numbering.levels[0].tab_position, 36);
  EXPECT_FLOAT_EQ(moved->numbering.levels[1].tab_position, 0) << "no tab stays no tab";
  EXPECT_FLOAT_EQ(moved->item_objects[0].left_indent, 18);
}

TEST(DocxPageMarginsTest, SheetsWithoutContentKeepTheirMargins) {
  std::vector<Page> pages;
  // One column that holds no objects.
  pages.push_back(laid_out_page(72, 72, {{}}));
  Page other = laid_out_page(54, 54, {one(two_line_paragraph(54))});
  // Another width sets this page apart from the first one. The empty page then has no content of
  // its own size to go by and keeps 72 instead of taking over the 54.
  other.page_width = 595.3f;
  pages.push_back(std::move(other));
  PageLayout::unify_docx_page_margins(pages);
  EXPECT_FLOAT_EQ(pages[0].left_margin, 72);
  EXPECT_FLOAT_EQ(pages[0].right_margin, 72);
  EXPECT_FLOAT_EQ(pages[1].left_margin, 54);
}

}  // namespace
}  // namespace morvent::core::docx_page_margins
