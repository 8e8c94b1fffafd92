#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/object_union/object_absorption.h"
#include "analysis/object_union/object_union.h"
#include "analysis/object_union/span_assignment.h"
#include "analysis/object_union/span_ownership.h"
#include "analysis/object_union/union_builders.h"

namespace morvent::core::span_assignment {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TextSpan;
using testing::layout;
using testing::word;

const Object kParagraph = layout(ObjectType::kParagraph, {100, 100, 300, 200});

TEST(SpanOwnershipTest, InkCentreDecidesWithHalfTheLargerOfSizeAndHeightAsReach) {
  const struct {
    const char* name;
    Rect box;
    float size;
    SpanOwnership expected;
  } cases[] = {
      // Ink centre x = left + 10 for a 20-wide span.
      {"centre on the left border", {90, 140, 110, 150}, 10, SpanOwnership::kInside},
      {"centre 4 left, reach 5", {86, 140, 106, 150}, 10, SpanOwnership::kWithinReach},
      {"centre 6 left, reach 5", {84, 140, 104, 150}, 10, SpanOwnership::kNone},
      {"14 high: reach 7 holds 6", {84, 136, 104, 150}, 10, SpanOwnership::kWithinReach},
      {"14 high: reach 7 misses 8", {82, 136, 102, 150}, 10, SpanOwnership::kNone},
      {"centre below the bottom within reach", {150, 198, 170, 208}, 10, SpanOwnership::kWithinReach},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(match_horizontal_span_owner(kParagraph, word("ab", c.box, c.size)), c.expected) << c.name;
  }
}

TEST(SpanOwnershipTest, RotatedSpansAndInvalidBoxesAreNeverOwned) {
  TextSpan rotated = word("ab", {150, 140, 170, 150});
  rotated.rotation = 0.01f;
  EXPECT_EQ(match_horizontal_span_owner(kParagraph, rotated), SpanOwnership::kNone);
  TextSpan inverted = word("ab", {170, 150, 150, 140});
  EXPECT_EQ(match_horizontal_span_owner(kParagraph, inverted), SpanOwnership::kNone);
  const Object nan_object = layout(ObjectType::kParagraph, {NAN, 100, 300, 200});
  EXPECT_EQ(match_horizontal_span_owner(nan_object, word("ab", {150, 140, 170, 150})), SpanOwnership::kNone);
}

TEST(SpanOwnershipTest, BlanksDoNotMoveTheInkCentre) {
  // "   ab" : the ink is only the last two slots, 40..60 of 10..60.
  const Rect ink = horizontal_span_ownership_rect(word("   ab", {10, 0, 60, 10}));
  EXPECT_FLOAT_EQ(ink.left, 40.0f);
  EXPECT_FLOAT_EQ(ink.right, 60.0f);
  // All blank: the span's own box.
  EXPECT_EQ(horizontal_span_ownership_rect(word("   ", {10, 0, 40, 10})), (Rect{10, 0, 40, 10}));
}

TEST(SpanOwnershipTest, FirstInsideObjectWinsOverAnEarlierOneWithinReach) {
  const std::vector<Object> objects = {
      layout(ObjectType::kParagraph, {0, 0, 96, 200}),     // centre 4 right of it: within reach
      layout(ObjectType::kTitle, {100, 100, 300, 200}),    // holds the centre
      layout(ObjectType::kParagraph, {100, 100, 300, 200}),  // holds it too, but later
  };
  EXPECT_EQ(span_owner(objects, word("ab", {90, 140, 110, 150})), 1u);
  const std::vector<Object> reach_only = {objects[0], layout(ObjectType::kTitle, {97, 0, 200, 60})};
  EXPECT_EQ(span_owner(reach_only, word("ab", {90, 140, 110, 150})), 0u);
  const std::vector<Object> figure_only = {layout(ObjectType::kFigure, {0, 0, 500, 500})};
  EXPECT_FALSE(span_owner(figure_only, word("ab", {90, 140, 110, 150})));
}

std::vector<std::string> span_texts(const std::vector<TextSpan>& spans) {
  std::vector<std::string> texts;
  for (const TextSpan& s : spans) {
    std::string t;
    for (const auto& c : s.chars) t += static_cast<char>(c.code_point);
    texts.push_back(t);
  }
  return texts;
}

TEST(SpanSplittingTest, SpansReachingMoreThanFivePointsPastABorderAreCut) {
  const struct {
    const char* name;
    Rect object;
    Rect span;  // ten letters, 2 points each
    std::vector<std::string> pieces;  // glyphs centred up to 3 points right of the border stay inside
  } cases[] = {
      {"4 past the right edge stays whole", {0, 0, 16, 20}, {0, 5, 20, 15}, {"abcdefghij"}},
      {"6 past the right edge is cut", {0, 0, 14, 20}, {0, 5, 20, 15}, {"abcdefghi", "j"}},
      {"crossing both edges gives three pieces", {44, 0, 50, 20}, {40, 5, 60, 15}, {"ab", "cdefg", "hij"}},
      {"no vertical overlap: untouched", {0, 30, 14, 50}, {0, 5, 20, 15}, {"abcdefghij"}},
      // The reach of an object at the corner stops at 0, so a span 4 points left of it is cut.
      {"reach clipped at the page corner", {3, 0, 20, 20}, {-1, 5, 19, 15}, {"ab", "cdefghij"}},
  };
  for (const auto& c : cases) {
    nimbel::common::Page page;
    page.spans.push_back(word("abcdefghij", c.span));
    ObjectUnion::split_textspans_by_objects({layout(ObjectType::kParagraph, c.object)}, page);
    EXPECT_EQ(span_texts(page.spans), c.pieces) << c.name;
  }
}

// Spans that cross no border keep their places among the pieces of those that do, and a piece
// of one cut is cut again by a later object.
TEST(SpanSplittingTest, WholeSpansAndPiecesKeepThePageOrder) {
  nimbel::common::Page page;
  page.spans = {word("klmno", {0, 30, 10, 40}), word("abcdefghij", {0, 5, 20, 15}), word("pqrst", {0, 50, 10, 60})};
  ObjectUnion::split_textspans_by_objects(
      {layout(ObjectType::kParagraph, {0, 0, 12, 20}), layout(ObjectType::kParagraph, {0, 0, 4, 20})}, page);
  EXPECT_EQ(span_texts(page.spans), (std::vector<std::string>{"klmno", "abcd", "efgh", "ij", "pqrst"}));
}

TEST(SpanSplittingTest, FiguresAndInvalidObjectsCutNothing) {
  nimbel::common::Page page;
  page.spans.push_back(word("abcdefghij", {0, 5, 20, 15}));
  ObjectUnion::split_textspans_by_objects(
      {layout(ObjectType::kFigure, {0, 0, 10, 20}), layout(ObjectType::kParagraph, {10, 20, 0, 0})}, page);
  EXPECT_EQ(span_texts(page.spans), (std::vector<std::string>{"abcdefghij"}));
}

// A title line cut by the layout: the small box holds "Big", the large box of the same type
// holds the rest of the line and a second line.
struct SplitTitle {
  std::vector<Object> objects = {layout(ObjectType::kTitle, {100, 100, 140, 120}),
                                 layout(ObjectType::kTitle, {130, 100, 400, 150})};
  std::vector<TextSpan> spans = {word("Big", {102, 105, 128, 117}), word("title", {145, 105, 200, 117}),
                                 word("second", {145, 130, 220, 142})};
};

TEST(AbsorptionTest, SplitTitleMergesIntoTheLargerObject) {
  SplitTitle title;
  const auto links = find_absorption_links(title.objects, title.spans);
  ASSERT_TRUE(links[0]);
  EXPECT_EQ(*links[0], 1u);
  EXPECT_FALSE(links[1]);
  std::vector<TextSpan> spans = title.spans;
  const auto owned = assign_spans_to_objects(title.objects, links, spans);
  EXPECT_TRUE(owned[0].empty());
  EXPECT_EQ(span_texts(owned[1]), (std::vector<std::string>{"Big", "title", "second"}));
  EXPECT_TRUE(spans.empty());
}

TEST(AbsorptionTest, PairsThatDoNotQualifyStayApart) {
  {
    SplitTitle title;  // a span centred in the overlap of both boxes
    title.spans.push_back(word("x", {132, 105, 136, 117}));
    EXPECT_FALSE(find_absorption_links(title.objects, title.spans)[0]) << "span in the overlap";
  }
  {
    SplitTitle title;  // the same area: neither absorbs the other
    title.objects[1].rect = {130, 100, 170, 120};
    title.spans[1] = word("title", {145, 105, 168, 117});
    const auto links = find_absorption_links(title.objects, title.spans);
    EXPECT_FALSE(links[0]);
    EXPECT_FALSE(links[1]);
  }
  {
    SplitTitle title;  // another type
    title.objects[1].type = ObjectType::kParagraph;
    EXPECT_FALSE(find_absorption_links(title.objects, title.spans)[0]) << "types differ";
  }
  {
    SplitTitle title;  // the larger box's text is on another line
    title.spans.erase(title.spans.begin() + 1);
    EXPECT_FALSE(find_absorption_links(title.objects, title.spans)[0]) << "no continuation";
  }
}

TEST(AbsorptionTest, ChainsPassSpansToTheirLastObject) {
  const std::vector<Object> objects = {layout(ObjectType::kTitle, {100, 100, 140, 120}),
                                       layout(ObjectType::kTitle, {130, 100, 300, 125}),
                                       layout(ObjectType::kTitle, {290, 90, 600, 200})};
  std::vector<TextSpan> spans = {word("a", {102, 105, 128, 117}), word("b", {145, 105, 280, 117}),
                                 word("c", {310, 105, 400, 117})};
  const auto links = find_absorption_links(objects, spans);
  ASSERT_TRUE(links[0] && links[1]);
  EXPECT_EQ(*links[0], 1u);
  EXPECT_EQ(*links[1], 2u);
  const auto owned = assign_spans_to_objects(objects, links, spans);
  EXPECT_EQ(span_texts(owned[2]), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace morvent::core::span_assignment
