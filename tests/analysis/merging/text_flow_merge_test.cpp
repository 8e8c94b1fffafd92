/*
 * Checks when a text object is taken as the continuation of the one above it, and what the joining
 * pass does with a whole list. The cases start from a pair that fits, an upper paragraph ending in
 * a comma with a line one advance below, and vary one property at a time: the line end, the
 * advance, the left edge, the source or the font. paragraph() builds the objects and flows() asks
 * the question against a shared container. The recognised-text cases call the function directly,
 * because they need their own container and ink rectangles. The last tests run the pass on the
 * vector itself.
 */
#include "analysis/merging/text_flow_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/merging/merge_builders.h"
#include "analysis/vel_algorithm.h"

namespace morvent::utils::text_flow_merge_cases {
namespace {

using nimbel::common::PageObject;
using nimbel::common::TextLine;
using testing::text_line;
using testing::text_object;

// Lines of 10 pt text, 5 pt glyphs, starting at `left` and stepping down by `advance`.
PageObject paragraph(const std::vector<std::u32string>& lines, float left, float top,
                     float advance = 14) {
  // `top` serves as the running position, so with the default advance of 14 two lines from 100
  // stand at 100 and 114, and the next line of the same paragraph belongs at 128.
  std::vector<TextLine> built;
  for (const std::u32string& text : lines) {
    built.push_back(text_line(text, left, top, 10, 5));
    top += advance;
  }
  return text_object(std::move(built));
}

// Left 50, right 350: room for 60 glyphs of 5 pt. The right edge matters where the merge asks
// whether a word would still have fitted on the upper line.
const nimbel::common::Rect kContainer{50, 0, 350, 1000};

// Leaves out the ink rectangles and the last argument, so the answer rests on the two objects and
// the container.
bool flows(const PageObject& upper, const PageObject& lower) {
  return should_merge_adjacent_horizontal_text_flow_objects(upper, lower, &kContainer, nullptr,
                                                            nullptr);
}

TEST(TextFlowMerge, LineEndAndLineAdvanceDecide) {
  struct Case {
    const char* name;
    // Appended to the last upper line. Sentence ends stop the flow in both their Latin and
    // ideographic forms, while the commas of both let it go on.
    char32_t line_end;
    float lower_top;
    bool expected;
  };
  // The upper lines step by 14, so the median advance is 14 and the slack max(3.5, 1).
  const Case cases[] = {
      {"comma, next line 14 lower", U',', 128, true},
      {"full stop", U'.', 128, false},
      {"question mark", U'?', 128, false},
      {"ideographic full stop", U'\u3002', 128, false},
      {"ideographic comma", U'\u3001', 128, true},
      {"comma, next line 18 lower", U',', 132, false},
      {"comma, next line 17 lower", U',', 131, true},
  };
  for (const Case& c : cases) {
    const PageObject upper =
        paragraph({U"first line of text", std::u32string(U"and its end") + c.line_end}, 50, 100);
    const PageObject lower = paragraph({U"goes on here"}, 50, c.lower_top);
    EXPECT_EQ(flows(upper, lower), c.expected) << c.name;
  }
}

TEST(TextFlowMerge, LowerLineMustStartLikeTheUpperLines) {
  const PageObject upper = paragraph({U"first line of text", U"and its end,"}, 50, 100);
  struct Case {
    const char* name;
    std::u32string text;
    float left;
    bool expected;
  };
  // At 10 pt a line may start max(4, 1) from the median left of the upper lines.
  const Case cases[] = {
      {"aligned", U"goes on here", 50, true},
      {"3 pt in", U"goes on here", 53, true},
      {"20 pt in", U"goes on here", 70, false},
      {"list marker", U"- goes on here", 50, false},
  };
  for (const Case& c : cases) {
    // The top of 128 is one regular advance below the line at 114, so the vertical distance cannot
    // decide the result.
    EXPECT_EQ(flows(upper, paragraph({c.text}, c.left, 128)), c.expected) << c.name;
  }
}

TEST(TextFlowMerge, IndentedOneLineFirstLineContinuesWhenItWrapped) {
  // A first line indented 20 pt runs to 340 in a container ending at 350: the lower line's
  // next word (pens 50 to 90) could not have stayed on it.
  PageObject upper = paragraph({std::u32string(53, U'a') + U","}, 70, 100);
  PageObject lower = paragraph({U"abcdefg hij"}, 50, 114);
  // The upper line has order 5, so 6 on the lower line continues it and 9 leaves a gap. The
  // positions are the same in both cases.
  testing::set_source(upper.get_text()->lines[0], 1, 5);
  struct Case {
    const char* name;
    int32_t lower_order;
    bool expected;
  };
  const Case cases[] = {{"paint order continues", 6, true}, {"paint order jumps", 9, false}};
  for (const Case& c : cases) {
    testing::set_source(lower.get_text()->lines[0], 1, c.lower_order);
    EXPECT_EQ(flows(upper, lower), c.expected) << c.name;
  }
}

TEST(TextFlowMerge, ObjectsThatNeverFlow) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to plain function pointers, so each row can carry its own
    // change to the pair.
    void (*change)(PageObject& upper, PageObject& lower);
  };
  const Case cases[] = {
      {"tab stops", [](PageObject& upper, PageObject&) { upper.get_text()->tab_stops.insert(36); }},
      {"rotated",
       [](PageObject& upper, PageObject&) { upper.get_text()->lines[0].rotation = 0.01f; }},
      {"title",
       [](PageObject&, PageObject& lower) { lower.type = nimbel::common::ObjectType::kTitle; }},
      {"OCR beside native",
       [](PageObject&, PageObject& lower) { lower.get_text()->lines[0].spans[0].is_ocr = true; }},
      {"OCR line in a native object",
       [](PageObject& upper, PageObject&) { upper.get_text()->lines[0].spans[0].is_ocr = true; }},
      {"distinct sources without paint order",
       [](PageObject& upper, PageObject& lower) {
         // The lines carry no set_source() values here, so nothing shows that one source continues
         // the other.
         upper.num = 1;
         lower.num = 2;
       }},
      {"different font families",
       [](PageObject& upper, PageObject& lower) {
         upper.get_text()->lines[0].spans[0].style.font_family = "Serif";
         lower.get_text()->lines[0].spans[0].style.font_family = "Sans";
       }},
  };
  for (const Case& c : cases) {
    PageObject upper = paragraph({U"first line of text", U"and its end,"}, 50, 100);
    PageObject lower = paragraph({U"goes on here"}, 50, 128);
    // Both objects are built anew in each round, and the unchanged pair must flow first. Without
    // this check a refusal could come from the geometry instead of the change.
    ASSERT_TRUE(flows(upper, lower)) << c.name;
    c.change(upper, lower);
    EXPECT_FALSE(flows(upper, lower)) << c.name;
  }
}

