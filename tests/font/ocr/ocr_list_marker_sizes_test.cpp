/*
 * Builds lists of one marker and one item and checks that a recognised marker takes over the font
 * size of its item. The pass edits the page in place and reports whether it changed something. A
 * change of size must also bring the line height along and drop the metrics stored in the span's
 * font plan. The second test places such lists in different parts of a page to check that the walk
 * gets there.
 */
#include "font/ocr/ocr_list_marker_sizes.h"

#include <gtest/gtest.h>

#include "font/ocr/ocr_face_fixtures.h"
#include "model/layout_objects.h"

namespace font {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;

// The plan starts with a nonzero half-point value so that a later 0 proves it was cleared. The OCR
// flag is set again after the span is built because the fixture turns it on regardless.
TextObject one_span_text(const std::u32string& text, float size, bool ocr = true) {
  const Rect box{72, 100, 172, 112};
  TextObject result;
  auto span = testing::ocr_span(text, box, size, ocr ? 1 : 0);
  span.is_ocr = ocr;
  span.font_plan.half_points = 21;
  result.lines.push_back(testing::ocr_line({span}, box));
  return result;
}

// Marker and item each land at index 0 of their own vector, which is how they pair up. The item
// stays recognised text even when the marker is not.
PageObject list_with(float marker_size, float item_size, bool ocr_marker = true) {
  PageObject object(ObjectType::kUnorderedList, {72, 100, 300, 112}, 1.0f, 0);
  nimbel::common::ListObject& list = *object.get_list();
  list.marker_objects.push_back(one_span_text(U"-", marker_size, ocr_marker));
  list.item_objects.push_back(one_span_text(U"item", item_size));
  return object;
}

TEST(OcrListMarkerSizesTest, MarkersTakeTheirItemSize) {
  struct Case {
    const char* name;
    float marker;
    float item;
    bool ocr_marker;
    float expected;
  };
  // The first pair differs by 0.005, under the 0.01 threshold, so the marker keeps 10.5 and no
  // change is reported.
  const Case cases[] = {
      {"under 0.01 apart", 10.5f, 10.505f, true, 10.5f},
      {"a larger item", 10.5f, 11.0f, true, 11.0f},
      {"a marker that is not recognised text", 10.5f, 11.0f, false, 10.5f},
  };
  for (const Case& c : cases) {
    nimbel::common::Page page;
    page.objects.push_back(list_with(c.marker, c.item, c.ocr_marker));
    const bool changed = align_ocr_list_marker_sizes(page);
    const auto& span = page.objects[0].get_list()->marker_objects[0].lines[0].spans[0];
    EXPECT_FLOAT_EQ(span.style.font_size, c.expected) << c.name;
    // An unchanged marker must also yield false; reporting a change for a skipped marker would
    // fail here.
    EXPECT_EQ(changed, c.expected != c.marker) << c.name;
    if (changed) {
      EXPECT_FLOAT_EQ(span.style.line_height, c.expected) << c.name;
      EXPECT_EQ(span.font_plan.half_points, 0) << c.name << ": the plan's metrics are cleared";
    }
  }
}

TEST(OcrListMarkerSizesTest, EveryContainerIsVisited) {
  nimbel::common::Page page;
  page.sections.emplace_back();
  page.sections[0].columns.emplace_back();
  page.sections[0].columns[0].objects.push_back(list_with(9, 12));
  page.fat_objects.emplace_back();
  page.fat_objects[0].members.push_back(list_with(9, 12));
  page.footer_objects.push_back(list_with(9, 12));
  ASSERT_TRUE(align_ocr_list_marker_sizes(page));
  // One aligned list is enough to make the return value true, so each location is checked on its
  // own.
  for (const PageObject* object : {&page.sections[0].columns[0].objects[0], &page.fat_objects[0].members[0],
                                   &page.footer_objects[0]}) {
    EXPECT_FLOAT_EQ(object->get_list()->marker_objects[0].lines[0].spans[0].style.font_size, 12.0f);
  }
}

}  // namespace
}  // namespace font
