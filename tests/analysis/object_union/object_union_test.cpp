/*
 * Runs the whole object_union pass on hand-built pages and checks the page objects it leaves. Each
 * test fills a page with spans, passes layout objects and a target format through run_union, then
 * compares texts, types and order. Spans in a layout box go to that object, and the rest become
 * paragraphs of their own. The spans of the page are used up on the way, and some text goes to
 * floating blocks in fat_objects instead of the main list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "analysis/object_union/object_union.h"
#include "union_builders.h"

namespace morvent::core::object_union_cases {
namespace {

using nimbel::common::ConvertType;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::Rect;
using nimbel::common::TextSpan;
using testing::layout;
using testing::object_texts;
using testing::word;
using Texts = std::vector<std::string>;

utils::AnalysisOptions no_options() { return utils::AnalysisOptions{}; }

// Objects are taken by value, so a test can pass a braced list and the pass works on a copy of its
// own.
void run_union(std::vector<Object> objects, ConvertType type, const utils::AnalysisOptions& options, Page& page) {
  ObjectUnion::object_union(objects, type, options, page, nullptr, nullptr, "", {});
}

TEST(ObjectUnionTest, SearchablePdfOcrPageGivesOneParagraphPerSpan) {
  for (const bool image_layer : {true, false}) {
    Page page;
    page.is_ocr_page = true;
    // "cell" lies inside the table's box (190 to 300) and stands between the other two in the
    // list, so a table that takes it shows up as a change of order.
    page.spans = {word("one", {10, 10, 40, 20}), word("cell", {200, 10, 240, 20}), word("two", {50, 10, 80, 20})};
    page.rotated_spans = {word("turned", {10, 100, 20, 160})};
    page.rotated_spans[0].rotation = 0.5f;
    utils::AnalysisOptions options = no_options();
    options.image_layer = image_layer;
    run_union({layout(ObjectType::kStandardTable, {190, 0, 300, 30})}, ConvertType::kSearchablePdf, options, page);
    // With the image layer the table is not analysed, so the spans keep their order; without it
    // the table takes its span first (no table recognition: its text stays a paragraph, later).
    EXPECT_EQ(object_texts(page.objects), image_layer ? (Texts{"one", "cell", "two", "turned"})
                                                      : (Texts{"one", "two", "cell", "turned"}));
    // Both lists have to be used up: a span left behind would be text that exists beside its own
    // page object.
    EXPECT_TRUE(page.spans.empty());
    EXPECT_TRUE(page.rotated_spans.empty());
    // The turned span comes last in either case, and its angle has to reach the line made from it.
    EXPECT_FLOAT_EQ(page.objects.back().get_text()->lines[0].rotation, 0.5f);
  }
}

TEST(ObjectUnionTest, SpanParagraphsWidenEdgeGlyphsOfUprightSpansOnly) {
  Page page;
  TextSpan upright = word("ab", {10, 10, 30, 20});
  // The first glyph is moved from 10 to 12, leaving a gap of 2 points at the span's left edge. The
  // upright span gets it widened back to 10, while the copy turned by 0.2 keeps 12.
  upright.chars[0].box.left = 12;
  TextSpan turned = upright;
  turned.rotation = 0.2f;
  // This span has a box but no characters, unlike the one of two blanks, which does have
  // characters and so still makes an object.
  TextSpan empty;
  empty.rect = {0, 0, 5, 5};
  std::vector<TextSpan> spans = {upright, turned, word("  ", {40, 10, 50, 20}), empty};
  ObjectUnion::convert_spans_to_page_objects(spans, page);
  ASSERT_EQ(page.objects.size(), 3u) << "the span without characters makes nothing";
  EXPECT_FLOAT_EQ(page.objects[0].get_text()->lines[0].spans[0].chars[0].box.left, 10.0f);
  EXPECT_FLOAT_EQ(page.objects[1].get_text()->lines[0].spans[0].chars[0].box.left, 12.0f);
  EXPECT_EQ(page.objects[2].get_text()->lines[0].spans[0].chars.size(), 2u) << "blank span kept";
}

TEST(ObjectUnionTest, OneOcrDetectionIsOneLineAcrossAColumnGap) {
  Page page;
  page.spans = {word("left", {10, 10, 50, 20}), word("right", {300, 10, 350, 20})};
  for (TextSpan& s : page.spans) {
    s.is_ocr = true;
    // The shared line id is what holds the two words together: they lie 250 points apart, yet come
    // out as one line, with no "|" between them.
    s.source_line_id = 7;
  }
  run_union({}, ConvertType::kDocx, no_options(), page);
  EXPECT_EQ(object_texts(page.objects), (Texts{"leftright"}));
}

TEST(ObjectUnionTest, SecondListGivesOneFloatingBlockEvenWithoutLines) {
  Page page;
  // With a box but no characters this span yields no line. The floating block for the rotated list
  // is made all the same, with no members and a zero rectangle.
  TextSpan glyphless;
  glyphless.rect = {10, 10, 20, 20};
  page.rotated_spans = {glyphless};
  run_union({}, ConvertType::kDocx, no_options(), page);
  ASSERT_EQ(page.fat_objects.size(), 1u);
  EXPECT_TRUE(page.fat_objects[0].members.empty());
  EXPECT_TRUE(page.fat_objects[0].rect.is_zero());
}

TEST(ObjectUnionTest, ObjectsWithoutTextMakeNothingAndTableTextStaysParagraphs) {
  Page page;
  // "Name" and "Value" lie in the first table's box and come out as separate paragraphs. "below",
  // with its top at 410, lies in none of the three boxes, and the two boxes without text add
  // nothing.
  page.spans = {word("Name", {110, 110, 150, 120}), word("Value", {210, 110, 260, 120}),
                word("below", {110, 410, 160, 420})};
  run_union({layout(ObjectType::kStandardTable, {100, 100, 300, 200}),
             layout(ObjectType::kUnstandardTable, {100, 300, 300, 350}),
             layout(ObjectType::kParagraph, {100, 500, 300, 600})},
            ConvertType::kDocx, no_options(), page);
  EXPECT_EQ(object_texts(page.objects), (Texts{"Name", "Value", "below"}));
}

TEST(ObjectUnionTest, TextOfADiscardedTableGoesToTheParagraphLaidOutThere) {
  Page page;
  // The first two spans, with tops at 110 and 122, fall into a box shared by the table and the
  // paragraph. "apart" lies outside it and shows that loose text still gets its own paragraph.
  page.spans = {word("lua-widow-control can remove", {110, 110, 290, 120}),
                word("widows and orphans from a", {110, 122, 290, 132}), word("apart", {110, 410, 160, 420})};
  run_union({layout(ObjectType::kStandardTable, {100, 100, 300, 200}), layout(ObjectType::kParagraph, {100, 100, 300, 200})},
            ConvertType::kDocx, no_options(), page);
  // One paragraph of two lines, where the text left loose would give a paragraph per line.
  EXPECT_EQ(object_texts(page.objects), (Texts{"lua-widow-control can remove|widows and orphans from a", "apart"}));
}

// The number of lines decides what becomes of code: two lines stay a code object, three are given
// up and come back as one paragraph per line. The title keeps both of its lines.
TEST(ObjectUnionTest, DispatchByLineShape) {
  const struct {
    const char* name;
    ObjectType type;
    std::vector<TextSpan> spans;
    Texts texts;
    std::vector<ObjectType> types;
  } cases[] = {
      {"a two-line title is one title",
       ObjectType::kTitle,
       {word("Big", {100, 100, 130, 110}), word("title", {100, 120, 150, 130})},
       {"Big|title"},
       {ObjectType::kTitle}},
      {"three code lines return to the page text",
       ObjectType::kCode,
       {word("x=1", {100, 100, 130, 110}), word("y=2", {100, 120, 130, 130}), word("z=3", {100, 140, 130, 150})},
       {"x=1", "y=2", "z=3"},
       {ObjectType::kParagraph, ObjectType::kParagraph, ObjectType::kParagraph}},
      {"two code lines stay one code object",
       ObjectType::kCode,
       {word("x=1", {100, 100, 130, 110}), word("y=2", {100, 120, 130, 130})},
       {"x=1|y=2"},
       {ObjectType::kCode}},
  };
  for (const auto& c : cases) {
    Page page;
    page.spans = c.spans;
    // The box covers the spans of each case, so the outcome depends on the type and the lines, not
    // on text falling outside.
    run_union({layout(c.type, {90, 90, 400, 160})}, ConvertType::kDocx, no_options(), page);
    EXPECT_EQ(object_texts(page.objects), c.texts) << c.name;
    // Types are compared as well because the texts alone cannot tell a code object from a
    // paragraph with the same two lines.
    std::vector<ObjectType> types;
    for (const auto& o : page.objects) types.push_back(o.type);
    EXPECT_EQ(types, c.types) << c.name;
  }
}

TEST(ObjectUnionTest, PageObjectsFollowRowsThenLeftToRight) {
  Page page;
  // "right" has its top at 100 and "left" at 102, so sorting by top alone would put "right" first.
  // The two overlap in height and count as one row, which is then ordered by left edge.
  page.spans = {word("lower", {10, 300, 60, 310}), word("right", {300, 100, 350, 110}),
                word("left", {10, 102, 50, 112})};
  run_union({layout(ObjectType::kParagraph, {0, 290, 100, 320}), layout(ObjectType::kParagraph, {290, 90, 400, 120}),
             layout(ObjectType::kParagraph, {0, 90, 100, 120})},
            ConvertType::kDocx, no_options(), page);
  EXPECT_EQ(object_texts(page.objects), (Texts{"left", "right", "lower"}));
}

TEST(ObjectUnionTest, OcrTextWhollyInsideAFigureFloatsOverIt) {
  Page page;
  // The figure spans 100 to 200. "inside" ends at 160 and floats over it; "across" runs from 180
  // to 230, crosses the edge and stays in the main list.
  page.spans = {word("inside", {110, 110, 160, 120}), word("across", {180, 110, 230, 120})};
  for (TextSpan& s : page.spans) s.is_ocr = true;
  utils::AnalysisOptions options = no_options();
  options.ocr = options.extract_images = options.page_image_mode = true;
  run_union({layout(ObjectType::kFigure, {100, 100, 200, 200})}, ConvertType::kDocx, options, page);
  ASSERT_EQ(page.fat_objects.size(), 1u);
  EXPECT_EQ(object_texts(page.fat_objects[0].members), (Texts{"inside"}));
  EXPECT_EQ(page.fat_objects[0].group_value, 0);
  EXPECT_EQ(object_texts(page.objects), (Texts{"across"}));
}

// Boxes with NaN, infinite and inverted sides, in objects and spans, in every format path.
TEST(ObjectUnionTest, DegenerateBoxesNeverStopThePass) {
  // The fixed seed repeats the same sequence of boxes from run to run with the same standard
  // library, so a failing round can be found again.
  std::mt19937 random(30);
  const float specials[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), -5.0f, 0.0f, 1e30f};
  std::uniform_real_distribution<float> coordinate(-20.0f, 620.0f);
  std::uniform_int_distribution<int> pick(0, 9);
  // About two sides in ten take a special value. As pick gives 0 to 9, the remainder by 6 makes
  // the first four specials twice as likely as the last two.
  const auto value = [&] { return pick(random) < 2 ? specials[pick(random) % 6] : coordinate(random); };
  // Sides are drawn independently, so inverted boxes arise even without special values. Braces fix
  // the order of the four draws from left to right.
  const auto box = [&] { return Rect{value(), value(), value(), value()}; };
  for (int round = 0; round < 40; ++round) {
    Page page;
    page.is_ocr_page = round % 4 == 0;
    std::vector<Object> objects;
    for (int i = 0; i < 12; ++i) objects.push_back(layout(static_cast<ObjectType>(pick(random) % 8), box()));
    for (int i = 0; i < 30; ++i) {
      TextSpan s = word("ab c", box());
      // One glyph gets a box unrelated to its span, so the pass also meets glyphs lying outside
      // the span that holds them.
      s.chars[1].box = box();
      s.is_ocr = pick(random) < 3;
      // With just three ids, many spans share a source line although their boxes are far apart.
      s.source_line_id = static_cast<uint64_t>(pick(random) % 3);
      (pick(random) < 2 ? page.rotated_spans : page.spans).push_back(s);
    }
    // Format, OCR page and image options change with periods of 2, 4 and 3 rounds, so their
    // combinations repeat every 12 rounds and the 40 rounds run through them more than three
    // times.
    utils::AnalysisOptions options = no_options();
    options.ocr = options.extract_images = options.page_image_mode = round % 3 == 0;
    const ConvertType type = round % 2 == 0 ? ConvertType::kDocx : ConvertType::kSearchablePdf;
    run_union(objects, type, options, page);
    // No text or order is expected from such boxes; the pass has to return and leave both span
    // lists empty.
    EXPECT_TRUE(page.spans.empty());
    EXPECT_TRUE(page.rotated_spans.empty());
  }
}

}  // namespace
}  // namespace morvent::core::object_union_cases
