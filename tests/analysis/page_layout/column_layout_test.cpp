/*
 * Pins down the spacing and indents that PageLayout gives to the objects of a column. Most tests
 * build one column by hand, call process_column_layout with the y where the flow starts, and read
 * the results from the objects in that column. Two of them first run TextParser::process_layout on
 * a copy of the paragraph, so that their expectations are relative to what the paragraph layout
 * gives by itself. The last test goes through process_page_layout, where the objects start on the
 * page and have to reach their columns first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/page_layout_builders.h"
#include "analysis/paragraphs/text_parser.h"

namespace morvent::core::column_layout {
namespace {

using nimbel::common::Column;
using nimbel::common::ConvertType;
using nimbel::common::ImageWrapType;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;

const Rect kColumn{50, 50, 500, 750};

PageObject text_at(float top, float left = 100) {
  return testing::text_object({testing::text_line(U"abcdefghij", left, top, 10, 6)});
}

// The flow starts at 80, so the first text gets 100 - 80 = 20 and ends at 110. A flowing image
// gets 120 - 110 = 10 and the text after it 210 - 200 = 10. A floating image gets 0 and is
// skipped, leaving 210 - 110 = 100 for the text.
TEST(ColumnLayoutTest, OnlyFlowingImagesAdvanceTheFlow) {
  struct Case {
    std::string name;
    ImageWrapType wrap;
    float image_space;
    float text_space;
  };
  const Case cases[] = {{"floating image", ImageWrapType::kBehindText, 0, 100},
                        {"flowing image", ImageWrapType::kTopAndBottom, 10, 10}};
  for (const Case& c : cases) {
    Column column{kColumn, {}};
    column.objects.push_back(text_at(100));
    column.objects.push_back(testing::image_at({100, 120, 200, 200}, c.wrap));
    column.objects.push_back(text_at(210));
    const float bottom = PageLayout::process_column_layout(ConvertType::kHtml, column, 80, nullptr);
    // The flow ends at the bottom of the last text, 210 + 10, whichever way the image is wrapped.
    EXPECT_EQ(bottom, 220) << c.name;
    EXPECT_EQ(column.objects[0].get_text()->space_before, 20) << c.name;
    EXPECT_EQ(column.objects[1].get_image()->space_before, c.image_space) << c.name;
    EXPECT_EQ(column.objects[2].get_text()->space_before, c.text_space) << c.name;
  }
}

TEST(ColumnLayoutTest, SingleLineListBodiesLoseTheirRightIndent) {
  Column column{kColumn, {}};
  PageObject list(ObjectType::kOrderedList, {100, 100, 300, 140}, 1.0f, -1);
  // Copies the text out of the temporary object, which is gone after this statement.
  TextObject one_line = *text_at(100).get_text();
  TextObject two_lines = *testing::text_object({testing::text_line(U"abc", 100, 115, 10, 6),
                                                testing::text_line(U"abc", 100, 127, 10, 6)})
                              .get_text();
  // Both bodies start with a non-zero indent, so the 0 expected for the single line has to come
  // from the layout.
  one_line.right_indent = two_lines.right_indent = 5;
  list.get_list()->item_objects = {one_line, two_lines};
  column.objects.push_back(std::move(list));
  PageLayout::process_column_layout(ConvertType::kDocx, column, 90, nullptr);
  const auto& list_payload = *column.objects[0].get_list();
  // The list as a whole takes the space, from the flow start at 90 to its top at 100.
  EXPECT_EQ(list_payload.space_before, 10);
  EXPECT_EQ(list_payload.item_objects[0].right_indent, 0);
  EXPECT_GT(list_payload.item_objects[1].right_indent, 0) << "the paragraph layout's right indent stays";
}

// The heading's own lines are much shorter than the paragraph below. In DOCX a large heading takes
// over that paragraph's right edge, so it has as much room as the text under it; the other cases
// keep the indent from the paragraph layout.
TEST(ColumnLayoutTest, LargeDocxHeadingsReachOverTheParagraphsBelow) {
  struct Case {
    std::string name;
    ConvertType type;
    float size;
    bool reaches;
  };
  const Case cases[] = {{"docx 20 pt", ConvertType::kDocx, 20, true},
                        {"docx 16 pt", ConvertType::kDocx, 16, false},
                        {"html 20 pt", ConvertType::kHtml, 20, false}};
  for (const Case& c : cases) {
    PageObject heading = testing::text_object({testing::text_line(U"Heading", 100, 100, c.size, 10),
                                               testing::text_line(U"Two", 100, 100 + 1.2f * c.size, c.size, 10)});
    // What the paragraph layout alone gives the heading.
    TextObject alone = *heading.get_text();
    // Uses the same column, start and format as the full layout below, so any difference comes
    // from the column step.
    TextParser::process_layout(kColumn, 50, c.type, &alone, false);
    Column column{kColumn, {}};
    column.objects.push_back(std::move(heading));
    // 300 wide from the heading's left edge, 16 pt below it.
    column.objects.push_back(
        testing::text_object({testing::text_line(U"abcdefghijklmnopqrstuvwxyzabcd", 100, 100 + 3.2f * c.size, 10, 10)}));
    PageLayout::process_column_layout(c.type, column, 50, nullptr);
    const float right_indent = column.objects[0].get_text()->right_indent;
    // The paragraph below has 30 characters of 10 pt and ends at 100 + 300 = 400, which is 500 -
    // 400 = 100 short of the column's right edge.
    EXPECT_EQ(right_indent, c.reaches ? 100 : alone.right_indent) << c.name;
  }
}

TEST(ColumnLayoutTest, DocxOcrParagraphsStartWhereTheirInkStarts) {
  struct Case {
    std::string name;
    float ink_shift;  // how far right of the laid-out start the ink begins
    float expected_change;
  };
  // The correction moves the indent back by at most half the 10 pt font size.
  const Case cases[] = {{"2 pt", 2, -2}, {"5 pt", 5, -5}, {"6 pt", 6, 0}, {"ink further left", -2, 0}};
  for (const Case& c : cases) {
    PageObject paragraph = testing::text_object({testing::text_line(U"abcdefghijklmnopqrst", 100, 100, 10, 6),
                                                 testing::text_line(U"abcdef", 100, 114, 10, 6)});
    // The ink is looked up by this id. Both lines carry it because one ink rectangle, 100..124,
    // covers the two of them.
    for (auto& line : paragraph.get_text()->lines) line.spans[0].source_line_id = 1;
    TextObject alone = *paragraph.get_text();
    TextParser::process_layout(kColumn, 50, ConvertType::kDocx, &alone, false);
    // These asserts guard the fixture: the expected changes only make sense for a paragraph that
    // has a left indent and is not placed by its centre or right edge.
    ASSERT_GT(alone.left_indent, 0) << c.name;
    ASSERT_NE(alone.horizontal_alignment, nimbel::common::AlignmentType::kCenter) << c.name;
    ASSERT_NE(alone.horizontal_alignment, nimbel::common::AlignmentType::kRight) << c.name;
    const utils::OcrInkRects ink = {{1, {kColumn.left + alone.left_indent - c.ink_shift, 100, 300, 124}}};
    Column column{kColumn, {}};
    column.objects.push_back(std::move(paragraph));
    PageLayout::process_column_layout(ConvertType::kDocx, column, 50, &ink);
    EXPECT_FLOAT_EQ(column.objects[0].get_text()->left_indent, alone.left_indent + c.expected_change) << c.name;
  }
}

TEST(ColumnLayoutTest, ColumnBesideAFlowingImageStartsAtTheImageTop) {
  // Every format but DOCX keeps flowing images in their columns.
  nimbel::common::Page page = testing::blank_page(612, 792);
  nimbel::common::Section section;
  section.rect = {50, 50, 550, 750};
  // The columns meet at x 300, so the text at 350 belongs to the right one and the other objects
  // to the left one.
  section.columns = {Column{{50, 50, 300, 750}, {}}, Column{{300, 50, 550, 750}, {}}};
  page.sections.push_back(std::move(section));
  page.objects.push_back(text_at(100));
  page.objects.push_back(testing::image_at({100, 300, 250, 400}, ImageWrapType::kTopAndBottom));
  page.objects.push_back(text_at(320, 350));
  PageLayout::process_page_layout(ConvertType::kHtml, page, false, nullptr, nullptr);
  const auto& right = page.sections[0].columns[1].objects;
  ASSERT_EQ(right.size(), 1u);
  // Measured from the top of the section, the space would be 320 - 50 = 270.
  EXPECT_EQ(right[0].get_text()->space_before, 20);  // 320 - the image's top 300
}

}  // namespace
}  // namespace morvent::core::column_layout
