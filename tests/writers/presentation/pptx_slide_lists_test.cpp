/*
 * Turns list numbering into DrawingML paragraph markers and compares the result with the exact
 * XML. The scheme choice is tested alone as a function of number format and level text; the other
 * tests build a ListObject with level_of and list_of, pass it to a SlideHarness writer and read
 * the shapes back. A new harness for each list keeps shape numbers and counts independent. The
 * last test covers lists whose numbering cannot be written and that become text boxes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pptx_test_support.h"
#include "writers/presentation/pptx_list_scheme.h"

namespace velppt::testing {
namespace {

using nimbel::common::LevelNumFmt;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListObject;

// The format picks the family and the text around %1 picks the ending: format 0 gives arabicPeriod
// for "%1." and arabicParenBoth for "(%1)". Some endings fall back to another one, as "%1-" does
// to arabicPeriod in format 0 but to arabicPlain in format 22. An empty optional means that the
// format has no automatic scheme.
TEST(SlideListsTest, NumberingSchemes) {
  struct Case {
    int format;
    const char* level_text;
    // Views of string literals, which live as long as the program, so nothing dangles when the
    // cases are copied.
    std::optional<std::string_view> scheme;
  };
  const std::vector<Case> cases = {
      {0, "%1.", "arabicPeriod"},
      {0, "%1", "arabicPlain"},
      {0, "%1-", "arabicPeriod"},
      {22, "%1-", "arabicPlain"},
      {0, "(%1)", "arabicParenBoth"},
      {26, "%1)", "arabicParenR"},
      {14, "%1\xEF\xBC\x8E", "arabicDbPeriod"},
      {19, "%1", "arabicDbPlain"},
      {4, "(%1)", "alphaLcParenBoth"},
      {4, "\xEF\xBC\x88%1\xEF\xBC\x89", "alphaLcParenBoth"},
      {4, "%1\xEF\xBC\x89", "alphaLcParenR"},
      {4, "%1:", "alphaLcPeriod"},
      {1, "%1.", "romanUcPeriod"},
      {2, "(%1)", "romanLcParenBoth"},
      {3, "%1)", "alphaUcParenR"},
      {27, "(%1)", "arabicParenBoth"},
      {27, "%1)", "arabicParenR"},
      {11, "%1\xEF\xBC\x8E", "ea1JpnKorPeriod"},
      {37, "%1\xE3\x80\x81", "ea1ChsPlain"},
      {10, "%1.", "ea1ChsPeriod"},
      {18, "%1", "circleNumDbPlain"},
      {28, "%1", "circleNumWdBlackPlain"},
      {53, "%1", "hindiAlphaPeriod"},
      {55, "%1)", "hindiNumParenR"},
      {56, "%1", "thaiAlphaPeriod"},
      {58, "%1)", "thaiNumParenR"},
      {5, "%1.", std::nullopt},
      {46, "%1.", std::nullopt},
      {23, "l", std::nullopt},
      {60, "%1.", std::nullopt},
      {0, "", "arabicPeriod"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choose_autonum_scheme(static_cast<LevelNumFmt>(c.format), c.level_text), c.scheme)
        << c.format << " " << c.level_text;
  }
  // A percent sign without a level number is no marker, while %1 counts even with the x in front
  // of it.
  EXPECT_FALSE(level_text_has_marker("%", "", ""));
  EXPECT_TRUE(level_text_has_marker("x%1", "x", ""));
}

// A level with the given format and text and an opaque red marker, which appears as FF0000 in the
// expected XML. Size, fonts and indent keep their defaults until a test sets them.
ListLevelStyle level_of(LevelNumFmt format, const std::string& text) {
  ListLevelStyle level;
  level.num_fmt = format;
  level.level_text = text;
  level.color = {255, 0, 0, 255};
  return level;
}

ListObject list_of(const ListLevelStyle& level, std::vector<std::string> items,
                   nimbel::common::Rect rect = {100, 100, 200, 140}) {
  ListObject list;
  list.rect = rect;
  list.numbering.levels = {level};
  // The body has a text of its own, which lets a test see whether the writer used the whole list
  // or its items.
  list.body = text_lines(rect, {{span_of("whole list")}});
  for (const std::string& item : items) list.item_objects.push_back(text_lines(rect, {{span_of(item)}}));
  return list;
}

// Sizes become hundredths of a point, so 24 half points give 1200, and the level's number 3
// becomes startAt.
TEST(SlideListsTest, NumberedListIsWrittenExactly) {
  SlideHarness h;
  ListLevelStyle level = level_of(LevelNumFmt::kDecimal, "%1.");
  level.level = 3;
  level.hanging = 18;
  level.size_half_points = 24;
  level.ascii_font = "Arial";
  ListObject list = list_of(level, {"first", "second"});
  // Line spacing is cut to whole points, 14.6 to 1400. Only the spacing between the items is
  // written: the 4 before the first item and the 9 after the last one are missing from the
  // expected XML.
  list.item_objects[0].line_spacing = 14.6f;
  list.item_objects[0].space_before = 4;
  list.item_objects[0].space_after = 6;
  list.item_objects[1].space_before = 3;
  list.item_objects[1].space_after = 9;
  h.writer.add_list(&list);
  // The order is part of the format: the DrawingML schema wants colour, size, font and then the
  // marker itself.
  const std::string marker =
      "<a:buClr><a:srgbClr val=\"FF0000\"/></a:buClr><a:buSzPts val=\"1200\"/><a:buFont typeface=\"Arial\"/>"
      "<a:buAutoNum type=\"arabicPeriod\" startAt=\"3\"/>";
  // cx = 100 x 1.05 x 12700; indent = -18 x 12700.
  EXPECT_EQ(h.shape(0),
            text_box_head(1000, "<a:xfrm><a:off x=\"1270000\" y=\"1270000\"/><a:ext cx=\"1333500\" cy=\"508000\"/></a:xfrm>") +
                "<a:p><a:pPr indent=\"-228600\" algn=\"l\"><a:lnSpc><a:spcPts val=\"1400\"/></a:lnSpc>"
                "<a:spcAft><a:spcPts val=\"600\"/></a:spcAft>" + marker + "</a:pPr>" + plain_run("first") +
                "</a:p><a:p><a:pPr indent=\"-228600\" algn=\"l\">"
                "<a:spcBef><a:spcPts val=\"300\"/></a:spcBef>" + marker + "</a:pPr>" + plain_run("second") +
                "</a:p></p:txBody></p:sp>");
}

// The marker elements of the first item of a one-item list.
std::string first_marker(ListObject list) {
  SlideHarness h;
  h.writer.add_list(&list);
  // The first match in document order, which is the first item's paragraph.
  pugi::xml_node properties = h.shapes().front().select_node(".//a:pPr").node();
  std::string xml;
  for (pugi::xml_node child : properties.children()) {
    // Keeps the marker elements and drops spacing. An empty result therefore means that the
    // paragraph has no marker.
    if (std::string(child.name()).rfind("a:bu", 0) == 0) xml += node_xml(child);
  }
  return xml;
}

TEST(SlideListsTest, BulletMarkers) {
  const std::string red = "<a:buClr><a:srgbClr val=\"FF0000\"/></a:buClr>";
  // The font name is matched in lower case too. The letter is replaced by a character that needs
  // no symbol font, so no buFont is expected.
  ListLevelStyle wingdings = level_of(LevelNumFmt::kBullet, "l");
  wingdings.ascii_font = "wingdings";
  wingdings.size_half_points = 20;
  EXPECT_EQ(first_marker(list_of(wingdings, {"a"})),
            red + "<a:buSzPts val=\"1000\"/><a:buChar char=\"\xE2\x97\x8F\"/>");

  ListLevelStyle plain = level_of(LevelNumFmt::kBullet, "");
  plain.ascii_font = "Symbol";
  plain.east_asia_font = "SimSun";
  ListObject tall = list_of(plain, {"a"});
  // With no size on the level the marker takes the line height of the item's span, 10.5 to 1050.
  // Of the two fonts only SimSun is written, not Symbol.
  tall.item_objects[0].lines[0].spans[0].style.line_height = 10.5f;
  EXPECT_EQ(first_marker(tall),
            red + "<a:buSzPts val=\"1050\"/><a:buFont typeface=\"SimSun\"/><a:buChar char=\"\xE2\x80\xA2\"/>");
  EXPECT_EQ(first_marker(list_of(level_of(LevelNumFmt::kBullet, "-"), {"a"})),
            red + "<a:buSzPts val=\"1200\"/><a:buChar char=\"-\"/>");

  // A numbered level in a Wingdings font gets no marker at all, not even its colour.
  ListLevelStyle numbered_wingdings = level_of(LevelNumFmt::kDecimal, "%1.");
  numbered_wingdings.east_asia_font = "Wingdings 3";
  EXPECT_EQ(first_marker(list_of(numbered_wingdings, {"a"})), "");
}

// Half of the 12 pt font adds 6 to the width of 100 before the factor 1.05 is applied. The height
// stays at 40 x 12700 = 508000.
TEST(SlideListsTest, OneShortItemWidensTheBoxByHalfItsFont) {
  SlideHarness h;
  ListObject list = list_of(level_of(LevelNumFmt::kBullet, ""), {"a"});
  h.writer.add_list(&list);
  // (100 + 6) x 1.05 x 12700.
  EXPECT_NE(h.shape(0).find("<a:ext cx=\"1413510\" cy=\"508000\"/>"), std::string::npos) << h.shape(0);
}

// The two fallbacks differ: a format without a scheme gives one box with the list's body, a list
// without levels gives one box for each item.
TEST(SlideListsTest, UnwritableNumberingFallsBackToTextBoxes) {
  SlideHarness h;
  ListObject ordinal = list_of(level_of(LevelNumFmt::kOrdinal, "%1."), {"a", "b"});
  h.writer.add_list(&ordinal);
  ASSERT_EQ(h.shapes().size(), 1u);
  EXPECT_NE(h.shape(0).find("<a:t>whole list</a:t>"), std::string::npos);

  SlideHarness levelless;
  ListObject list = list_of({}, {"a", "b"});
  // list_of always stores one level, even a default one, so it has to be removed afterwards.
  list.numbering.levels.clear();
  levelless.writer.add_list(&list);
  ASSERT_EQ(levelless.shapes().size(), 2u);
  EXPECT_NE(levelless.shape(1).find("<a:t>b</a:t>"), std::string::npos);
}

}  // namespace
}  // namespace velppt::testing
