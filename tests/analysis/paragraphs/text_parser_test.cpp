/*
 * Checks how detected objects and their lines become paragraphs on a page, and how those are then
 * laid out: spacing, alignment, merged rows and catalogue entries. parse appends a page object and
 * takes over the lines. The layout calls receive the container, in most cases the bottom edge of
 * what lies above, and the output type, and write their results into the object passed in. The
 * output type matters, since the same lines can give other line counts and spacing for DOCX than
 * for HTML. The smaller alignment and wrapping rules are called directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "analysis/merging/merge_builders.h"
#include "analysis/paragraphs/catalogue_parser.h"
#include "analysis/paragraphs/paragraph_alignment_rules.h"
#include "analysis/paragraphs/paragraph_builders.h"
#include "analysis/paragraphs/text_parser.h"
#include "analysis/vel_algorithm.h"

namespace morvent::core::text_parser {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::ConvertType;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using testing::text_line;

const Rect kContainer{0, 0, 500, 800};

TEST(TextParserTest, ParseAppendsOneParagraphWithTheObjectsType) {
  // In the union case the boxes 10..20 by 10..20 and 20..35 by 30..40 give {10, 10, 35, 40}, and
  // the empty box in between does not pull the corner to 0. A title without lines gets an empty
  // rectangle, not the one detected for the object.
  const struct Case {
    const char* name;
    ObjectType type;
    std::vector<TextLine> lines;
    Rect rect;
  } cases[] = {
      {"title without lines", ObjectType::kTitle, {}, Rect{}},
      {"unordered list keeps its own rectangle", ObjectType::kUnorderedList, {text_line(U"ab", 10, 10, 10, 5)},
       Rect{5, 5, 300, 50}},
      {"formula keeps its own rectangle", ObjectType::kFormula, {}, Rect{5, 5, 300, 50}},
      {"union of the valid line boxes", ObjectType::kHeader,
       {text_line(U"ab", 10, 10, 10, 5), testing::line({}, Rect{}), text_line(U"abc", 20, 30, 10, 5)},
       Rect{10, 10, 35, 40}},
  };
  for (const Case& c : cases) {
    // parse empties the vector it is given, so it works on a copy and c.lines keeps the count for
    // the comparison at the end.
    std::vector<TextLine> lines = c.lines;
    // The list starts with a figure, so finding the paragraph at index 1 proves that it was
    // appended and replaced nothing.
    std::vector<PageObject> objects(1, PageObject(ObjectType::kFigure, Rect{}, 1.0f, 0));
    EXPECT_TRUE(TextParser::parse(Object(c.type, Rect{5, 5, 300, 50}, 0.7f, 4), objects, lines)) << c.name;
    EXPECT_TRUE(lines.empty()) << c.name;
    ASSERT_EQ(objects.size(), 2u) << c.name;
    const PageObject& added = objects[1];
    EXPECT_EQ(added.type, c.type) << c.name;
    EXPECT_EQ(added.rect, c.rect) << c.name;
    EXPECT_EQ(added.num, 4) << c.name;
    ASSERT_NE(added.get_text(), nullptr) << c.name;
    EXPECT_EQ(added.get_text()->rect, c.rect) << c.name;
    EXPECT_EQ(added.get_text()->type, c.type) << c.name;
    // The line with the empty box is left out of the union but stays in the paragraph.
    EXPECT_EQ(added.get_text()->lines.size(), c.lines.size()) << c.name;
    EXPECT_EQ(added.get_text()->horizontal_alignment, AlignmentType::kUndetermined) << c.name;
  }
}

// Two rows that share a band without being one visual row: DOCX keeps them apart.
TEST(TextParserTest, DocxKeepsSeparateRowsThatShareABand) {
  // Small print whose baselines lie 8 pt apart, in a label line boxed taller than its glyphs.
  TextLine label = text_line(U"label", 0, 100, 4, 5);
  // The label's glyphs occupy 100..104 and the value's 108..112. Stretching the label's box to 112
  // makes the two boxes share a band although the rows are apart.
  label.rect.bottom = 112;
  const TextLine value = text_line(U"value", 200, 108, 4, 5);
  // The two checks must disagree about this pair, otherwise the layout below would not show which
  // of them each output type follows.
  ASSERT_TRUE(utils::VELAlgorithm::is_same_line(label.rect, value.rect, true));
  ASSERT_FALSE(utils::VELAlgorithm::is_same_visual_line(label, value));
  const struct Case {
    const char* name;
    ConvertType type;
    std::size_t lines;
  } cases[] = {{"DOCX", ConvertType::kDocx, 2}, {"HTML", ConvertType::kHtml, 1}};
  for (const Case& c : cases) {
    // Built anew for each type, because the layout may merge the lines in place.
    TextObject text = testing::paragraph_of({label, value});
    TextParser::process_layout(kContainer, 0, c.type, &text, false);
    EXPECT_EQ(text.lines.size(), c.lines) << c.name;
  }
}

TEST(TextParserTest, SpaceBeforeIsTheGapAboveAndLineSpacingOnlyOutsideDocx) {
  // The first line's top is 100: below a bottom of 80 that leaves 20, and below 120 it would give
  // -20, which is held at 0. The line tops 100, 114 and 128 give a spacing of 14, which the DOCX
  // case leaves at 0.
  const struct Case {
    const char* name;
    ConvertType type;
    float previous_bottom;
    float space_before;
    float line_spacing;
  } cases[] = {
      {"HTML below a gap", ConvertType::kHtml, 80, 20, 14},
      {"top above the previous bottom", ConvertType::kHtml, 120, 0, 14},
      {"DOCX", ConvertType::kDocx, 80, 20, 0},
  };
  for (const Case& c : cases) {
    TextObject text = testing::paragraph_of({text_line(U"one two", 0, 100, 10, 5), text_line(U"three", 0, 114, 10, 5),
                                             text_line(U"four", 0, 128, 10, 5)});
    TextParser::process_layout(kContainer, c.previous_bottom, c.type, &text, false);
    EXPECT_EQ(text.space_before, c.space_before) << c.name;
    EXPECT_FLOAT_EQ(text.line_spacing, c.line_spacing) << c.name;
    // The last line has nothing to wrap into, so its flag is 0 for both output types.
    EXPECT_EQ(text.lines.back().line_end_flag, 0) << c.name;
  }
  // A null text has to be accepted by both layout calls; returning at all is the check.
  TextParser::process_layout(kContainer, 0, ConvertType::kDocx, nullptr, false);
  TextParser::parse_horizontal_layout(kContainer, ConvertType::kDocx, nullptr, false);
}

TEST(TextParserTest, DocxOneLineNearTheRightEdgeIsRightAligned) {
  // Ten glyphs of 10 pt fill 380..480, which leaves 380 pt free on the left and 20 on the right of
  // the 500 pt container.
  TextObject text = testing::paragraph_of({text_line(U"abcdefghij", 380, 100, 10, 10)});
  TextParser::parse_horizontal_layout(kContainer, ConvertType::kDocx, &text, false);
  EXPECT_EQ(text.horizontal_alignment, AlignmentType::kRight);
}

// The single-row rule: a 100 pt row in a 500 pt container.
TEST(TextParserTest, SingleRowRightRule) {
  // The limit of 0.92 is 460 pt here, so a row of 470 is refused even though it ends at the
  // container's edge. The list cases repeat the geometry of the first case, so their type alone
  // turns them down.
  const struct Case {
    const char* name;
    float left;
    float width;
    ObjectType type;
    bool right;
  } cases[] = {
      {"380 left, 20 right", 380, 100, ObjectType::kParagraph, true},
      {"340 left, 60 right", 340, 100, ObjectType::kParagraph, false},
      {"wider than 0.92 of the container", 30, 470, ObjectType::kParagraph, false},
      {"ordered list", 380, 100, ObjectType::kOrderedList, false},
      {"unordered list", 380, 100, ObjectType::kUnorderedList, false},
  };
  for (const Case& c : cases) {
    // Ten characters at a tenth of the width each make the row exactly c.width wide.
    TextObject text = testing::paragraph_of({text_line(U"abcdefghij", c.left, 100, 10, c.width / 10)});
    text.type = c.type;
    EXPECT_EQ(reads_as_single_row_right(kContainer, text), c.right) << c.name;
  }
}

TEST(TextParserTest, SingleVisualRowByTheDominantLineHeight) {
  const auto row = [](float line_height, float box_height) {
    TextObject text = testing::paragraph_of({text_line(U"abc", 0, 0, box_height, 5)});
    text.lines[0].spans[0].style.line_height = line_height;
    return text;
  };
  // The limit for a line height of 10 is 16, so a box of 12 is one row and a box of 17 is not.
  // With a line height of 0 there is nothing to measure against, and even a box of 30 passes.
  const struct Case {
    const char* name;
    TextObject text;
    bool single;
  } cases[] = {
      {"no metric line height", row(0, 30), true},
      {"as tall as its line height", row(10, 12), true},
      {"taller than 1.6 line heights", row(10, 17), false},
      {"two lines", testing::paragraph_of({text_line(U"a", 0, 0, 10, 5), text_line(U"b", 0, 12, 10, 5)}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(TextParser::is_single_visual_row(c.text), c.single) << c.name;
}

TEST(TextParserTest, OnlyLeftAndOneLineJustifiedParagraphsTakeTabStops) {
  // With several lines the stored and the classified alignment must both be left. A single line
  // needs no classification: stored left is enough. Justified text qualifies with one line but not
  // with two.
  const struct Case {
    AlignmentType stored;
    AlignmentType classified;
    std::size_t lines;
    bool tabs;
  } cases[] = {
      {AlignmentType::kLeft, AlignmentType::kLeft, 3, true},
      {AlignmentType::kLeft, AlignmentType::kUndetermined, 3, false},
      {AlignmentType::kLeft, AlignmentType::kUndetermined, 1, true},
      {AlignmentType::kJustify, AlignmentType::kJustify, 1, true},
      {AlignmentType::kJustify, AlignmentType::kJustify, 2, false},
      {AlignmentType::kCenter, AlignmentType::kCenter, 1, false},
      {AlignmentType::kRight, AlignmentType::kRight, 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(paragraph_takes_tab_stops(c.stored, c.classified, c.lines), c.tabs)
        << static_cast<int>(c.stored) << "/" << static_cast<int>(c.classified) << "/" << c.lines;
  }
}

TEST(TextParserTest, CentredTextWrapsWhenTheNextWordWouldNotHaveFitted) {
  const Rect container{0, 0, 100, 200};
  // Sixteen glyphs of 5 pt take 80 of the 100 pt, so 20 pt are free. "abcd" needs 20 plus 5 for a
  // space and would not have fitted, so the text wrapped. "ab" needs 15 and would have, so that
  // break is not a wrap.
  const TextLine above = text_line(U"abcdefghijklmnop", 0, 0, 10, 5);
  EXPECT_TRUE(centred_ocr_text_wraps(container, testing::paragraph_of({above, text_line(U"abcd ef", 0, 14, 10, 5)})));
  EXPECT_FALSE(centred_ocr_text_wraps(container, testing::paragraph_of({above, text_line(U"ab cd", 0, 14, 10, 5)})));
}

TEST(TextParserTest, CatalogueEntriesAreLaidOutOneBelowTheOther) {
  nimbel::common::CatalogueObject catalogue;
  catalogue.rect = {60, 100, 300, 130};
  // The entries occupy 100..110 and 120..130, which leaves 10 pt between them.
  for (float top : {100.0f, 120.0f}) {
    catalogue.entries.emplace_back();
    catalogue.entries.back().text = testing::paragraph_of({text_line(U"Intro 5", 60, top, 10, 5)});
  }
  CatalogueParser::process_layout(Rect{50, 0, 550, 800}, 90, ConvertType::kHtml, &catalogue);
  // Both the catalogue and its first entry start at 100, 10 pt below the previous bottom of 90.
  // The second entry is measured from the first one's bottom, 120 - 110, and the indent is 60 -
  // 50.
  EXPECT_EQ(catalogue.space_before, 10);
  EXPECT_EQ(catalogue.left_indent, 10);
  EXPECT_EQ(catalogue.entries[0].text.space_before, 10);
  EXPECT_EQ(catalogue.entries[1].text.space_before, 10);
  // A null catalogue must be accepted as well.
  CatalogueParser::process_layout(Rect{}, 0, ConvertType::kHtml, nullptr);
}

}  // namespace
}  // namespace morvent::core::text_parser
