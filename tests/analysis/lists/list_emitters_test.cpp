/*
 * Checks how a finished list is written to the page's object list. If its markers, bodies, item
 * records and gaps have equal counts, it becomes one list object, followed by the blocks left over
 * behind it. If one array is short, pairing by index is no longer possible, and the items are
 * written as plain paragraphs so that their text survives. The cases start from two_items, which
 * is in step, and damage one array at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "analysis/lists/list_emitters.h"
#include "list_lines.h"

namespace morvent::core::list_emitters {
namespace {

using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using testing::text_line;

TextObject one_line(const char* text, float x, float top) {
  TextObject object;
  object.lines.push_back(text_line(text, x, top));
  object.rect = object.lines.front().rect;
  return object;
}

// Two items "1." / "a" and "2." / "b", each with its marker, body, gap and record.
ListObject two_items() {
  ListObject list;
  for (const auto& [marker, body, top] : {std::tuple{"1.", "a", 100.0f}, std::tuple{"2.", "b", 114.0f}}) {
    list.marker_objects.push_back(one_line(marker, 72, top));
    // The marker covers 72 to 82 and the body starts at 87, which matches the gap of 5 stored
    // below.
    list.item_objects.push_back(one_line(body, 87, top));
    list.marker_positions.push_back(5.0f);
    list.items.push_back({0, 1, 1, nimbel::common::LevelNumFmt::kDecimal, {}});
  }
  return list;
}

TEST(ListEmittersTest, AListInStepBecomesOneListObject) {
  std::vector<PageObject> objects;
  TextObject block = one_line("whole block", 72, 100);
  // The outer braces make the collection and the inner ones a single block with one line, so one
  // trailing paragraph is expected.
  BulletOverflow trailing{{text_line("after", 72, 140)}};
  EmitBulletListWithTrailingBlocks(objects, two_items(), 7, 0.8f, trailing, &block);
  ASSERT_EQ(objects.size(), 2u);
  const ListObject* list = objects[0].get_list();
  ASSERT_NE(list, nullptr);
  // The number 7 passed in goes to the trailing paragraph, while the list object itself carries
  // -1.
  EXPECT_EQ(list->num, -1);
  EXPECT_EQ(list->item_objects.size(), 2u);
  EXPECT_EQ(list->body.lines.front().get_text(), "whole block");
  // The second body starts at 114 and is 10 pt high, which gives 124. The whole block passed in
  // ends at 110, so the frame cannot come from it.
  EXPECT_FLOAT_EQ(objects[0].rect.bottom, 124.0f) << "framed by its bodies";
  EXPECT_EQ(objects[1].type, ObjectType::kParagraph);
  EXPECT_EQ(objects[1].num, 7);
  // The trailing blocks are used up by the call, so a caller that emits again does not write them
  // twice.
  EXPECT_TRUE(trailing.empty());
}

TEST(ListEmittersTest, AListOutOfStepIsWrittenAsTextLosingNoLine) {
  struct Case {
    const char* name;
    void (*break_it)(ListObject&);
    std::vector<std::string> texts;  // one paragraph per item: its marker lines, then its body's
  };
  const Case cases[] = {
      {"a marker missing", [](ListObject& l) { l.marker_objects.pop_back(); }, {"1.", "a", "b"}},
      {"a record missing", [](ListObject& l) { l.items.pop_back(); }, {"1.", "a", "2.", "b"}},
      {"a gap missing", [](ListObject& l) { l.marker_positions.pop_back(); }, {"1.", "a", "2.", "b"}},
  };
  for (const auto& c : cases) {
    ListObject list = two_items();
    c.break_it(list);
    std::vector<PageObject> objects;
    EmitListObject(objects, std::move(list), nullptr);
    std::vector<std::string> texts;
    for (const PageObject& object : objects) {
      // This has to be a fatal check: the loop below dereferences get_text(), which relies on the
      // object being a paragraph and not a list.
      ASSERT_EQ(object.get_list(), nullptr) << c.name;
      for (const TextLine& line : object.get_text()->lines) texts.push_back(line.get_text());
    }
    EXPECT_EQ(objects.size(), 2u) << c.name;
    EXPECT_EQ(texts, c.texts) << c.name;
  }
}

}  // namespace
}  // namespace morvent::core::list_emitters