TEST(TextFlowMerge, RecognisedLinesOfDifferentInkHeightsStayApart) {
  // Two OCR lines in a container 100 wide: the upper one fills 90 of it, so the lower one's
  // first word (25) wrapped.
  const nimbel::common::Rect container{0, 0, 100, 1000};
  auto ocr_object = [](const std::u32string& text, float left, float top, uint64_t key) {
    PageObject object = paragraph({text}, left, top);
    // This id is the key under which the ink rectangle of the line is looked up in OcrInkRects, so
    // it must match the keys 1 and 2 used below.
    object.get_text()->lines[0].spans[0].source_line_id = key;
    return object;
  };
  struct Case {
    const char* name;
    char32_t line_end;
    float lower_left;
    float lower_ink_height;
    bool expected;
  };
  const Case cases[] = {
      {"same ink height", U',', 0, 10, true},
      {"ink 10 against 14", U',', 0, 14, false},
      {"full stop, flush left", U'.', 0, 10, false},
      {"full stop, hanging indent", U'.', 10, 10, true},
  };
  for (const Case& c : cases) {
    const PageObject upper = ocr_object(std::u32string(17, U'a') + c.line_end, 0, 100, 1);
    const PageObject lower = ocr_object(U"abcde fg", c.lower_left, 114, 2);
    // The lower text line is 10 pt high in every case. Only its ink rectangle grows to 14, so the
    // second case can be refused only if the ink is consulted.
    const OcrInkRects ink{{1, {0, 100, 90, 110}}, {2, {0, 114, 90, 114 + c.lower_ink_height}}};
    EXPECT_EQ(
        should_merge_adjacent_horizontal_text_flow_objects(upper, lower, &container, &ink, nullptr),
        c.expected)
        << c.name;
  }
}

TEST(TextFlowMerge, PassJoinsTheNearestLowerObjectAndClearsTheBreak) {
  std::vector<PageObject> objects;
  objects.push_back(paragraph({U"first line of text", U"and its end,"}, 50, 100));
  // Sets a break on the line that will be joined, so that its removal can be seen: a flag left at
  // 1 would cut the merged paragraph in two.
  objects[0].get_text()->lines.back().line_end_flag = 1;
  // Both candidates are within the limit of 17.5, with advances of 15 and 13.5 from the line at
  // 114. The farther one comes first in the list, so taking the first match would give the wrong
  // result.
  objects.push_back(paragraph({U"farther below"}, 50, 129));
  objects.push_back(paragraph({U"nearest below"}, 50, 127.5f));
  VELAlgorithm::merge_adjacent_horizontal_text_flow_objects(objects, &kContainer, nullptr, nullptr);
  // The nearer object joins; afterwards the farther one is only 1.5 below the joined line.
  ASSERT_EQ(objects.size(), 2u);
  const nimbel::common::TextObject& merged = *objects[0].get_text();
  ASSERT_EQ(merged.lines.size(), 3u);
  EXPECT_EQ(merged.lines[1].line_end_flag, 0);
  EXPECT_EQ(merged.lines[2].get_text(), "nearest below");
  // The object and its text each hold a rectangle, and both must cover the new line, whose bottom
  // is 127.5 + 10 = 137.5.
  EXPECT_EQ(objects[0].rect, merged.rect);
  EXPECT_FLOAT_EQ(objects[0].rect.bottom, 137.5f);
  EXPECT_EQ(objects[1].get_text()->lines[0].get_text(), "farther below");
}

TEST(TextFlowMerge, ShortListsAreLeftAlone) {
  std::vector<PageObject> objects;
  VELAlgorithm::merge_adjacent_horizontal_text_flow_objects(objects, &kContainer, nullptr, nullptr);
  // The comma would allow a flow, but there is no second object to compare with; the pass must
  // accept zero or one entries and leave them as they are.
  objects.push_back(paragraph({U"alone,"}, 50, 100));
  VELAlgorithm::merge_adjacent_horizontal_text_flow_objects(objects, &kContainer, nullptr, nullptr);
  EXPECT_EQ(objects.size(), 1u);
}

}  // namespace
}  // namespace morvent::utils::text_flow_merge_cases
