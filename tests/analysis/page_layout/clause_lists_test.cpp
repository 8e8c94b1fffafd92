/*
 * Checks the passes that turn loose numbered paragraphs and titles back into lists. One gathers
 * dotted clauses under the list item they belong to, one hangs a bullet list under a single
 * decimal clause, and one makes a numbered title a list of its own when its neighbours bear out
 * the number. The passes change the object vector in place, so the tests compare its size, the
 * item numbers and the boxes afterwards. One test runs the full page layout to show that the
 * clause pass is reached from there.
 */
#include "analysis/page_layout/clause_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/merging/merge_builders.h"
#include "analysis/page_layout/page_layout_builders.h"
#include "analysis/page_layout/clause_candidates.h"
#include "analysis/page_layout/page_layout.h"

namespace morvent::core::clause_lists {
namespace {

using nimbel::common::LevelNumFmt;
using nimbel::common::ListItemInfo;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using Path = std::vector<std::int32_t>;

const Rect kFlow{30, 30, 580, 800};

// Glyphs 5 pt wide and 10 pt high.
TextLine line_at(const std::u32string& text, float left, float top) {
  return testing::text_line(text, left, top, 10, 5);
}

PageObject paragraph(const std::u32string& text, float left, float top, ObjectType type = ObjectType::kParagraph) {
  return testing::text_object({line_at(text, left, top)}, type);
}

// An empty path stands for a bullet. `list_of` reads the kind of the whole list from its first
// item, so bullets and numbers can't be mixed in one call.
struct Item {
  std::u32string marker;
  std::u32string body;
  Path path;  // empty: a bullet
};

// A list object of one row per item, 14 pt apart from `top`: markers at `marker_left`, bodies at
// `body_left`. As the list parser leaves them, a marker keeps the space after it.
PageObject list_of(const std::vector<Item>& items, float marker_left, float body_left, float top) {
  // `items` must not be empty, as the first one is read here; callers with optional lists test for
  // that first.
  const bool bullets = items.front().path.empty();
  PageObject object(bullets ? ObjectType::kUnorderedList : ObjectType::kOrderedList, {}, 1.0f, -1);
  ListObject& list = *object.get_list();
  for (std::size_t k = 0; k < items.size(); ++k) {
    const float row = top + 14.0f * static_cast<float>(k);
    TextLine marker = line_at(items[k].marker + U" ", marker_left, row);
    TextLine body = line_at(items[k].body, body_left, row);
    ListItemInfo info;
    info.num_fmt = bullets ? LevelNumFmt::kBullet : LevelNumFmt::kDecimal;
    // The level follows from the path length: {3, 1} is level 1 with marker value 1, and {2} is
    // level 0 with value 2.
    info.level = bullets ? 0 : static_cast<std::int32_t>(items[k].path.size()) - 1;
    info.first_marker_value = bullets ? 0 : items[k].path.back();
    // Only paths of two or more numbers are stored. A top-level number is carried by
    // `first_marker_value`, from which `resolve_docx_list_item_segments` reads it back.
    if (items[k].path.size() > 1) info.number_path = items[k].path;
    list.items.push_back(info);
    list.marker_objects.push_back(testing::text_block({marker}));
    list.item_objects.push_back(testing::text_block({body}));
    // The list's body keeps marker and text as one line, so the marker's spans go in front and the
    // box grows to cover both. The object and list boxes are then taken from this body.
    TextLine whole = body;
    whole.spans.insert(whole.spans.begin(), marker.spans.begin(), marker.spans.end());
    whole.rect.union_rect(marker.rect, false);
    list.body.lines.push_back(whole);
    list.body.rect.union_rect(whole.rect, false);
  }
  object.rect = list.body.rect;
  list.rect = object.rect;
  return object;
}

// Items without a number are left out, so a clause 5 with three bullets under it gives {{5}}. An
// object that is no list gives no paths.
std::vector<Path> item_paths(const PageObject& object) {
  std::vector<Path> paths;
  if (object.get_list() == nullptr) return paths;
  for (const auto& item : object.get_list()->items) {
    Path path = resolve_docx_list_item_segments(item);
    if (!path.empty()) paths.push_back(path);
  }
  return paths;
}

// A list ending with item `parent.` above the clauses `parent.1` to `parent.count`, 20 pt apart.
std::vector<PageObject> clauses_under(int parent, int count) {
  std::vector<PageObject> objects;
  // The list's rows cover 52..62 and 66..76, so the first clause at 100 starts 24 points below it.
  // The digits are made from single characters, which limits `parent` and `count` to 1..9.
  objects.push_back(list_of({{U"2.", U"Terms", {2}}, {std::u32string(1, U'0' + parent) + U".", U"Scope", {parent}}},
                            40, 60, 52));
  for (int k = 1; k <= count; ++k) {
    // The clauses read 3.1, 3.2 and so on whatever `parent` is. `clauses_under(4, 3)` therefore
    // puts them below an item 4 that is not their parent.
    objects.push_back(paragraph(U"3." + std::u32string(1, U'0' + k) + U" Clause text", 40, 80.0f + 20.0f * k));
  }
  return objects;
}

TEST(DottedClauseListsTest, ClausesUnderTheirParentItemBecomeOneList) {
  std::vector<PageObject> objects = clauses_under(3, 3);
  rebuild_docx_uncovered_dotted_clause_lists(objects, kFlow);
  // The parent list stays as it was at index 0, and the three paragraphs shrink to one list at
  // index 1.
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(item_paths(objects[1]), (std::vector<Path>{{3, 1}, {3, 2}, {3, 3}}));
  EXPECT_FLOAT_EQ(objects[1].rect.top, 100.0f);
  // The last clause starts at 80 + 3 x 20 = 140 and is 10 high, so the new box must reach 150.
  EXPECT_FLOAT_EQ(objects[1].rect.bottom, 150.0f);
}

TEST(DottedClauseListsTest, TheDocxPageLayoutRebuildsTheClauses) {
  nimbel::common::Page page = testing::blank_page(612, 792);
  // The layout takes its input from `page.objects` and leaves the result in sections and columns,
  // which is where the list is looked for.
  page.objects = clauses_under(3, 3);
  PageLayout::process_page_layout(nimbel::common::ConvertType::kDocx, page, false, nullptr, nullptr);
  ASSERT_EQ(page.sections.size(), 1u);
  const auto& objects = page.sections[0].columns.at(0).objects;
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(item_paths(objects[1]), (std::vector<Path>{{3, 1}, {3, 2}, {3, 3}}));
}

TEST(DottedClauseListsTest, ClausesUnderAnotherItemAreNotGathered) {
  std::vector<PageObject> objects = clauses_under(4, 3);
  rebuild_docx_uncovered_dotted_clause_lists(objects, kFlow);
  ASSERT_EQ(objects.size(), 4u);
  // Each clause may stand as a list of its own, never with the others.
  for (std::size_t k = 1; k < objects.size(); ++k) {
    // Up to one path is accepted, so both a paragraph and a one-item list pass; the unchanged tops
    // show that no clause was merged into another.
    EXPECT_LE(item_paths(objects[k]).size(), 1u) << k;
    EXPECT_FLOAT_EQ(objects[k].rect.top, 80.0f + 20.0f * k) << k;
  }
}

TEST(DottedClauseListsTest, TwoClausesStayParagraphs) {
  // The parent fits and the numbers run on, so it is the count that keeps these apart: two clauses
  // are too few, three are enough.
  std::vector<PageObject> objects = clauses_under(3, 2);
  rebuild_docx_uncovered_dotted_clause_lists(objects, kFlow);
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[1].get_list(), nullptr);
  EXPECT_EQ(objects[2].get_list(), nullptr);
}

TEST(DecimalParentListsTest, AClauseTakesTheBulletsIndentedUnderIt) {
  // "5." covers 40..50 and its body starts at 55; the bullets sit 18 pt deeper, 8 pt below.
  const std::vector<Item> bullets{{U"\u2022", U"Alpha", {}}, {U"\u2022", U"Beta", {}}, {U"\u2022", U"Gamma", {}}};
  std::vector<PageObject> objects;
  objects.push_back(paragraph(U"5. Scope", 40, 100));
  objects.push_back(list_of(bullets, 58, 73, 118));
  rebuild_docx_decimal_parent_lists(objects, kFlow);
  // The clause and the bullet list become a single object, so no second copy of the bullets may
  // remain.
  ASSERT_EQ(objects.size(), 1u);
  const ListObject* list = objects.front().get_list();
  ASSERT_NE(list, nullptr);
  // One numbered item, 5, and the bullets nested under it.
  EXPECT_EQ(item_paths(objects.front()), (std::vector<Path>{{5}}));
  ASSERT_EQ(list->items.size(), 4u);
  EXPECT_NE(list->items.front().num_fmt, LevelNumFmt::kBullet);
  for (std::size_t k = 1; k < list->items.size(); ++k) {
    EXPECT_EQ(list->items[k].num_fmt, LevelNumFmt::kBullet) << k;
    // The bullets had level 0 in their own list, the same as the clause, and must be moved below
    // it.
    EXPECT_GT(list->items[k].level, list->items.front().level) << k;
  }
  // The clause is item 0, so the bullets follow at 1 to 3 and "Beta" is at 2.
  EXPECT_EQ(list->item_objects[2].get_text(false), "Beta");
  EXPECT_FLOAT_EQ(objects.front().rect.top, 100.0f);
  // The third bullet row starts at 118 + 2 x 14 = 146 and ends at 156; the joined box runs from
  // the clause's top to there.
  EXPECT_FLOAT_EQ(objects.front().rect.bottom, 156.0f);
}

TEST(DecimalParentListsTest, BulletsThatDoNotHangUnderTheClauseStayApart) {
  const struct {
    const char* name;
    std::vector<Item> bullets;
    float second_body_shift;  // pt, of the second item's body
    float bullet_top;
  } cases[] = {
      // t2 = clamp(0.12 x 10, 0.75, 1.5) = 1.2 pt.
      {"second body 2 pt right", {{U"\u2022", U"Alpha", {}}, {U"\u2022", U"Beta", {}}}, 2.0f, 118},
      {"one bullet", {{U"\u2022", U"Alpha", {}}}, 0.0f, 118},
      // The gap is at most clamp(2 x 10, 14, 28) = 20 pt.
      {"30 pt below", {{U"\u2022", U"Alpha", {}}, {U"\u2022", U"Beta", {}}}, 0.0f, 140},
  };
  for (const auto& c : cases) {
    std::vector<PageObject> objects;
    objects.push_back(paragraph(U"5. Scope", 40, 100));
    objects.push_back(list_of(c.bullets, 58, 73, c.bullet_top));
    // The case with one bullet has no item at index 1 to shift.
    if (c.bullets.size() > 1) {
      // Glyph boxes and line box are moved together, so the body's left edge is the same whichever
      // of them is measured.
      for (auto& span : objects[1].get_list()->item_objects[1].lines.front().spans) {
        for (auto& ch : span.chars) ch.box.left += c.second_body_shift;
      }
      objects[1].get_list()->item_objects[1].lines.front().rect.left += c.second_body_shift;
    }
    rebuild_docx_decimal_parent_lists(objects, kFlow);
    // Two objects must remain in all cases. In the last one the bullets start at 140, 30 points
    // below the clause's bottom at 110 and over the limit of 20.
    EXPECT_EQ(objects.size(), 2u) << c.name;
  }
}

TEST(NumberedHeadingsTest, ATitleBetweenItsNeighboursBecomesAOneItemList) {
  std::vector<PageObject> objects;
  objects.push_back(list_of({{U"3.1", U"Scope", {3, 1}}}, 40, 60, 100));
  objects.push_back(paragraph(U"3.2 Definitions", 40, 120, ObjectType::kTitle));
  objects.push_back(list_of({{U"3.3", U"Terms", {3, 3}}}, 40, 60, 140));
  attach_docx_numbered_headings_to_lists(objects, kFlow);
  // The title is converted in its place and not merged into a neighbour, so three objects remain.
  ASSERT_EQ(objects.size(), 3u);
  const ListObject* list = objects[1].get_list();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->items.size(), 1u);
  EXPECT_EQ(list->items.front().level, 1);
  // The number leaves the text and lives on in the path, with level 1 for its two parts; the item
  // keeps only "Definitions".
  EXPECT_EQ(list->items.front().number_path, (Path{3, 2}));
  ASSERT_EQ(list->item_objects.size(), 1u);
  EXPECT_EQ(list->item_objects.front().get_text(false), "Definitions");
  EXPECT_FLOAT_EQ(objects[1].rect.top, 120.0f);
}

