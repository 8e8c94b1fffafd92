/*
 * Checks the search for a column of line numbers on a page and the rewriting that follows from it.
 * detect_docx_line_number_column reports the column's aligned edge and its number range;
 * downgrade_docx_line_number_lists changes the objects in place, turning numbers and the text
 * beside them into plain numbered lines. The numbers come in two shapes, as text objects of bare
 * numbers and as the markers of an ordered list, mostly at 40 with body text at 70.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/merging/merge_builders.h"
#include "analysis/page_layout/line_number_lists.h"

namespace morvent::core::line_number_lists {
namespace {

using nimbel::common::LevelNumFmt;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

TextLine text_line(const std::string& text, float left, float top) {
  return testing::text_line(std::u32string(text.begin(), text.end()), left, top, 10, 5);
}

TextObject text_of(std::vector<TextLine> lines) {
  TextObject text;
  text.lines = std::move(lines);
  for (const TextLine& line : text.lines) text.rect.union_rect(line.rect, false);
  return text;
}

// Number-only lines from `first`, their left edges at 40, `step` apart from top 100.
PageObject number_lines(int first, int count, float step) {
  std::vector<TextLine> lines;
  for (int i = 0; i < count; ++i) lines.push_back(text_line(std::to_string(first + i), 40, 100 + step * i));
  return testing::text_object(std::move(lines));
}

TEST(LineNumberListsTest, AColumnIsSixteenAlignedEvenlySpacedNumbers) {
  const struct {
    const char* name;
    std::vector<float> steps;  // between neighbouring numbers
    bool column;
  } cases[] = {
      {"16 numbers 14 apart", std::vector<float>(15, 14.0f), true},
      {"15 numbers", std::vector<float>(14, 14.0f), false},
      // 44 > 3 x 14 + 1 breaks the spacing; 42 does not.
      {"a 44 pt gap", [] { std::vector<float> s(16, 14.0f); s[8] = 44; return s; }(), false},
      {"a 42 pt gap", [] { std::vector<float> s(16, 14.0f); s[8] = 42; return s; }(), true},
  };
  for (const auto& c : cases) {
    std::vector<TextLine> lines;
    float top = 100;
    lines.push_back(text_line("1", 40, top));
    // Step i leads to number i + 2, so 15 steps make 16 numbers. The two gap cases have 17 numbers
    // with the gap between 9 and 10; at 44 pt neither the 9 above it nor the 8 below reach
    // sixteen, so there is no column.
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      top += c.steps[i];
      lines.push_back(text_line(std::to_string(i + 2), 40, top));
    }
    std::vector<PageObject> objects;
    objects.push_back(testing::text_object(std::move(lines)));
    const auto column = detect_docx_line_number_column(objects);
    ASSERT_EQ(column.has_value(), c.column) << c.name;
    if (!column) continue;
    EXPECT_FALSE(column->right_edge) << c.name;
    EXPECT_FLOAT_EQ(column->edge_x, 40.0f) << c.name;
    EXPECT_EQ(column->min_number, 1) << c.name;
    EXPECT_EQ(column->max_number, static_cast<int>(c.steps.size()) + 1) << c.name;
  }
}

TEST(LineNumberListsTest, NumbersAlignedOnTheirRightEdgesGiveARightEdgedColumn) {
  // Numbers 5 to 20: one digit from 45 (right edge 50), two digits from 40 (right edge 50), the
  // left edges jittered by up to 2.5 pt and the right ones by up to 1 pt.
  std::vector<TextLine> lines;
  // Exactly 16 numbers, the least that make a column. Their left edges run from 40, as for 11, to
  // 46, as for 6, while the right ones differ by 1 pt, so the right edges are the ones that line
  // up.
  for (int n = 5; n <= 20; ++n) {
    const float width = n < 10 ? 5.0f : 10.0f;
    const float jitter = (n % 2 == 0) ? 1.0f : 0.0f;
    lines.push_back(text_line(std::to_string(n), 50 - width + jitter, 100 + 14.0f * (n - 5)));
  }
  std::vector<PageObject> objects;
  objects.push_back(testing::text_object(std::move(lines)));
  const auto column = detect_docx_line_number_column(objects);
  ASSERT_TRUE(column);
  EXPECT_TRUE(column->right_edge);
  EXPECT_FLOAT_EQ(column->edge_x, 51.0f);  // the middle of eight 50s and eight 51s, sorted
}

// A list whose markers are the numbers `first`.. in the column and whose items are body lines
// 30 pt to their right.
PageObject numbered_list(int first, int count) {
  auto list = std::make_unique<ListObject>(ObjectType::kOrderedList, nimbel::common::Rect{}, 1.0f, 3);
  for (int i = 0; i < count; ++i) {
    const float top = 100 + 14.0f * i;
    // Markers, item texts and item infos are parallel lists, so index i must be filled in all
    // three.
    list->marker_objects.push_back(text_of({text_line(std::to_string(first + i), 40, top)}));
    list->item_objects.push_back(text_of({text_line("clause text " + std::to_string(i), 70, top)}));
    nimbel::common::ListItemInfo item;
    item.level = 0;
    item.num_fmt = LevelNumFmt::kDecimal;
    list->items.push_back(item);
  }
  for (const auto& body : list->item_objects) list->rect.union_rect(body.rect, false);
  // Copies the box before the list is moved into the payload; after the move the pointer is null.
  PageObject object(ObjectType::kOrderedList, list->rect, 1.0f, 3);
  object.payload = std::move(list);
  return object;
}

TEST(LineNumberListsTest, AListOfLineNumbersBecomesOneParagraphOfNumberedLines) {
  std::vector<PageObject> objects;
  // Twenty markers, 5 to 24, are enough for a column. An item then becomes a line of two spans,
  // number and body, with the tab on the body span, and the paragraph keeps the list's number 3.
  objects.push_back(numbered_list(5, 20));
  downgrade_docx_line_number_lists(objects);
  ASSERT_EQ(objects.size(), 1u);
  ASSERT_EQ(objects[0].type, ObjectType::kParagraph);
  EXPECT_EQ(objects[0].num, 3);
  const TextObject* text = objects[0].get_text();
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(text->lines.size(), 20u);
  for (std::size_t i = 0; i < text->lines.size(); ++i) {
    const auto& spans = text->lines[i].spans;
    ASSERT_EQ(spans.size(), 2u) << i;
    EXPECT_EQ(spans[0].text, std::to_string(5 + i));
    EXPECT_EQ(spans[1].text, "clause text " + std::to_string(i));
    EXPECT_TRUE(spans[1].has_leading_tab()) << i;
    if (i > 0) {
      EXPECT_GT(text->lines[i].rect.top, text->lines[i - 1].rect.top);
    }
  }

  // One bullet item among them: the list stays.
  objects.clear();
  objects.push_back(numbered_list(5, 20));
  // The markers still read 5 to 24 in an even column, so this one item's format is what keeps the
  // list from being rewritten.
  objects[0].get_list()->items[7].num_fmt = LevelNumFmt::kBullet;
  downgrade_docx_line_number_lists(objects);
  EXPECT_NE(objects[0].get_list(), nullptr);
}

TEST(LineNumberListsTest, DetachedNumbersJoinTheBodyLinesBesideThem) {
  std::vector<PageObject> objects;
  objects.push_back(number_lines(1, 16, 14));
  std::vector<TextLine> body;
  // Body tops match the number tops, 100 + 14 x i, so number 4 and the body line at index 3 meet
  // at 142. The joined text's box then reaches left from 70 to 40.
  for (int i = 0; i < 16; ++i) body.push_back(text_line("line of the contract", 70, 100 + 14.0f * i));
  objects.push_back(testing::text_object(std::move(body)));
  downgrade_docx_line_number_lists(objects);
  // The number object gave all its lines away and left the page.
  ASSERT_EQ(objects.size(), 1u);
  const TextObject& text = *objects[0].get_text();
  ASSERT_EQ(text.lines.size(), 16u);
  EXPECT_EQ(text.lines[3].spans.front().text, "4");
  EXPECT_FLOAT_EQ(text.rect.left, 40.0f);
}

TEST(LineNumberListsTest, WithoutAColumnThePageStaysAsItIs) {
  std::vector<PageObject> objects;
  // Fifteen markers are one short of a column, though otherwise the list is built like the one of
  // twenty that is rewritten above.
  objects.push_back(numbered_list(5, 15));
  downgrade_docx_line_number_lists(objects);
  EXPECT_NE(objects[0].get_list(), nullptr);
}

}  // namespace
}  // namespace morvent::core::line_number_lists
