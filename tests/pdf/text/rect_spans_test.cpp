#include "pdf/text/rect_spans.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace morvent::base {
namespace {

using nimbel::common::Rect;

// Stand-ins for the text page's text objects: only their identity counts.
int object_a = 0;
int object_b = 0;
int object_c = 0;
engine::FPDF_PAGEOBJECT object(int& stand_in) { return reinterpret_cast<engine::FPDF_PAGEOBJECT>(&stand_in); }

// A 5 pt wide letter of `source` from x = left on the line from y = 80 to 90.
CharEntry letter(float left, int& source) {
  CharEntry e;
  e.info.unicode = 'a';
  e.info.text_object = object(source);
  e.box = {left, 80.0f, left + 5.0f, 90.0f};
  e.text_char.code_point = 'a';
  e.text_char.box = e.box;
  return e;
}

RectSpan rect(const Rect& box) {
  RectSpan r;
  r.span.rect = box;
  return r;
}

TEST(RectSpanCharsTest, EachRectangleTakesItsOwnTextObjectsCharsBeforeOthersInItsBox) {
  struct Case {
    const char* name;
    std::vector<Rect> rects;
    std::vector<CharEntry> entries;  // in the text page's order
    std::vector<int> owners;
  };
  const Case cases[] = {
      // A's line runs from 10 to 60 into B's line, which starts at 40 and is drawn after it.
      {"a line reaching into the next line's box leaves that line's chars to it",
       {{10, 80, 60, 90}, {40, 80, 90, 90}},
       {letter(10, object_a), letter(30, object_a), letter(55, object_a), letter(40, object_b), letter(50, object_b),
        letter(85, object_b)},
       {0, 0, 0, 1, 1, 1}},
      {"a char of an object with no rectangle of its own goes to the box it lies within",
       {{10, 80, 60, 90}},
       {letter(10, object_a), letter(30, object_c), letter(55, object_a)},
       {0, 0, 0}},
      {"a char outside every box stays unassigned",
       {{10, 80, 60, 90}},
       {letter(10, object_a), letter(200, object_a)},
       {0, -1}},
  };
  for (const Case& c : cases) {
    std::vector<RectSpan> rects;
    for (const Rect& box : c.rects) rects.push_back(rect(box));
    std::vector<int> owner(c.entries.size(), -1);
    assign_chars(rects, c.entries, owner);
    EXPECT_EQ(owner, c.owners) << c.name;
  }
}

}  // namespace
}  // namespace morvent::base