// The item just before the title's number is required. One more neighbour must confirm it: the
// next sibling, the parent's next item, the first child, or the item before the previous one, as 3
// and 4 do for 5. So 3.1 alone does not attach 3.2, and 3.3 without 3.1 does not either.
TEST(NumberedHeadingsTest, ATitleNeedsAnItemBeforeAndOneMoreNeighbour) {
  const struct {
    const char* name;
    std::u32string title;
    std::vector<Item> before;  // items of one list above the title
    std::vector<Item> after;   // items of one list below it
    bool attached;
  } cases[] = {
      {"only the previous item", U"3.2 Definitions", {{U"3.1", U"Scope", {3, 1}}}, {}, false},
      {"parent's next item after", U"3.2 Definitions", {{U"3.1", U"Scope", {3, 1}}}, {{U"4.", U"Terms", {4}}}, true},
      {"no previous item", U"3.2 Definitions", {}, {{U"3.3", U"Terms", {3, 3}}}, false},
      {"first child after", U"5. Definitions", {{U"4.", U"Scope", {4}}}, {{U"5.1", U"Terms", {5, 1}}}, true},
      {"before-previous item", U"5. Definitions", {{U"3.", U"Aims", {3}}, {U"4.", U"Scope", {4}}}, {}, true},
  };
  for (const auto& c : cases) {
    std::vector<PageObject> objects;
    if (!c.before.empty()) objects.push_back(list_of(c.before, 40, 60, 100));
    objects.push_back(paragraph(c.title, 40, 130, ObjectType::kTitle));
    if (!c.after.empty()) objects.push_back(list_of(c.after, 40, 60, 150));
    attach_docx_numbered_headings_to_lists(objects, kFlow);
    // The title moves to index 0 when no list is placed above it.
    const PageObject& title = objects[c.before.empty() ? 0 : 1];
    EXPECT_EQ(title.get_list() != nullptr, c.attached) << c.name;
  }
}

}  // namespace
}  // namespace morvent::core::clause_lists
