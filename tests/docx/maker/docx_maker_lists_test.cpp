/*
 * Saves pages with list objects and checks the numbering that Word would apply, by querying the
 * XML of the written package. The builders make lists whose items, texts and markers run in
 * parallel, SavedDocx writes the pages, and paragraph_numbering and level_start follow the
 * references from a body paragraph to its numbering definition. The tests cover when lists share a
 * numbering, when a new one must begin, which items get none, and how marker formatting and
 * heading styles reach the output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "saved_docx_support.h"

namespace morvent::conversion::docx::testing::docx_maker_lists {
namespace {

using nimbel::common::CatalogueObject;
using nimbel::common::Color;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListItemInfo;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;

const std::string kBody = "word/document.xml";
const std::string kNumbering = "word/numbering.xml";

// The start number is stored in the field called level, which is not the nesting depth; depth is
// given by the position in the list's levels.
ListLevelStyle decimal_level(std::string text, int start = 1) {
  ListLevelStyle level;
  level.num_fmt = LevelNumFmt::kDecimal;
  level.level_text = std::move(text);
  level.level = start;
  return level;
}

// An ordered list whose item i has record items[i] and the text "item <i>".
ListObject ordered_list(std::vector<ListLevelStyle> levels, std::vector<ListItemInfo> items) {
  ListObject list(ObjectType::kOrderedList, {72.0f, 100.0f, 400.0f, 200.0f}, 1.0f, -1);
  list.numbering.levels = std::move(levels);
  // Each item needs its text and its marker at the same index as its record. The records are moved
  // into the list only after this loop, because the loop still takes its count from them.
  for (std::size_t i = 0; i < items.size(); ++i) {
    list.item_objects.push_back(one_line_text_of({"item " + std::to_string(i)}));
    list.marker_objects.push_back(one_line_text_of({std::to_string(i + 1) + "."}));
  }
  list.items = std::move(items);
  return list;
}

// The path holds the numbers from the outermost level inwards, so {2, 1} stands for an item shown
// as 2.1. The value and the path may be left out independently.
ListItemInfo at_level(int level, int value = 0, std::vector<int> path = {}) {
  return ListItemInfo{level, value, 0, LevelNumFmt::kDecimal, std::move(path)};
}

// The numbering id of every body paragraph, "-" for a paragraph without numbering.
std::vector<std::string> paragraph_numbering(const SavedDocx& docx) {
  std::vector<std::string> ids;
  // Only direct children of the body that contain text are taken. Paragraphs in text frames and
  // empty paragraphs are left out, so positions in the result follow the visible body text.
  for (const pugi::xpath_node& p : docx.select(kBody, "//w:body/w:p[w:r/w:t]")) {
    const pugi::xml_node id = p.node().select_node("w:pPr/w:numPr/w:numId").node();
    ids.push_back(id ? id.attribute("w:val").value() : "-");
  }
  return ids;
}

// A paragraph names a w:num, which in turn names the w:abstractNum that holds the levels, so two
// lookups are needed. A missing link or level gives an empty string, which no expected start
// equals.
std::string level_start(const SavedDocx& docx, const std::string& num_id, int level) {
  const auto abstract = docx.values(kNumbering, "//w:num[@w:numId='" + num_id + "']/w:abstractNumId/@w:val");
  if (abstract.empty()) return "";
  const auto starts = docx.values(kNumbering, "//w:abstractNum[@w:abstractNumId='" + abstract.front() +
                                                  "']/w:lvl[@w:ilvl='" + std::to_string(level) + "']/w:start/@w:val");
  return starts.empty() ? "" : starts.front();
}

TEST(DocxMakerLists, ListsOfOneChainOnThreePagesShareOneNumbering) {
  std::vector<nimbel::common::Page> pages;
  for (int page = 1; page <= 3; ++page) {
    // The first list starts at "4."; the later ones carry no start of their own.
    const int first = page == 1 ? 4 : 0;
    // Page 1 has the item values 4 and 5 and a style start of 1, while pages 2 and 3 have zeros
    // throughout. The expected start of 4 therefore has to come from the first item, not from the
    // style.
    ListObject list = ordered_list({decimal_level("%1.", page == 1 ? 1 : 0)},
                                   {at_level(0, first), at_level(0, first == 0 ? 0 : first + 1)});
    list.chain_id = 0;
    pages.push_back(page_with(page, {object_of(list)}));
  }
  const SavedDocx docx(std::move(pages));
  const std::vector<std::string> ids = paragraph_numbering(docx);
  ASSERT_EQ(ids.size(), 6u);
  // Two items on each of three pages give six paragraphs, and a set of size 1 means they all refer
  // to the same numbering, so counting runs on across the pages.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u) << ::testing::PrintToString(ids);
  EXPECT_NE(ids.front(), "-");
  EXPECT_EQ(level_start(docx, ids.front(), 0), "4");
  EXPECT_EQ(docx.select(kNumbering, "//w:num").size(), 1u);
}

// Lists of a fat object that is not one column each get a text frame of their own, and a chain
// is registered once per frame: two frames, two numberings; the body list of the chain a third.
TEST(DocxMakerLists, EachFrameRegistersTheChainOfItsLists) {
  nimbel::common::Page page = page_with(1, {});
  // The two rectangles do not overlap: one spans 100 to 200 and the other 300 to 400. Each goes
  // into a fat object of its own, with the same chain and the same item values.
  for (float top : {100.0f, 300.0f}) {
    ListObject list = ordered_list({decimal_level("%1.")}, {at_level(0, 1), at_level(0, 2)});
    list.chain_id = 0;
    list.rect = {72.0f, top, 400.0f, top + 100.0f};
    nimbel::common::FatObject& fat = page.fat_objects.emplace_back();
    fat.group_value = 0;
    fat.rect = list.rect;
    fat.members.push_back(object_of(list));
  }
  ListObject body = ordered_list({decimal_level("%1.")}, {at_level(0, 3)});
  body.chain_id = 0;
  page.objects.push_back(object_of(body));
  const SavedDocx docx(pages_of(std::move(page)));
  const auto framed = docx.values(kBody, "//w:txbxContent/w:p/w:pPr/w:numPr/w:numId/@w:val");
  const auto in_body = docx.values(kBody, "//w:body/w:p/w:pPr/w:numPr/w:numId/@w:val");
  // The items of a frame repeat one id, so distinct ids are counted. The last check then makes
  // sure that the body list uses neither of them.
  EXPECT_EQ(std::set<std::string>(framed.begin(), framed.end()).size(), 2u) << ::testing::PrintToString(framed);
  ASSERT_EQ(in_body.size(), 1u);
  EXPECT_EQ(std::count(framed.begin(), framed.end(), in_body.front()), 0);
}

TEST(DocxMakerLists, NumberPathThatJumpsRegistersItsStarts) {
  // The path goes from 1.2 to 2.1 with no outer item in between that would move the first number
  // on. The last two items therefore need a second numbering whose levels start at 2 and 1.
  const ListObject list =
      ordered_list({decimal_level("%1."), decimal_level("%1.%2.")},
                   {at_level(1, 0, {1, 1}), at_level(1, 0, {1, 2}), at_level(1, 0, {2, 1}), at_level(1, 0, {2, 2})});
  const SavedDocx docx(pages_of(page_with(1, {object_of(list)})));
  const std::vector<std::string> ids = paragraph_numbering(docx);
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_EQ(ids[0], ids[1]);
  EXPECT_NE(ids[1], ids[2]);
  EXPECT_EQ(ids[2], ids[3]);
  EXPECT_EQ(level_start(docx, ids[2], 0), "2");
  EXPECT_EQ(level_start(docx, ids[2], 1), "1");
  EXPECT_EQ(docx.values(kBody, "//w:body/w:p[3]/w:pPr/w:numPr/w:ilvl/@w:val"), std::vector<std::string>{"1"});
}

// Expected entries such as "1" are numbering ids, not the numbers a reader sees, so two items of
// one list both show "1". An ordinal item alone gets no numbering, but two of them do.
TEST(DocxMakerLists, ItemsWrittenWithoutNumbering) {
  struct Case {
    const char* name;
    ListObject list;
    std::vector<std::string> expected;  // numbering of each written paragraph, "-" for none
  };
  const ListItemInfo ordinal{0, 1, 0, LevelNumFmt::kOrdinalText, {}};
  const ListItemInfo unnumbered{-1, 0, 0, LevelNumFmt::kNone, {}};
  ListObject no_levels = ordered_list({}, {at_level(0, 1), at_level(0, 2)});
  ListObject continued = ordered_list({decimal_level("%1.")}, {at_level(0, 1), at_level(0, 2)});
  // Groups run parallel to the items: the first item gets an extra paragraph, which is written
  // without numbering between the two numbered ones, and the second gets none.
  continued.item_groups = {{one_line_text_of({"more of item 0"})}, {}};
  ListObject empty_item = ordered_list({decimal_level("%1.")}, {at_level(0, 1), at_level(0, 2)});
  // An item without lines disappears together with its continuation text, so just the second item
  // is left to be written.
  empty_item.item_objects[0].lines.clear();
  empty_item.item_groups = {{one_line_text_of({"dropped with its item"})}, {}};
  const Case cases[] = {
      {"single ordinal item", ordered_list({decimal_level("%1.")}, {ordinal}), {"-"}},
      {"two ordinal items", ordered_list({decimal_level("%1.")}, {ordinal, ordinal}), {"1", "1"}},
      {"unnumbered item", ordered_list({decimal_level("%1.")}, {at_level(0, 1), unnumbered, at_level(0, 2)}),
       {"1", "-", "1"}},
      {"style without levels", no_levels, {"-", "-"}},
      {"continuation paragraph", continued, {"1", "-", "1"}},
      {"item without lines", empty_item, {"1"}},
  };
  for (const Case& c : cases) {
    const SavedDocx docx(pages_of(page_with(1, {object_of(c.list)})));
    EXPECT_EQ(paragraph_numbering(docx), c.expected) << c.name;
  }
}

TEST(DocxMakerLists, MixedMarkerColoursGiveEachItemItsMarkerRun) {
  ListObject list = ordered_list({decimal_level("%1.")}, {at_level(0, 1), at_level(0, 2)});
  list.marker_objects[0].lines[0].spans[0].style.color = Color{255, 0, 0, 255};
  list.marker_objects[1].lines[0].spans[0].style.color = Color{0, 0, 255, 255};
  // One marker style is added per item, in item order and with the same colours as the marker
  // spans above.
  for (const Color& colour : {Color{255, 0, 0, 255}, Color{0, 0, 255, 255}}) {
    ListLevelStyle marker;
    marker.marker_style_set = true;
    marker.color = colour;
    marker.ascii_font = "Arial";
    list.level_styles.push_back(marker);
  }
  const SavedDocx docx(pages_of(page_with(1, {object_of(list)})));
  // Word takes the look of a list number from the run properties of the paragraph mark, so the two
  // colours can differ there while both items share a level.
  EXPECT_EQ(docx.values(kBody, "//w:body/w:p/w:pPr/w:rPr/w:color/@w:val"),
            (std::vector<std::string>{"ff0000", "0000ff"}));
}

// The check-box choice "□适用 √不适用" (applicable, not applicable) with "applicable" struck
// through strikes the marker of the next item of a parenthesised Chinese counting list, whose
// own marker is not struck; without the strike the level stays as it is.
TEST(DocxMakerLists, StruckCheckBoxChoiceStrikesTheNextCountingMarker) {
  for (const bool struck : {true, false}) {
    nimbel::common::TextObject choice = one_line_text_of({"  \u25A1\u9002\u7528 ", "\u221A\u4E0D\u9002\u7528\t"});
    choice.lines.front().spans.front().style.strike_through = struck;
    nimbel::common::PageObject paragraph(ObjectType::kParagraph, choice.rect, 1.0f, -1);
    *paragraph.get_text() = choice;
    ListLevelStyle counting;
    counting.num_fmt = LevelNumFmt::kChineseCounting;
    counting.level_text = "\uFF08%1\uFF09";
    const ListObject list = ordered_list({counting}, {at_level(0, 3, {3})});
    // The choice must stand directly before the list on the page, since the strike passes to the
    // item that follows it.
    const SavedDocx docx(pages_of(page_with(1, {paragraph, object_of(list)})));
    const std::vector<std::string> ids = paragraph_numbering(docx);
    ASSERT_EQ(ids.size(), 2u) << struck;
    // Index 0 is the choice paragraph and index 1 the list item. The strike is looked up on level
    // 0 of the item's numbering definition, not on the paragraph.
    const auto abstract = docx.values(kNumbering, "//w:num[@w:numId='" + ids[1] + "']/w:abstractNumId/@w:val");
    ASSERT_EQ(abstract.size(), 1u) << struck;
    const auto strikes = docx.select(kNumbering, "//w:abstractNum[@w:abstractNumId='" + abstract.front() +
                                                     "']/w:lvl[@w:ilvl='0']/w:rPr/w:strike");
    EXPECT_EQ(strikes.size(), struck ? 1u : 0u) << struck;
  }
}

TEST(DocxMakerLists, BookmarkedItemsOfAContentsEntryBecomeHeadings) {
  CatalogueObject contents;
  contents.rect = {72.0f, 72.0f, 500.0f, 90.0f};
  CatalogueObject::CatalogueBody& entry = contents.entries.emplace_back();
  // The last two numbers of the anchor are the coordinates of the list's bookmark point, 72 and
  // 540.5. The list item reads "item 0" and not "Goals", so the entry cannot be matched to it by
  // title.
  entry.anchor = "_bookmark_1_72_540.5";
  entry.page_number = 2;
  entry.level = 2;
  entry.title = L"Goals";
  entry.text = one_line_text_of({"Goals", "2"});
  ListObject list = ordered_list({decimal_level("%1.")}, {at_level(0, 1)});
  list.is_bookmark_target = true;
  list.bookmark_point = {72.0f, 540.5f};
  const SavedDocx docx(pages_of(page_with(1, {object_of(contents)}), page_with(2, {object_of(list)})));
  // Entry level 2 becomes the style Heading2 while the paragraph keeps its numbering. The style
  // must also be defined exactly once, or the reference would be dangling or ambiguous.
  EXPECT_EQ(docx.values(kBody, "//w:body/w:p[w:pPr/w:numPr]/w:pPr/w:pStyle/@w:val"),
            std::vector<std::string>{"Heading2"});
  EXPECT_EQ(docx.values(kBody, "//w:bookmarkStart/@w:name"), std::vector<std::string>{"_bookmark_1_72_540.5"});
  EXPECT_EQ(docx.select("word/styles.xml", "//w:style[@w:styleId='Heading2']").size(), 1u);
}

}  // namespace
}  // namespace morvent::conversion::docx::testing::docx_maker_lists
