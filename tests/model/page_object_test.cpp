/*
 * Pins down how a page object's numeric type selects the class of its payload, and what copying,
 * moving and cloning do to that payload. Five getters expose it, each returning null when the
 * payload is of another class. The tests therefore find the payload class by asking the getters,
 * and tell a deep copy from a transfer by comparing pointers. Copies must own separate payloads,
 * while a move hands over the same one and leaves null behind.
 */
#include "model/page_object.h"

#include <utility>

#include <gtest/gtest.h>

namespace nimbel::common {
namespace {

enum class Payload { kNone, kText, kImage, kTable, kList, kCatalogue };

// Asks all five getters before choosing, because the chain of returns alone would stop at the
// first match and hide a second one.
Payload payload_class(const PageObject& object) {
  const int matches = (object.get_text() != nullptr) + (object.get_image() != nullptr) +
                      (object.get_table() != nullptr) + (object.get_list() != nullptr) +
                      (object.get_catalogue() != nullptr);
  // Non-fatal, since gtest's ASSERT macros need a function that returns void; classification goes
  // on after a failure.
  EXPECT_LE(matches, 1);
  if (object.get_text()) return Payload::kText;
  if (object.get_image()) return Payload::kImage;
  if (object.get_table()) return Payload::kTable;
  if (object.get_list()) return Payload::kList;
  if (object.get_catalogue()) return Payload::kCatalogue;
  return Payload::kNone;
}

TEST(PageObjectTest, PayloadFollowsObjectType) {
  struct Case {
    int type;
    Payload payload;
  };
  // Types are plain integers cast to ObjectType, so the numbering itself is held fixed. Type 19 is
  // the one listed value for which no getter answers.
  const Case cases[] = {
      {0, Payload::kText},      {1, Payload::kImage}, {2, Payload::kTable}, {3, Payload::kTable},
      {4, Payload::kCatalogue}, {5, Payload::kList},  {6, Payload::kText},  {7, Payload::kList},
      {8, Payload::kText},      {9, Payload::kText},  {10, Payload::kText}, {11, Payload::kText},
      {12, Payload::kText},     {13, Payload::kText}, {14, Payload::kText}, {15, Payload::kText},
      {16, Payload::kText},     {17, Payload::kText}, {18, Payload::kText}, {19, Payload::kNone},
      {20, Payload::kText},     {25, Payload::kText},
  };
  const Rect box{1, 2, 30, 40};
  for (const Case& c : cases) {
    const PageObject object(static_cast<ObjectType>(c.type), box, 0.75f, 4);
    EXPECT_EQ(payload_class(object), c.payload) << "type " << c.type;
    // A type with kNone may have no payload at all, so the header is compared only where one
    // exists.
    if (object.payload) {
      EXPECT_EQ(object.payload->num, 4) << "type " << c.type;
      EXPECT_EQ(object.payload->confidence, 0.75f) << "type " << c.type;
      EXPECT_EQ(static_cast<int>(object.payload->type), c.type) << "type " << c.type;
      EXPECT_EQ(object.payload->rect, box) << "type " << c.type;
    }
  }
}

TEST(PageObjectTest, HeaderDefaults) {
  const PageObject object(ObjectType::kParagraph, {0, 0, 10, 10}, 1.0f, 0);
  EXPECT_EQ(object.tag, -1);
  EXPECT_FALSE(object.flag);
  EXPECT_EQ(object.horizontal_alignment, AlignmentType::kUndetermined);
  EXPECT_EQ(object.vertical_alignment, AlignmentType::kUndetermined);
  EXPECT_EQ(object.bookmark_point.x, -1.0f);
  EXPECT_EQ(object.bookmark_point.y, -1.0f);
}

TEST(PageObjectTest, NewListDefaults) {
  const PageObject object(ObjectType::kUnorderedList, {0, 0, 10, 10}, 1.0f, 0);
  const ListObject* list = object.get_list();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->marker_format, 14);
  EXPECT_EQ(list->start_level, -1);
  EXPECT_EQ(list->marker_color, (Color{0, 0, 0, 255}));
  EXPECT_EQ(list->numbering.id, -1);
  EXPECT_EQ(list->body.num, -1);
}

TEST(PageObjectTest, CopyDeepCopiesTableCellTexts) {
  PageObject source(ObjectType::kStandardTable, {0, 0, 100, 50}, 0.9f, 1);
  TextObject cell;
  cell.text = "cell";
  cell.lines.emplace_back();
  source.get_table()->cell_texts.push_back({cell});

  PageObject copy(source);
  ASSERT_NE(copy.get_table(), nullptr);
  EXPECT_NE(copy.get_table(), source.get_table());
  copy.get_table()->cell_texts[0][0].text = "changed";
  copy.get_table()->cell_texts[0].emplace_back();
  EXPECT_EQ(source.get_table()->cell_texts[0].size(), 1u);
  EXPECT_EQ(source.get_table()->cell_texts[0][0].text, "cell");

  // Starts with an image payload, so assignment has to replace the payload's class as well as its
  // contents.
  PageObject assigned(ObjectType::kFigure, {}, 0.0f, 0);
  assigned = source;
  ASSERT_NE(assigned.get_table(), nullptr);
  EXPECT_EQ(assigned.type, ObjectType::kStandardTable);
  EXPECT_EQ(assigned.get_table()->cell_texts[0][0].text, "cell");
  EXPECT_NE(assigned.get_table(), source.get_table());

  assigned = static_cast<const PageObject&>(assigned);  // self-assignment keeps the payload
  ASSERT_NE(assigned.get_table(), nullptr);
  // Freeing the old payload before cloning the right-hand side would lose this text.
  EXPECT_EQ(assigned.get_table()->cell_texts[0][0].text, "cell");
}

TEST(PageObjectTest, MoveLeavesSourceEmptyAndReusable) {
  PageObject source(ObjectType::kFigure, {0, 0, 10, 10}, 1.0f, 3);
  // Taken before the move: the same address afterwards shows that the payload changed hands and
  // was not cloned.
  ImageObject* image = source.get_image();
  PageObject moved(std::move(source));
  EXPECT_EQ(moved.get_image(), image);
  EXPECT_EQ(source.payload, nullptr);  // NOLINT(bugprone-use-after-move): the moved-from state is the subject

  source = PageObject(ObjectType::kParagraph, {}, 0.0f, 0);
  EXPECT_NE(source.get_text(), nullptr);
}

TEST(PageObjectTest, GettersTestThePayloadClassNotTheType) {
  PageObject figure(ObjectType::kFigure, {0, 0, 10, 10}, 1.0f, 0);
  // Changes the label after construction has already fixed the payload's class.
  figure.type = ObjectType::kParagraph;
  EXPECT_EQ(figure.get_text(), nullptr);
  EXPECT_NE(figure.get_image(), nullptr);
}

TEST(PageObjectTest, CloneOfAnUnknownPayloadClassKeepsTheHeader) {
  // A plain Object is none of the derived payload classes, so the clone has just the shared header
  // fields to carry over.
  Object bare(ObjectType::kCode, {1, 1, 2, 2}, 0.5f, 9);
  const auto copy = clone_page_object(&bare);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->num, 9);
  EXPECT_EQ(dynamic_cast<TextObject*>(copy.get()), nullptr);
  EXPECT_EQ(clone_page_object(nullptr), nullptr);
}

}  // namespace
}  // namespace nimbel::common
