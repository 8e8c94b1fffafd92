/*
 * Checks that a piece of an OCR row which landed in a paragraph of its own is put back at the end
 * of the line it continues. The tests build page objects directly with paragraph() and row_page(),
 * call reattach_docx_ocr_row_fragments and compare the texts left. A fragment has to share the OCR
 * detection of the line, and its gap, height, table and target type have to fit as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/object_union/object_union.h"
#include "union_builders.h"

namespace morvent::core::row_fragments {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::object_texts;
using testing::word;
using Texts = std::vector<std::string>;

// The addresses of these two constants serve as font handles; they have to be distinct objects,
// and their values play no part.
const int kFontA = 1;
const int kFontB = 2;

// A span of OCR detection `id` drawn with the font handle `font`.
TextSpan ocr_word(const std::string& text, Rect box, const void* font, uint64_t id = 5) {
  TextSpan s = word(text, box);
  s.is_ocr = true;
  s.source_font = font;
  s.source_line_id = id;
  return s;
}

PageObject paragraph(ObjectType type, std::vector<std::vector<TextSpan>> lines) {
  PageObject object(type, {}, 0.9f, 0);
  for (auto& spans : lines) {
    TextLine line;
    line.spans = std::move(spans);
    // Cleanup comes before the line's rectangle is merged into the text's below, as nothing else
    // here gives the line its extent.
    line.cleanup(false);
    object.get_text()->lines.push_back(std::move(line));
    object.get_text()->rect.union_rect(object.get_text()->lines.back().rect, false);
  }
  // The object and its text hold separate rectangles, which start equal here and have to stay
  // equal after a join.
  object.rect = object.get_text()->rect;
  return object;
}

// A two-line paragraph whose first row (detection 5, 8 points high) ends at x = 200, and a
// one-line fragment of the same row drawn in another font.
std::vector<PageObject> row_page(Rect fragment_box, ObjectType target = ObjectType::kParagraph) {
  std::vector<PageObject> objects;
  // "before" and "after" are plain words without OCR marks around the row; they show that
  // neighbours keep their text and place.
  objects.push_back(paragraph(ObjectType::kParagraph, {{word("before", {100, 50, 160, 58})}}));
  objects.push_back(paragraph(target, {{ocr_word("main", {100, 100, 200, 108}, &kFontA)},
                                       {ocr_word("next", {100, 120, 200, 128}, &kFontA, 6)}}));
  objects.push_back(paragraph(ObjectType::kParagraph, {{ocr_word("frag", fragment_box, &kFontB)}}));
  objects.push_back(paragraph(ObjectType::kParagraph, {{word("after", {100, 300, 160, 308})}}));
  return objects;
}

TEST(RowFragmentsTest, FragmentJoinsTheLineItContinues) {
  std::vector<PageObject> objects = row_page({236, 100, 260, 108});  // 36 points right: the limit
  ObjectUnion::reattach_docx_ocr_row_fragments(objects, {});
  // The fragment goes to the end of the first line, although "next" is the paragraph's last, and
  // its emptied object leaves the list: four objects become three.
  EXPECT_EQ(object_texts(objects), (Texts{"before", "mainfrag|next", "after"}));
  // The right edge grows from 200 to 260 with the fragment, and the next check requires the text's
  // rectangle to have grown with it.
  EXPECT_FLOAT_EQ(objects[1].rect.right, 260.0f);
  EXPECT_EQ(objects[1].rect, objects[1].get_text()->rect);
}

// Except in the first two cases the fragment starts at 210, a gap of 10 points that is well within
// reach, so the named condition is what keeps it apart. In the table case the box starts at 205,
// right of the line's end at 200.
TEST(RowFragmentsTest, FragmentsThatDoNotFitStay) {
  const struct {
    const char* name;
    Rect fragment;
    std::vector<Rect> tables;
    ObjectType target;
  } cases[] = {
      {"37 points away with 8-point rows", {237, 100, 261, 108}, {}, ObjectType::kParagraph},
      {"overlapping the line by half a point", {199.5f, 100, 230, 108}, {}, ObjectType::kParagraph},
      {"16 points high beside 8", {210, 96, 240, 112}, {}, ObjectType::kParagraph},
      {"in a table the line is not in", {210, 100, 240, 108}, {{205, 90, 300, 120}}, ObjectType::kParagraph},
      {"the rest of the row is a title", {210, 100, 240, 108}, {}, ObjectType::kTitle},
  };
  for (const auto& c : cases) {
    std::vector<PageObject> objects = row_page(c.fragment, c.target);
    ObjectUnion::reattach_docx_ocr_row_fragments(objects, c.tables);
    EXPECT_EQ(object_texts(objects), (Texts{"before", "main|next", "frag", "after"})) << c.name;
  }
}

// The gap is 248 - 200 = 48 points, four times the row height, and still joins, whereas rows 8
// points high were refused at 37. The reach therefore grows with the height of the row.
TEST(RowFragmentsTest, TwelvePointRowsReachFortyEightPoints) {
  std::vector<PageObject> objects;
  objects.push_back(paragraph(ObjectType::kParagraph, {{ocr_word("main", {100, 100, 200, 112}, &kFontA)},
                                                       {ocr_word("next", {100, 120, 200, 132}, &kFontA, 6)}}));
  objects.push_back(paragraph(ObjectType::kParagraph, {{ocr_word("frag", {248, 100, 270, 112}, &kFontB)}}));
  ObjectUnion::reattach_docx_ocr_row_fragments(objects, {});
  EXPECT_EQ(object_texts(objects), (Texts{"mainfrag|next"}));
}

}  // namespace
}  // namespace morvent::core::row_fragments
