/*
 * Checks the order in which TxtReadingOrder returns a page's objects, judged by their rectangles
 * and line counts. Each case lists named rectangles in analysis order; read() turns them into page
 * objects, has them ordered and maps the result back to one string of names to compare.
 */
#include "writers/spreadsheet/txt_reading_order.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace morvent::conversion {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;

struct Placed {
  const char* name;
  Rect rect;
  // A case gives 1 for titles, labels and page numbers, which lets short pieces be told from
  // running text.
  int lines = 2;  // of its paragraph
};

PageObject paragraph_object(const Placed& placed) {
  PageObject object(ObjectType::kParagraph, placed.rect, 1.0f, -1);
  auto text = std::make_unique<nimbel::common::TextObject>();
  text->rect = placed.rect;
  // The lines stay empty: their number matters here, not their words.
  text->lines.resize(static_cast<std::size_t>(placed.lines));
  object.payload = std::move(text);
  return object;
}

// The names of the objects in reading order, joined by spaces.
std::string read(const std::vector<Placed>& placed) {
  std::vector<PageObject> objects;
  objects.reserve(placed.size());
  for (const Placed& p : placed) objects.push_back(paragraph_object(p));
  // Pointers are taken only once the vector is full, because growth would move the objects and
  // leave them dangling.
  TxtReadingOrder::Objects pointers;
  for (const PageObject& object : objects) pointers.push_back(&object);
  std::string names;
  for (const PageObject* object : TxtReadingOrder::order(pointers)) {
    // The distance from the first object is its index in `placed`, as both lists share one order.
    // This holds only if order() returns the very pointers it was given.
    names += (names.empty() ? "" : " ") + std::string(placed[static_cast<std::size_t>(object - objects.data())].name);
  }
  return names;
}

TEST(TxtReadingOrderTest, ColumnsAreReadWholeLeftFirst) {
  struct Case {
    const char* name;
    std::vector<Placed> objects;  // in the order the page analysis gives them
    const char* read;
  };
  // In the first case the columns end at 282 and start at 313, so the 31-point gap parts them
  // although L1 and R1 overlap in height. In the frame case "end" is given before "start", but
  // both have top 16, so the left edges 75 and 300 decide. The page numbers, 10 points wide and
  // one line each, follow their entries instead of forming a column.
  const std::vector<Case> cases = {
      {"two columns cut into bands across the page",
       {{"L1", {72, 100, 282, 140}}, {"R1", {313, 104, 523, 150}}, {"L2", {72, 150, 282, 200}},
        {"R2", {313, 160, 523, 210}}, {"L3", {72, 210, 282, 260}}},
       "L1 L2 L3 R1 R2"},
      {"a title and a footer span the columns",
       {{"title", {72, 60, 523, 80}, 1}, {"L1", {72, 100, 282, 200}}, {"R1", {313, 100, 523, 200}},
        {"L2", {72, 210, 282, 300}}, {"R2", {313, 210, 523, 300}}, {"footer", {72, 320, 523, 330}, 1}},
       "title L1 L2 R1 R2 footer"},
      {"pieces beside a spanning line in a frame are read along their row",
       {{"frame", {70, 10, 530, 45}}, {"end", {300, 16, 523, 26}, 1}, {"start", {75, 16, 200, 26}, 1},
        {"next", {75, 30, 400, 40}, 1}, {"L1", {72, 100, 282, 300}}, {"R1", {313, 100, 523, 300}}},
       "frame start end next L1 R1"},
      {"one column with a short label keeps its order",
       {{"P1", {72, 100, 523, 160}}, {"label", {72, 170, 120, 180}, 1}, {"P2", {72, 190, 523, 260}},
        {"P3", {72, 270, 523, 330}}},
       "P1 label P2 P3"},
      {"a column of page numbers beside contents entries is no column",
       {{"entry 1", {72, 100, 400, 130}}, {"3", {500, 100, 510, 110}, 1}, {"entry 2", {72, 140, 400, 170}},
        {"9", {500, 140, 510, 150}, 1}},
       "entry 1 3 entry 2 9"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.objects), c.read) << c.name;
}

}  // namespace
}  // namespace morvent::conversion
