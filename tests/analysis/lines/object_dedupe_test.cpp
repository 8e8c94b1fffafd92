/*
 * Checks how overlapping layout objects are reduced to one owner per area, how their boxes are
 * scaled, and how page objects are put into reading order. The functions under test change the
 * vector they are given, so the helpers and loops work on copies and compare the survivors in
 * sequence. Deduplication depends on type, number, confidence and overlap, and its two variants
 * run on the same inputs to show where they part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lines/object_dedupe.h"
#include "analysis/lines/page_object_order.h"

namespace morvent::utils {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;

constexpr ObjectType kPara = ObjectType::kParagraph;
constexpr ObjectType kFigure = ObjectType::kFigure;
constexpr ObjectType kTable = ObjectType::kStandardTable;
constexpr ObjectType kGuess = ObjectType::kUnstandardTable;

// The parts of an object that the expectations compare. Equality is exact, also for the floats, so
// a merged box must have precisely the expected edges.
struct Kept {
  ObjectType type;
  Rect rect;
  float confidence;
  bool operator==(const Kept&) const = default;
};

// Keeps the order of the objects, so a comparison fails on a changed sequence as well as on a
// wrong survivor.
std::vector<Kept> kept(const std::vector<Object>& objects) {
  std::vector<Kept> out;
  for (const Object& o : objects) out.push_back({o.type, o.rect, o.confidence});
  return out;
}

TEST(ObjectDedupeTest, OverlapRulesInBothVariants) {
  const Rect box{10, 10, 100, 50};
  // Lies wholly within the box above, so the containment cases differ only in type, not in the
  // amount of overlap.
  const Rect inner{20, 20, 80, 40};
  struct Case {
    const char* name;
    // The last value of each object is its number. Two paragraphs numbered 3 and 4 both stay on
    // the same box, while 3 against -1, or -1 against -1, merge: 10..60 and 50..100 become 10..100
    // with the higher confidence. A figure and a table do not merge this way; the winner keeps its
    // own box, as the surer table stays on 10..100 instead of growing to 0..100.
    std::vector<Object> in;
    std::vector<Kept> unique;   // object_unique
    // Differs from the other list in one case only: a paragraph inside a figure stays here,
    // whereas inside a table it goes in both variants.
    std::vector<Kept> layers;   // object_unique_preserving_image_text_layers
  } cases[] = {
      {"empty", {}, {}, {}},
      {"one object", {{kPara, box, 0.5f, 1}}, {{kPara, box, 0.5f}}, {{kPara, box, 0.5f}}},
      {"weak guess alone", {{kGuess, box, 0.59f, 1}}, {}, {}},
      {"guess at the limit", {{kGuess, box, 0.6f, 1}}, {{kGuess, box, 0.6f}}, {{kGuess, box, 0.6f}}},
      {"numbered apart", {{kPara, box, 0.5f, 3}, {kPara, box, 0.9f, 4}},
       {{kPara, box, 0.5f}, {kPara, box, 0.9f}}, {{kPara, box, 0.5f}, {kPara, box, 0.9f}}},
      {"more confident absorbs", {{kPara, {10, 10, 60, 50}, 0.5f, 3}, {kPara, {50, 10, 100, 50}, 0.9f, -1}},
       {{kPara, box, 0.9f}}, {{kPara, box, 0.9f}}},
      {"tie keeps the earlier", {{kPara, {10, 10, 60, 50}, 0.5f, -1}, {kPara, {50, 10, 100, 50}, 0.5f, -1}},
       {{kPara, box, 0.5f}}, {{kPara, box, 0.5f}}},
      {"paragraph in figure", {{kFigure, box, 0.5f, 1}, {kPara, inner, 0.9f, 2}},
       {{kFigure, box, 0.5f}}, {{kFigure, box, 0.5f}, {kPara, inner, 0.9f}}},
      {"paragraph in table", {{kPara, inner, 0.9f, 2}, {kTable, box, 0.5f, 1}},
       {{kTable, box, 0.5f}}, {{kTable, box, 0.5f}}},
      {"table title on table", {{kTable, box, 0.5f, 1}, {ObjectType::kTableTitle, inner, 0.9f, 2}},
       {{kTable, box, 0.5f}, {ObjectType::kTableTitle, inner, 0.9f}},
       {{kTable, box, 0.5f}, {ObjectType::kTableTitle, inner, 0.9f}}},
      {"formula on paragraph", {{ObjectType::kFormula, inner, 0.5f, 1}, {kPara, box, 0.9f, 2}},
       {{ObjectType::kFormula, inner, 0.5f}, {kPara, box, 0.9f}},
       {{ObjectType::kFormula, inner, 0.5f}, {kPara, box, 0.9f}}},
      // Intersection 80 % of the table (0..100 x 0..80 in 0..100 x 0..100) and 60 % of the
      // figure (0..100 x 20..153.3).
      {"figure and table partly", {{kFigure, {0, 20, 100, 153.333f}, 0.9f, 1}, {kTable, {0, 0, 100, 100}, 0.5f, 2}},
       {{kFigure, {0, 20, 100, 153.333f}, 0.9f}, {kTable, {0, 0, 100, 100}, 0.5f}},
       {{kFigure, {0, 20, 100, 153.333f}, 0.9f}, {kTable, {0, 0, 100, 100}, 0.5f}}},
      {"figure and table mostly, tie", {{kFigure, {0, 0, 100, 100}, 0.5f, 1}, {kTable, {0, 10, 100, 100}, 0.5f, 2}},
       {{kFigure, {0, 0, 100, 100}, 0.5f}}, {{kFigure, {0, 0, 100, 100}, 0.5f}}},
      {"figure and table mostly, table surer", {{kFigure, {0, 0, 100, 100}, 0.5f, 1}, {kTable, {0, 10, 100, 100}, 0.7f, 2}},
       {{kTable, {0, 10, 100, 100}, 0.7f}}, {{kTable, {0, 10, 100, 100}, 0.7f}}},
      {"touching edges", {{kPara, {0, 0, 10, 10}, 0.5f, -1}, {kTable, {10, 0, 20, 10}, 0.9f, -1}},
       {{kPara, {0, 0, 10, 10}, 0.5f}, {kTable, {10, 0, 20, 10}, 0.9f}},
       {{kPara, {0, 0, 10, 10}, 0.5f}, {kTable, {10, 0, 20, 10}, 0.9f}}},
      // The paragraph yields to the table, which then yields to a surer figure covering it but
      // not the paragraph: the paragraph comes back rather than leave its text to no object.
      {"holder dropped later", {{kPara, {0, 0, 100, 20}, 0.9f, 1}, {kTable, {0, 10, 100, 100}, 0.5f, 2},
                                {kFigure, {0, 15, 100, 100}, 0.9f, 3}},
       {{kPara, {0, 0, 100, 20}, 0.9f}, {kFigure, {0, 15, 100, 100}, 0.9f}},
       {{kPara, {0, 0, 100, 20}, 0.9f}, {kFigure, {0, 15, 100, 100}, 0.9f}}},
      {"invalid on entry", {{kTable, {50, 50, 10, 10}, 0.9f, 1}, {kPara, box, 0.5f, 2}},
       {{kPara, box, 0.5f}}, {{kPara, box, 0.5f}}},
  };
  // In the case where the holder is dropped later, the table covers 10 of the paragraph's 20 pt
  // and the figure covers 85 of the table's 90 pt but only 5 of the paragraph's. Removing the
  // paragraph for good at the first step would lose it, so its removal has to depend on the table
  // surviving.
  for (const Case& c : cases) {
    std::vector<Object> a = c.in;
    ObjectDedupe::object_unique(a);
    EXPECT_EQ(kept(a), c.unique) << c.name;
    std::vector<Object> b = c.in;
    ObjectDedupe::object_unique_preserving_image_text_layers(b);
    EXPECT_EQ(kept(b), c.layers) << c.name << " (layers)";
  }
}

TEST(ObjectDedupeTest, ScaleMultipliesEveryCoordinate) {
  std::vector<Object> objects{{kPara, {10, 20, 30, 40}, 0.5f, 1}};
  ObjectDedupe::object_scale(objects, 1.0f);
  EXPECT_EQ(objects[0].rect, (Rect{10, 20, 30, 40}));
  // Scales the result of the call before, which left the box as it was: 10, 20, 30, 40 become 5,
  // 10, 15, 20.
  ObjectDedupe::object_scale(objects, 0.5f);
  EXPECT_EQ(objects[0].rect, (Rect{5, 10, 15, 20}));
  std::vector<Object> none;
  ObjectDedupe::object_scale(none, 2.0f);
  EXPECT_TRUE(none.empty());
}

std::string order(std::vector<PageObject> objects, bool horizontal) {
  PageObjectOrder::sort_pageobject(objects, horizontal);
  std::string names;
  // Turns an object's number into a letter, 0 into A and 1 into B, so an order reads as a short
  // string. The numbers must stay below 26 to give letters.
  for (const PageObject& o : objects) names += static_cast<char>('A' + o.num);
  return names;
}

TEST(PageObjectOrderTest, LinesThenPositionAlongThem) {
  // This box and the next overlap on 1..10, nine of their 10 pt, and so share a line although the
  // other one starts lower. Within the line the left edge decides, which puts B at 0 before A at
  // 60.
  const PageObject a{kPara, {60, 0, 100, 10}, 1, 0};
  const PageObject b{kPara, {0, 1, 50, 11}, 1, 1};
  const PageObject c{kPara, {0, 30, 100, 40}, 1, 2};
  EXPECT_EQ(order({a, b, c}, true), "BAC");
  EXPECT_EQ(order({c, a, b}, true), "BAC");
  // Vertical: columns right to left, top to bottom within one.
  const PageObject right_top{kPara, {80, 0, 90, 40}, 1, 0};
  // Starts 1 pt further right than the box above it but shares its column, so the top edge decides
  // between them.
  const PageObject right_low{kPara, {81, 50, 91, 90}, 1, 1};
  const PageObject left{kPara, {10, 0, 20, 90}, 1, 2};
  EXPECT_EQ(order({left, right_low, right_top}, false), "ABC");
  EXPECT_EQ(order({}, true), "");
}

TEST(PageObjectOrderTest, ChainOfOverlapsStillGivesOneConsistentOrder) {
  // Each box shares a line with the next but not with the one after: a same-line comparison
  // is not transitive here; grouping by the first box of a line gives a fixed order.
  std::vector<PageObject> objects;
  for (int i = 0; i < 12; ++i) {
    const float top = static_cast<float>(i) * 4.0f;
    // Tops are 4 pt apart and boxes 10 pt high: neighbours overlap by 6 pt, the next but one by
    // only 2 pt. Left edges fall by 8 pt each time, so within a shared line the later box comes
    // first, against the order from top to bottom.
    objects.emplace_back(kPara, Rect{static_cast<float>(100 - i * 8), top, static_cast<float>(106 - i * 8), top + 10}, 1.0f, i);
  }
  const std::string forward = order(objects, true);
  std::vector<PageObject> reversed(objects.rbegin(), objects.rend());
  // Only agreement between the two input orders is required, not a particular string; the length
  // check then shows that no box was lost.
  EXPECT_EQ(order(reversed, true), forward);
  EXPECT_EQ(forward.size(), 12u);
}

}  // namespace
}  // namespace morvent::utils
