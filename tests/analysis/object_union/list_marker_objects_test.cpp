/*
 * Checks how join_list_marker_objects merges an object that holds just a list marker into the
 * object of the text beside it. Layout objects and spans are passed separately, and what an object
 * contains is found from the spans lying in its box. The tests cover the distance to the text, a
 * marker already inside a text box, and the order in which marker glyphs are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../lists/list_lines.h"
#include "analysis/object_union/list_marker_objects.h"

namespace morvent::core::list_marker_objects {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::TextSpan;
using testing::list_span;

Object paragraph(const TextSpan& span) { return Object(ObjectType::kParagraph, span.rect, 1.0f, -1); }

TEST(ListMarkerObjectsTest, LoneMarkersJoinTheTextOfTheirRow) {
  const std::vector<TextSpan> spans = {
      list_span("\xE2\x80\xA2", 80, 100), list_span("First item", 94, 100),   // bullet 9 pt before its text
      list_span("2.", 72, 130),           list_span("Second item", 94, 130),  // number 12 pt before
      list_span("Note", 72, 160),         list_span("stays apart", 100, 160)  // a word, not a marker
  };
  std::vector<Object> objects;
  for (const TextSpan& span : spans) objects.push_back(paragraph(span));
  // Six objects become four: the bullet and "2." each merge with their text, while "Note" and
  // "stays apart" remain two objects although they share a row.
  join_list_marker_objects(objects, spans);
  ASSERT_EQ(objects.size(), 4u);
  // A joined object starts at the marker's left edge and ends at the text's right edge; objects[2]
  // and objects[3] below are the unjoined pair.
  EXPECT_FLOAT_EQ(objects[0].rect.left, 80.0f);
  EXPECT_FLOAT_EQ(objects[0].rect.right, spans[1].rect.right);
  EXPECT_FLOAT_EQ(objects[1].rect.left, 72.0f);
  EXPECT_FLOAT_EQ(objects[2].rect.left, 72.0f);
  EXPECT_FLOAT_EQ(objects[3].rect.left, 100.0f);
}

TEST(ListMarkerObjectsTest, MarkersFarFromTextOrInsideTheirTextStayOrGo) {
  // The bullet starts at 20 and the text at 94, so they share a row but not a neighbourhood.
  const std::vector<TextSpan> spans = {list_span("\xE2\x80\xA2", 20, 100), list_span("Far text", 94, 100)};
  std::vector<Object> objects = {paragraph(spans[0]), paragraph(spans[1])};
  join_list_marker_objects(objects, spans);
  EXPECT_EQ(objects.size(), 2u) << "more than 36 pt apart";

  Object holder(ObjectType::kParagraph, {70, 95, 300, 115}, 1.0f, -1);
  std::vector<Object> inside = {paragraph(spans[0]), holder};
  // The marker's box is moved into the holder's (70 to 300 across, 95 to 115 down). The marker
  // object is then dropped, and the holder keeps its left edge of 70 because nothing needs
  // widening.
  inside[0].rect = {80, 100, 85, 110};
  const std::vector<TextSpan> inner = {list_span("\xE2\x80\xA2", 80, 100), list_span("Held text", 94, 100)};
  join_list_marker_objects(inside, inner);
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_FLOAT_EQ(inside[0].rect.left, 70.0f);
}

// A marker's glyphs are read in the order of the page's spans, whatever their height: "1" then
// a raised ")" is a marker, ")" then a lowered "1" is not. A span whose top lies on the box's
// bottom edge but whose box reaches below it takes no part.
TEST(ListMarkerObjectsTest, MarkerGlyphsAreReadInSpanOrder) {
  const TextSpan text = list_span("Item text", 94, 100);
  // Returns true when marker and text became one object. The marker's box is given apart from its
  // spans, so its glyphs must be found by position.
  const auto joins = [&](const std::vector<TextSpan>& marker_spans, const nimbel::common::Rect& marker_box) {
    std::vector<TextSpan> spans = marker_spans;
    spans.push_back(text);
    std::vector<Object> objects = {Object(ObjectType::kParagraph, marker_box, 1.0f, -1), paragraph(text)};
    join_list_marker_objects(objects, spans);
    return objects.size() == 1;
  };
  // The bottom edge is 112, the very top of the "x" used below. The raised ")" starts at 98, above
  // the "1" at 101, so reading by height would turn "1)" into ")1".
  const nimbel::common::Rect box{72, 98, 84, 112};
  EXPECT_TRUE(joins({list_span("1", 72, 101, 10), list_span(")", 77, 98, 10)}, box)) << "1 then a raised )";
  EXPECT_FALSE(joins({list_span(")", 77, 98, 10), list_span("1", 72, 101, 10)}, box)) << ") then a lowered 1";
  EXPECT_TRUE(joins({list_span("1", 72, 101, 10), list_span(")", 77, 98, 10), list_span("x", 74, 112, 10)}, box))
      << "a span topped on the bottom edge but reaching below it";
  // "y" starts at 100 and is 2 points in size, so unlike "x" it lies within the box and is read as
  // a third glyph.
  EXPECT_FALSE(joins({list_span("1", 72, 101, 10), list_span(")", 77, 98, 10), list_span("x", 74, 112, 10),
                      list_span("y", 78, 100, 2)},
                     box))
      << "a third glyph inside makes it no marker";
}

}  // namespace
}  // namespace morvent::core::list_marker_objects
