/*
 * Runs ListParser::parse on small blocks of text lines and checks what becomes of each line. A
 * parse answers whether it handled the block, appends text and list objects to the output and
 * leaves the lines it did not take. The helper parse() gathers all three in a Parsed, which
 * only_list and parsed_texts then read. The cases cover numbered, dotted, nested and bulleted
 * lists as well as text that merely looks numbered, such as times, decimal fractions and printed
 * line numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lists/list_parser.h"
#include "list_lines.h"

namespace morvent::core::list_parser {
namespace {

using nimbel::common::LevelNumFmt;
using nimbel::common::ListObject;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using testing::list_line;
using testing::list_span;
using testing::stacked_lines;
using testing::text_line;

// The outcome of one parse: its answer, the objects it emitted and the lines still in the input
// vector afterwards.
struct Parsed {
  bool answer = false;
  std::vector<PageObject> objects;
  std::vector<TextLine> left;
};

// Feeds the lines to the parser as a 600 x 800 block. The parser may take lines out of the vector,
// so it is moved into `left` only after the call; moving it earlier would hand over an empty
// block.
Parsed parse(std::vector<TextLine> lines, ObjectType type = ObjectType::kParagraph) {
  Parsed out;
  const Object object(type, {0, 0, 600, 800}, 0.9f, 3);
  out.answer = ListParser::parse(object, out.objects, {}, lines, false);
  out.left = std::move(lines);
  return out;
}

// Every list the parser emits has one marker, body, gap and record per item.
void expect_lists_in_step(const std::vector<PageObject>& objects) {
  for (const PageObject& object : objects) {
    if (const ListObject* list = object.get_list()) {
      EXPECT_EQ(list->marker_objects.size(), list->item_objects.size());
      EXPECT_EQ(list->items.size(), list->item_objects.size());
      EXPECT_EQ(list->marker_positions.size(), list->item_objects.size());
    }
  }
}

// Null when no list came out; a second list fails the test. EXPECT is used because gtest's fatal
// assertions need a function returning void. The pointer comes from an object inside `parsed`, so
// callers keep that in a named variable as long as they read the list.
const ListObject* only_list(const Parsed& parsed) {
  const ListObject* found = nullptr;
  for (const PageObject& object : parsed.objects) {
    if (object.get_list() != nullptr) {
      EXPECT_EQ(found, nullptr) << "one list";
      found = object.get_list();
    }
  }
  expect_lists_in_step(parsed.objects);
  return found;
}

TEST(ListParserTest, MarginObjectsAndEmptyBlocksAreNoLists) {
  nimbel::common::Page page;
  std::vector<TextLine> lines = stacked_lines({"1. a", "2. b"});
  // Lines that would make a list in a paragraph make none here: the type alone decides, and the
  // page gains no object.
  for (ObjectType type : {ObjectType::kHeader, ObjectType::kFooter, ObjectType::kPageNumber}) {
    EXPECT_FALSE(ListParser::parse(Object(type, {}, 1.0f, 1), page, lines));
  }
  EXPECT_TRUE(page.objects.empty());
  EXPECT_FALSE(parse({}).answer);
}

TEST(ListParserTest, NumberedLinesBecomeOneList) {
  const Parsed parsed = parse(stacked_lines({"1. First item", "2. Second item", "3. Third item"}));
  ASSERT_TRUE(parsed.answer);
  ASSERT_EQ(parsed.objects.size(), 1u);
  const ListObject* list = only_list(parsed);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(parsed.objects.front().type, ObjectType::kOrderedList);
  ASSERT_EQ(list->item_objects.size(), 3u);
  EXPECT_EQ(list->item_objects[1].lines.front().get_text(), "Second item");
  // The marker keeps its trailing blank and the item text starts after it. In the level text, %1
  // stands for the running number of the first level.
  EXPECT_EQ(list->marker_objects[1].lines.front().get_text(), "2. ");
  EXPECT_EQ(list->numbering.levels.front().level_text, "%1.");
  EXPECT_EQ(list->numbering.levels.front().num_fmt, LevelNumFmt::kDecimal);
  EXPECT_EQ(list->items[2].first_marker_value, 3);
}

// A table column of values with uncertainties reads like "1.2 Scope" but no numbering writes
// "0.15" or "1.05"; section numbers such as 0.1 and 1.0 still open list items.
TEST(ListParserTest, DecimalFractionsOpenNoListItems) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    bool list;
  };
  // One zero-padded value is enough to rule out the whole block: 2.05 keeps 2.5 and 2.6 from
  // opening items too.
  const Case cases[] = {
      {"values with counts", {"0.15 (14)", "0.42 (9)", "1.05 (21)", "0.08 (5)"}, false},
      {"one zero-padded value among others", {"2.5 (3)", "2.05 (4)", "2.6 (1)"}, false},
      {"sections", {"1.1 Scope", "1.2 Terms", "1.3 Symbols"}, true},
      {"sections from 0.1", {"0.1 Preface", "0.2 Reading guide"}, true},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(stacked_lines(c.lines));
    bool has_list = false;
    for (const PageObject& object : parsed.objects) has_list = has_list || object.get_list() != nullptr;
    EXPECT_EQ(has_list, c.list) << c.name;
  }
}

// The text of every line the parse left or emitted as text, and the item texts of its lists.
struct ParsedTexts {
  std::vector<std::string> texts;
  std::vector<std::string> items;
};

ParsedTexts parsed_texts(const Parsed& parsed) {
  ParsedTexts out;
  // A list gives the first line of each item to `items`; other text goes to `texts`. Emitted lines
  // precede leftover ones, so a line both emitted and left would show up twice and break an
  // equality check.
  for (const PageObject& object : parsed.objects) {
    if (const ListObject* list = object.get_list()) {
      for (const auto& item : list->item_objects) out.items.push_back(item.lines.front().get_text());
    } else if (object.get_text() != nullptr) {
      for (const TextLine& line : object.get_text()->lines) out.texts.push_back(line.get_text());
    }
  }
  for (const TextLine& line : parsed.left) out.texts.push_back(line.get_text());
  return out;
}

// A number that begins a word ("19th", "3D", "1960s", "10,000") is the word's own text, never a
// marker: alone, in a run of such lines and before a real numbered list, every line keeps it.
TEST(ListParserTest, NumbersThatBeginAWordAreNoMarkers) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"ordinal century", {"19th century painters worked in oils"}},
      {"ordinal edition", {"2nd editions were printed in London"}},
      {"number and letter", {"3D printing changed the models"}},
      {"decade", {"1960s music fills the radio"}},
      {"grouped thousands", {"10,000 people came to the hall"}},
      {"ordinal centuries in a row",
       {"19th century painters used oils", "20th century painters used acrylics", "21st century painters use screens"}},
      {"ordinal prizes in a row", {"1st prize went to Ann", "2nd prize went to Bob", "3rd prize went to Cy"}},
      {"grouped thousands in a row", {"10,000 people came", "20,000 people stayed", "30,000 people left"}},
  };
  for (const Case& c : cases) {
    const ParsedTexts alone = parsed_texts(parse(stacked_lines(c.lines)));
    EXPECT_TRUE(alone.items.empty()) << c.name;
    // Whole-vector equality shows that no line was lost, reordered or stripped of its number,
    // whether it was emitted as text or left in the input.
    EXPECT_EQ(alone.texts, c.lines) << c.name;

    std::vector<std::string> beside = c.lines;
    for (const char* item : {"1. Apples", "2. Pears", "3. Plums"}) beside.push_back(item);
    const ParsedTexts mixed = parsed_texts(parse(stacked_lines(beside)));
    EXPECT_EQ(mixed.texts, c.lines) << c.name << ": before a list";
    EXPECT_EQ(mixed.items, (std::vector<std::string>{"Apples", "Pears", "Plums"})) << c.name << ": the list";
  }
}

TEST(ListParserTest, PrintedLineNumbersStayOneText) {
  std::vector<std::string> texts;
  // Bare numbers counting 1 to 8 with no full stop or parenthesis: the block is handled, but as a
  // single text object with all eight lines.
  for (int i = 1; i <= 8; ++i) texts.push_back(std::to_string(i) + " x");
  const Parsed parsed = parse(stacked_lines(texts));
  ASSERT_TRUE(parsed.answer);
  ASSERT_EQ(parsed.objects.size(), 1u);
  ASSERT_NE(parsed.objects.front().get_text(), nullptr);
  EXPECT_EQ(parsed.objects.front().get_text()->lines.size(), 8u);
}

TEST(ListParserTest, LeadingTextIsSplitOffTheList) {
  const Parsed parsed = parse(stacked_lines({"Introduction", "1. Scope", "2. Terms"}));
  ASSERT_TRUE(parsed.answer);
  ASSERT_EQ(parsed.objects.size(), 2u);
  ASSERT_NE(parsed.objects[0].get_text(), nullptr);
  EXPECT_EQ(parsed.objects[0].get_text()->lines.front().get_text(), "Introduction");
  const ListObject* list = only_list(parsed);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->item_objects.size(), 2u);
}

TEST(ListParserTest, IndentedLettersOpenASecondLevel) {
  // The lettered lines sit 20 pt further right and form level 1. After them "2." returns to level
  // 0 and continues from "1." with the value 2.
  std::vector<TextLine> lines = {text_line("1. a", 72, 100), text_line("a) x", 92, 114), text_line("b) y", 92, 128),
                                 text_line("2. b", 72, 142)};
  const Parsed parsed = parse(std::move(lines));
  ASSERT_TRUE(parsed.answer);
  const ListObject* list = only_list(parsed);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->items.size(), 4u);
  EXPECT_EQ(list->items[0].level, 0);
  EXPECT_EQ(list->items[1].level, 1);
  EXPECT_EQ(list->items[2].level, 1);
  EXPECT_EQ(list->items[3].level, 0);
  EXPECT_EQ(list->items[3].first_marker_value, 2);
  ASSERT_EQ(list->numbering.levels.size(), 2u);
  EXPECT_EQ(list->numbering.levels[1].level_text, "%2)");
  EXPECT_EQ(list->numbering.levels[1].num_fmt, LevelNumFmt::kLowerLetter);
}

TEST(ListParserTest, NumbersRunOnAtOneLevel) {
  // The printed 1 on the third line does not restart the count: at one level the item takes the
  // next number, 3.
  const Parsed restarted = parse(stacked_lines({"1. a", "2. b", "1. c"}));
  ASSERT_TRUE(restarted.answer);
  const ListObject* list = only_list(restarted);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->items.size(), 3u);
  EXPECT_EQ(list->items[2].first_marker_value, 3);

  // A jump from 2 to 7 opens no item, so the line joins the item before it as a second line.
  const Parsed jumped = parse(stacked_lines({"1. a", "2. b", "7. c"}));
  ASSERT_TRUE(jumped.answer);
  const ListObject* continued = only_list(jumped);
  ASSERT_NE(continued, nullptr);
  ASSERT_EQ(continued->item_objects.size(), 2u);
  EXPECT_EQ(continued->item_objects[1].lines.size(), 2u) << "7. continues item 2";
}

TEST(ListParserTest, LoneMarkersThatAreNoListsAnswerFalse) {
  // A time, a zero-padded number and a path: the parse must refuse without emitting anything and
  // hand the line back.
  for (const char* text : {"10:30 Meeting", "007 Agent", "1./usr/local"}) {
    const Parsed parsed = parse(stacked_lines({text}));
    EXPECT_FALSE(parsed.answer) << text;
    EXPECT_TRUE(parsed.objects.empty()) << text;
    EXPECT_EQ(parsed.left.size(), 1u) << text;
  }
  EXPECT_FALSE(parse(stacked_lines({"1. a", "1. b", "1. c"})).answer) << "one marker repeated";
}

TEST(ListParserTest, SingleLineBullets) {
  // One bullet line is enough for a list. The bytes E2 80 A2 are the bullet U+2022, and E2 80 93
  // below is an en dash.
  const Parsed bullet = parse(stacked_lines({"\xE2\x80\xA2 Item"}));
  ASSERT_TRUE(bullet.answer);
  const ListObject* list = only_list(bullet);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->numbering.levels.front().level_text, "\xE2\x80\xA2");
  EXPECT_EQ(list->body.lines.size(), 1u) << "the block is the list's own text";
  EXPECT_EQ(list->item_objects.front().lines.front().get_text(), "Item");

  EXPECT_TRUE(parse(stacked_lines({"\xE2\x80\x93 Item"})).answer) << "one dash and a space";
  const Parsed doubled = parse(stacked_lines({"\xE2\x80\x93\xE2\x80\x93 Item"}));
  EXPECT_EQ(only_list(doubled), nullptr) << "two dashes";
}

TEST(ListParserTest, MatchedBulletsBecomeOneList) {
  const Parsed parsed = parse(stacked_lines({"\xE2\x80\xA2 One", "\xE2\x80\xA2 Two", "\xE2\x80\xA2 Three"}));
  ASSERT_TRUE(parsed.answer);
  const ListObject* list = only_list(parsed);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->item_objects.size(), 3u);
  EXPECT_EQ(list->numbering.levels.front().num_fmt, LevelNumFmt::kBullet);
  // Unlike the numbered "2. ", a bullet's marker text carries no trailing blank.
  EXPECT_EQ(list->marker_objects[2].lines.front().get_text(), "\xE2\x80\xA2");
}

TEST(ListParserTest, DottedNumbersFillTheirParentLevel) {
  // No line is marked "1." alone, yet level 0 is filled in as a decimal parent, since a path such
  // as {1, 3} needs both levels. Items count levels from 0, while the first numbering level
  // carries the number 1.
  const Parsed parsed = parse(stacked_lines({"1.1 Scope", "1.2 Terms", "1.3 Rules"}));
  ASSERT_TRUE(parsed.answer);
  const ListObject* list = only_list(parsed);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->items.size(), 3u);
  EXPECT_EQ(list->items[2].level, 1);
  EXPECT_EQ(list->items[2].number_path, (std::vector<int>{1, 3}));
  EXPECT_EQ(list->items[2].second_marker_value, 3);
  ASSERT_EQ(list->numbering.levels.size(), 2u);
  EXPECT_EQ(list->numbering.levels[0].num_fmt, LevelNumFmt::kDecimal);
  EXPECT_EQ(list->numbering.levels[0].level, 1);
}

}  // namespace
}  // namespace morvent::core::list_parser
