/*
 * Exercises how a page's objects are turned into sections and columns, the area and gap arithmetic
 * behind that, the merging of neighbouring blocks, and the handing out of objects to columns. The
 * section tests push objects onto a letter page, run PageLayout::get_page_sections and compare the
 * rectangles it leaves in page.sections; the page is input and output at once, so the loops build
 * a fresh one per case. The geometry and merge tests go round the page pass and give hand-made
 * Column blocks straight to the helpers. Distribution runs on sections written by hand, so its
 * result does not depend on section building.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "analysis/lines/line_builders.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/section_geometry.h"

namespace morvent::core::page_sections {
namespace {

using nimbel::common::Column;
using nimbel::common::ConvertType;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

// Sets the size alone; margins and object lists keep the defaults of Page, and a test that needs a
// left margin sets it itself.
Page letter_page() {
  Page page;
  page.page_width = 612;
  page.page_height = 792;
  return page;
}

// A paragraph with one 10 pt line per 12 pt of its box height.
PageObject paragraph(Rect box) {
  PageObject object(ObjectType::kParagraph, box, 1.0f, 0);
  // A line is added only while it fits whole: a box from 60 to 82 gets lines at 60 and 72, since
  // 72 + 10 = 82 still fits, while one from 100 to 200 stops after the line at 184.
  for (float top = box.top; top + 10 <= box.bottom; top += 12) {
    nimbel::common::TextLine line;
    line.spans.push_back(testing::text_span(U"word", box.left, top, 10, 5));
    // The line claims the full box width although its span holds one short word, so the line
    // extents agree with the box the test asked for.
    line.rect = {box.left, top, box.right, top + 10};
    object.get_text()->lines.push_back(line);
  }
  return object;
}

// Keeps the column order, so comparing the result with a literal list also checks that columns run
// from left to right.
std::vector<Rect> column_rects(const nimbel::common::Section& section) {
  std::vector<Rect> rects;
  for (const Column& column : section.columns) rects.push_back(column.rect);
  return rects;
}

TEST(PageSectionsTest, SingleObjectGivesOneColumnAnchoredAtTheLeftMargin) {
  for (const float margin : {0.0f, 40.0f}) {
    SCOPED_TRACE(margin);
    Page page = letter_page();
    page.left_margin = margin;
    page.objects.push_back(paragraph({72, 100, 540, 200}));
    PageLayout::get_page_sections(ConvertType::kHtml, page);
    // Has to be an ASSERT: sections[0] below would be out of range if no section came back.
    ASSERT_EQ(page.sections.size(), 1u);
    // Only the left edge depends on the margin: a margin of 40 pulls it out from 72 to 40, while a
    // margin of 0 counts as none and leaves the object's own 72. The other three edges are those
    // of the object.
    const Rect expected{margin > 0 ? margin : 72, 100, 540, 200};
    EXPECT_EQ(column_rects(page.sections[0]), std::vector<Rect>{expected});
    EXPECT_EQ(page.sections[0].export_state, nimbel::common::SectionExportState::kUntouched);
    EXPECT_FALSE(page.sections[0].section_break_after);
  }
}

TEST(PageSectionsTest, HeadingOverTwoColumnsGivesTwoSections) {
  for (const ConvertType type : {ConvertType::kHtml, ConvertType::kDocx}) {
    SCOPED_TRACE(static_cast<int>(type));
    Page page = letter_page();
    // The heading spans the gutter between 290 and 322, so it cannot share a section with the two
    // columns that start below it at 100.
    page.objects.push_back(paragraph({72, 60, 540, 82}));
    page.objects.push_back(paragraph({72, 100, 290, 400}));
    page.objects.push_back(paragraph({322, 100, 540, 400}));
    PageLayout::get_page_sections(type, page);
    ASSERT_EQ(page.sections.size(), 2u);
    // The parentheses round Rect keep the preprocessor from splitting the macro argument at the
    // commas inside the braces.
    EXPECT_EQ(column_rects(page.sections[0]), std::vector<Rect>{(Rect{72, 60, 540, 82})});
    EXPECT_EQ(column_rects(page.sections[1]), (std::vector<Rect>{{72, 100, 290, 400}, {322, 100, 540, 400}}));
    EXPECT_EQ(page.objects.size(), 3u);  // nothing crossed a block border
  }
}

// A list in the right column whose box starts at 95, above the left column's top at 100.
PageObject list_from(float first_item_top) {
  PageObject list(ObjectType::kOrderedList, Rect{322, 95, 540, 400}, 1.0f, 0);
  // Starting at 110 gives seven items, the last at 350; starting at 92 gives eight, the last at
  // 372. An item's centre lies 5 pt below its top, so the first centres are 115 and 97.
  for (float top = first_item_top; top < 390; top += 40) {
    nimbel::common::TextObject body;
    nimbel::common::TextLine line;
    // Only the line is given a rect; the item's own rect is left at its default, so the line is
    // what places the item on the page.
    line.rect = {340, top, 540, top + 10};
    body.lines.push_back(line);
    list.get_list()->item_objects.push_back(body);
  }
  return list;
}

TEST(PageSectionsTest, ListsBelowAClosingLineMoveWholeAndOthersKeepTheBlockOpen) {
  struct Case {
    const char* name;
    float first_item_top;
    // Expected column count of each section in page order; the length of the list is the expected
    // number of sections.
    std::vector<std::size_t> columns;
    float first_bottom;
  };
  const Case cases[] = {
      // Every item centred below 100: the heading's section ends at the heading, and the list,
      // clipped to 100, is the second column of the body.
      {"items below the line", 110, {1, 2}, 82},
      // An item centred at 97 keeps the block open over the whole page.
      {"an item above the line", 92, {1}, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page = letter_page();
    page.objects.push_back(paragraph({72, 60, 540, 82}));
    page.objects.push_back(paragraph({72, 100, 290, 400}));
    page.objects.push_back(list_from(c.first_item_top));
    PageLayout::get_page_sections(ConvertType::kHtml, page);
    std::vector<std::size_t> columns;
    for (const auto& section : page.sections) columns.push_back(section.columns.size());
    EXPECT_EQ(columns, c.columns);
    ASSERT_FALSE(page.sections.empty());
    EXPECT_EQ(page.sections[0].rect.bottom, c.first_bottom);
    if (c.columns.size() == 2) {
      EXPECT_EQ(column_rects(page.sections[1]), (std::vector<Rect>{{72, 100, 290, 400}, {322, 100, 540, 400}}));
    }
  }
}

TEST(PageSectionsTest, SideBySideColumnsFromTopToBottomShareOneSection) {
  Page page = letter_page();
  // The left paragraph runs past the 20 pt break between the right-hand boxes at 400 and 420, so
  // no horizontal cut is possible there and the two right boxes join into one column from 100 to
  // 700.
  page.objects.push_back(paragraph({72, 100, 290, 700}));
  page.objects.push_back(paragraph({322, 100, 540, 400}));
  page.objects.push_back(paragraph({322, 420, 540, 700}));
  PageLayout::get_page_sections(ConvertType::kHtml, page);
  ASSERT_EQ(page.sections.size(), 1u);
  EXPECT_EQ(column_rects(page.sections[0]), (std::vector<Rect>{{72, 100, 290, 700}, {322, 100, 540, 700}}));
}

TEST(PageSectionsTest, MarginTextRotatedTextAndFloatingFiguresShapeNoSection) {
  struct Case {
    const char* name;
    ConvertType type;
    Rect section;
  };
  // Only the figure below the paragraph can add a box, and only where floating figures count.
  const Case cases[] = {{"DOCX", ConvertType::kDocx, {72, 300, 540, 400}},
                        {"XLSX", ConvertType::kXlsx, {72, 300, 540, 600}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page = letter_page();
    page.objects.push_back(paragraph({72, 300, 540, 400}));
    page.objects.emplace_back(ObjectType::kHeader, Rect{72, 20, 540, 40}, 1.0f, 0);
    page.objects.emplace_back(ObjectType::kFooter, Rect{72, 750, 540, 770}, 1.0f, 0);
    PageObject rotated = paragraph({20, 100, 40, 700});
    // Turning the first line alone is enough to keep the whole object out; if it counted, the
    // section would reach left to 20 and up to 100.
    rotated.get_text()->lines[0].rotation = 1.5f;
    page.objects.push_back(rotated);
    page.objects.emplace_back(ObjectType::kFigure, Rect{72, 500, 540, 600}, 1.0f, 0);
    PageLayout::get_page_sections(c.type, page);
    ASSERT_EQ(page.sections.size(), 1u);
    EXPECT_EQ(page.sections[0].rect, c.section);
  }
}

TEST(PageSectionsTest, NarrowBoxesAreWidenedTo15Points) {
  Page page = letter_page();
  page.objects.emplace_back(ObjectType::kTitle, Rect{300, 100, 305, 200}, 1.0f, 0);
  PageLayout::get_page_sections(ConvertType::kHtml, page);
  ASSERT_EQ(page.sections.size(), 1u);
  // The 5 pt wide box keeps its left edge and grows to the right, 300 + 15 = 315; its height is
  // untouched.
  EXPECT_EQ(column_rects(page.sections[0]), std::vector<Rect>{(Rect{300, 100, 315, 200})});
}

// An empty page yields no section at all rather than one empty section, so code that reads
// sections[0] must check first.
TEST(PageSectionsTest, PagesWithoutBoxesGetNoSection) {
  Page page = letter_page();
  PageLayout::get_page_sections(ConvertType::kDocx, page);
  EXPECT_TRUE(page.sections.empty());
}

TEST(SectionGeometryTest, OverlappingAreasSplitAtTheIntegerMidpoint) {
  Column column;
  column.objects.emplace_back(ObjectType::kFat, Rect{0, 0, 100.7f, 50}, 1.0f, -1);
  column.objects.emplace_back(ObjectType::kFat, Rect{90.2f, 10, 200, 60}, 1.0f, -1);
  // The overlap runs from 90.2 to 100.7 with its middle at 95.45; in integers the first area ends
  // at 95 and the second starts at 96, so the two share no coordinate.
  EXPECT_EQ(get_x_pairs_from_layout_column(column), (XAreas{{0, 95}, {96, 200}}));
}

TEST(SectionGeometryTest, AreasGrowWithinOneColumnBandAndGapsLieBetweenThem) {
  const struct {
    const char* name;
    Rect first;
    Rect second;
    std::size_t areas;
  } cases[] = {
      {"stacked in one band", {0, 0, 100, 50}, {0, 60, 100, 120}, 1},
      {"side by side", {0, 0, 100, 50}, {120, 0, 220, 50}, 2},
      {"centred within the first", {0, 0, 300, 50}, {100, 20, 200, 40}, 1},
  };
  for (const auto& c : cases) {
    std::vector<Rect> areas;
    // The list is updated in place and starts empty, so the first call has to add an area; the
    // second either widens that one or adds its own.
    layout_column_rect_union(areas, c.first);
    layout_column_rect_union(areas, c.second);
    EXPECT_EQ(areas.size(), c.areas) << c.name;
  }
  // Gaps exist only between neighbours, from one right edge to the next left edge, so three areas
  // give two gaps; the space before 10 and after 300 is not reported.
  EXPECT_EQ(get_gaps_from_columns({{10, 100}, {120, 200}, {230, 300}}), (XAreas{{100, 120}, {200, 230}}));
}

TEST(SectionGeometryTest, ASectionSpansItsColumnGroups) {
  const Page page = letter_page();
  Column block;
  block.objects.push_back(paragraph({50, 100, 250, 700}));
  block.objects.push_back(paragraph({300, 100, 550, 700}));
  const nimbel::common::Section section = PageLayout::create_section(2, block, 80, page);
  EXPECT_EQ(section.section_value, 2);
  EXPECT_EQ(section.columns.size(), 2u);
  EXPECT_EQ(section.rect, (Rect{50, 100, 550, 700}));
  // The offset is the section's top less the 80 passed in: 100 - 80 = 20.
  EXPECT_FLOAT_EQ(section.top_offset, 20.0f);

  // A block without objects gives a section value of 1 whatever was asked for, here 3, with no
  // columns and a default rect.
  const nimbel::common::Section empty = PageLayout::create_section(3, Column{}, 80, page);
  EXPECT_EQ(empty.section_value, 1);
  EXPECT_TRUE(empty.columns.empty());
  EXPECT_EQ(empty.rect, Rect{});
}

TEST(SectionGeometryTest, ListsAreMergeableWhenNoGapFallsInsideAnArea) {
  struct Case {
    const char* name;
    XAreas a;
    XAreas b;
    bool mergeable;
  };
  const Case cases[] = {
      {"same single area", {{0, 100}}, {{0, 100}}, true},
      {"gap 40..60 inside 0..100", {{0, 100}}, {{0, 40}, {60, 100}}, false},
      {"same two areas", {{0, 40}, {60, 100}}, {{0, 40}, {60, 100}}, true},
      {"empty list", {}, {{0, 40}, {60, 100}}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_mergeable(c.a, c.b), c.mergeable) << c.name;
    // The answer must not depend on the argument order, although the gap may be in either list.
    EXPECT_EQ(is_mergeable(c.b, c.a), c.mergeable) << c.name;
  }
}

// An empty list leaves the block without objects and with its default rect, which is what the
// merge tests use as a block without area.
Column block_of(std::vector<Rect> rects) {
  Column block;
  for (const Rect& r : rects) {
    block.objects.emplace_back(ObjectType::kFat, r, 1.0f, -1);
    block.rect.union_rect(r, false);
  }
  return block;
}

TEST(ColumnMergeTest, BlockWithoutAreaIsDroppedAndTheLastIsKept) {
  // The last block is not joined to the first because its gap from 50 to 60 falls inside the first
  // block's single area from 0 to 100.
  std::vector<Column> blocks{block_of({{0, 0, 100, 10}}), block_of({}), block_of({{0, 20, 50, 30}, {60, 20, 100, 30}})};
  EXPECT_TRUE(PageLayout::merge_columns(blocks));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].rect, (Rect{0, 0, 100, 10}));
  EXPECT_EQ(blocks[1].objects.size(), 2u);
}

TEST(ColumnMergeTest, AlignedBlocksMergeIntoOneRun) {
  std::vector<Column> blocks{block_of({{0, 0, 40, 10}, {60, 0, 100, 10}}), block_of({{0, 20, 40, 30}, {60, 20, 100, 30}})};
  EXPECT_TRUE(PageLayout::merge_columns(blocks));
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].rect, (Rect{0, 0, 100, 30}));
  ASSERT_EQ(blocks[0].objects.size(), 2u);
  // Blocks merge column by column: the left parts at 0 to 10 and 20 to 30 become one rect from 0
  // to 30, taking in the space between them, and the gutter from 40 to 60 survives.
  EXPECT_EQ(blocks[0].objects[0].rect, (Rect{0, 0, 40, 30}));
  EXPECT_EQ(blocks[0].objects[1].rect, (Rect{60, 0, 100, 30}));
}

// Odd geometry (NaN, infinite and inverted boxes, empty blocks) never throws out of the page,
// and the page's sections and columns stay finite and on the page.
TEST(ColumnMergeTest, OddPagesNeverThrow) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // 3e9 is above 2147483647, the largest 32-bit int, so converting such an edge to int without
  // clamping it first would be undefined behaviour.
  std::vector<Column> blocks{block_of({{nan, 0, 10, 10}, {0, 0, inf, 10}}), block_of({{50, 20, 10, 30}}),
                             block_of({}), block_of({{-1, 40, 3e9f, 50}, {0, 40, 10, 50}})};
  EXPECT_NO_THROW(PageLayout::merge_columns(blocks));
  Page page = letter_page();
  page.objects.push_back(paragraph({nan, 10, 100, 40}));
  page.objects.push_back(paragraph({0, 10, inf, 40}));
  page.objects.push_back(paragraph({500, 30, 100, 300}));
  EXPECT_NO_THROW(PageLayout::get_page_sections(ConvertType::kDocx, page));
  const auto on_page = [&page](const Rect& rect) {
    // Both ends are inclusive, so a rect reaching exactly to the page edge at 612 or 792 counts as
    // on the page.
    const auto within = [](float value, float size) { return std::isfinite(value) && value >= 0.0f && value <= size; };
    return within(rect.left, page.page_width) && within(rect.right, page.page_width) &&
           within(rect.top, page.page_height) && within(rect.bottom, page.page_height);
  };
  for (const auto& section : page.sections) {
    EXPECT_TRUE(on_page(section.rect)) << section.rect.left << " " << section.rect.top << " " << section.rect.right
                                       << " " << section.rect.bottom;
    for (const Column& column : section.columns) EXPECT_TRUE(on_page(column.rect));
  }
}

TEST(ColumnDistributionTest, SharedEdgesGoToTheFirstColumnAndStraysToTheNearest) {
  Page page = letter_page();
  // The reference stays valid because later steps of the setup add to page.objects and to the
  // section's columns, not to page.sections.
  auto& section = page.sections.emplace_back();
  section.columns.push_back(Column{{72, 100, 300, 700}, {}});
  section.columns.push_back(Column{{300, 100, 540, 700}, {}});
  page.objects.push_back(paragraph({250, 300, 350, 340}));   // centre x 300: on the shared edge
  page.objects.push_back(paragraph({560, 200, 600, 230}));   // right of both columns
  page.objects.push_back(paragraph({100, 150, 200, 180}));
  page.objects.emplace_back(ObjectType::kFigure, Rect{560, 400, 600, 430}, 1.0f, 0);
  PageLayout::distribute_objects_to_columns(page);
  ASSERT_EQ(section.columns[0].objects.size(), 2u);
  EXPECT_EQ(section.columns[0].objects[0].rect.top, 150);  // sorted by top
  EXPECT_EQ(section.columns[0].objects[1].rect.top, 300);
  ASSERT_EQ(section.columns[1].objects.size(), 1u);
  EXPECT_EQ(section.columns[1].objects[0].rect.top, 200);
  // The figure has the same left and right edges as the stray paragraph, yet only text is handed
  // to the nearest column.
  ASSERT_EQ(page.objects.size(), 1u);  // the image waits for the left-over image pass
  EXPECT_NE(page.objects[0].get_image(), nullptr);
}

}  // namespace
}  // namespace morvent::core::page_sections
