/*
 * Checks how lists spread over a document are joined into chains that count on as one numbering.
 * The helpers build items, lists and whole documents in memory, with each list on its own page;
 * assign_docx_list_chain_ids then writes a chain_id into every list, and chain_ids reads them back
 * in page order. Ids count up from 0 as new chains start, so an expected {0, 1, 0} means that the
 * third list continues the first. Further tests look at the boundary items that decide a match,
 * the limit on open chains, and the callback that receives the grouped lists.
 */
#include "docx/lists/docx_list_chains.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace morvent::core::docx_list_chains {
namespace {

using nimbel::common::Document;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListItemInfo;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;

// The levels share one font and size, so that lists built with the defaults differ in their
// numbers alone and a test changes just the property it is about.
ListLevelStyle decimal_level(std::string text) {
  ListLevelStyle level;
  level.num_fmt = LevelNumFmt::kDecimal;
  level.level_text = std::move(text);
  level.ascii_font = "Helvetica";
  level.size_half_points = 22.0f;
  return level;
}

// Three decimal levels "%1.", "%1.%2.", "%1.%2.%3.".
std::vector<ListLevelStyle> dotted_levels() {
  return {decimal_level("%1."), decimal_level("%1.%2."), decimal_level("%1.%2.%3.")};
}

// Gives the level outright and leaves the path empty, unlike dotted(), where the level is -1 and
// has to be worked out from the path.
ListItemInfo numbered(int level, int value) { return ListItemInfo{level, value, value, LevelNumFmt::kDecimal, {}}; }
ListItemInfo dotted(std::vector<int> path) {
  // The path must not be empty, since its last part becomes the number. Braced initialisers are
  // evaluated from left to right, so both back() calls read the path before it is moved away.
  return ListItemInfo{-1, path.back(), path.back(), LevelNumFmt::kDecimal, std::move(path)};
}
ListItemInfo bullet() { return ListItemInfo{0, 0, 0, LevelNumFmt::kBullet, {}}; }
// Neither a level nor a number format: such an item stands for a plain paragraph inside a list and
// is passed over when the list's first and last numbers are sought.
ListItemInfo unnumbered() { return ListItemInfo{-1, 0, 0, LevelNumFmt::kNone, {}}; }

ListObject ordered(std::vector<ListItemInfo> items, std::vector<ListLevelStyle> levels = dotted_levels()) {
  ListObject list(ObjectType::kOrderedList, {72.0f, 100.0f, 400.0f, 200.0f}, 1.0f, -1);
  list.numbering.name = "decimal";
  list.numbering.levels = std::move(levels);
  list.items = std::move(items);
  // Keeps one entry of objects per item, so that the two vectors can be walked by the same index.
  list.item_objects.resize(list.items.size());
  return list;
}

// The items carry the number 0 and no path, so there is no count that a later list could continue.
ListObject bulleted(int items) {
  ListLevelStyle level;
  level.num_fmt = LevelNumFmt::kBullet;
  level.level_text = "\xE2\x80\xA2";
  ListObject list(ObjectType::kUnorderedList, {72.0f, 100.0f, 400.0f, 200.0f}, 1.0f, -1);
  list.numbering.levels = {level};
  list.marker_text = "\xE2\x80\xA2";
  list.items.assign(static_cast<std::size_t>(items), bullet());
  list.item_objects.resize(list.items.size());
  return list;
}

// The constructor sets up a list payload for the list's type, and the copy then fills it;
// get_list() must therefore not be null here.
PageObject object_of(const ListObject& list) {
  PageObject object(list.type, list.rect, 1.0f, -1);
  *object.get_list() = list;
  return object;
}

// One page per list, each list in the column of the page's one section.
Document document_of(const std::vector<ListObject>& lists) {
  Document document;
  for (const ListObject& list : lists) {
    Page& page = document.pages.emplace_back();
    page.number = static_cast<int>(document.pages.size());
    page.sections.emplace_back().columns.emplace_back().objects.push_back(object_of(list));
  }
  return document;
}

// Sections are read before the page's own objects. Each object found must be a list, because
// get_list() is dereferenced without a check.
std::vector<int> chain_ids(const Document& document) {
  std::vector<int> ids;
  for (const Page& page : document.pages) {
    for (const auto& section : page.sections) {
      for (const auto& column : section.columns) {
        for (const PageObject& object : column.objects) ids.push_back(object.get_list()->chain_id);
      }
    }
    for (const PageObject& object : page.objects) ids.push_back(object.get_list()->chain_id);
  }
  return ids;
}

// Grouping is off and the callback empty, so this exercises the numbering of the chains alone.
std::vector<int> chain_ids_of(const std::vector<ListObject>& lists) {
  Document document = document_of(lists);
  assign_docx_list_chain_ids(document, false, {});
  return chain_ids(document);
}

// Takes the list by value and changes its first level only; the deeper levels keep the default
// font and size.
ListObject with_font(ListObject list, const char* font, float half_points) {
  list.numbering.levels[0].ascii_font = font;
  list.numbering.levels[0].size_half_points = half_points;
  return list;
}

// One expected id per list, in the order of the lists.
struct Case {
  const char* name;
  std::vector<ListObject> lists;
  std::vector<int> expected;
};

TEST(DocxListChains, ListsContinueWhereTheirNumbersFollow) {
  // Going deeper continues a chain only from 1 and under the same parent: 2.1 leads to 2.1.1, but
  // not to 2.1.2 or 2.2.1. Going back up resumes the count of that level, so 3 follows 2 although
  // 2.1 and 2.1.3 came between. The style name and the font must match as well, where a subset
  // prefix, letter case and 0.005 of a half-point make no difference.
  const Case cases[] = {
      {"1,2 then 3,4", {ordered({numbered(0, 1), numbered(0, 2)}), ordered({numbered(0, 3), numbered(0, 4)})}, {0, 0}},
      {"1,2 then 1,2", {ordered({numbered(0, 1), numbered(0, 2)}), ordered({numbered(0, 1), numbered(0, 2)})}, {0, 1}},
      {"unnumbered paragraphs around the items",
       {ordered({numbered(0, 1), numbered(0, 2), unnumbered()}), ordered({unnumbered(), numbered(0, 3)})},
       {0, 0}},
      {"2.1 then 2.1.1", {ordered({dotted({2, 1})}), ordered({dotted({2, 1, 1})})}, {0, 0}},
      {"2.1 then 2.1.2", {ordered({dotted({2, 1})}), ordered({dotted({2, 1, 2})})}, {0, 1}},
      {"2.1 then 2.2.1", {ordered({dotted({2, 1})}), ordered({dotted({2, 2, 1})})}, {0, 1}},
      {"2, 2.1, 2.1.3 then 3",
       {ordered({numbered(0, 2), dotted({2, 1}), dotted({2, 1, 3})}), ordered({numbered(0, 3)})},
       {0, 0}},
      {"5 then 1 one level deeper", {ordered({numbered(0, 5)}), ordered({numbered(1, 1)})}, {0, 0}},
      {"5 then 1 at the same level", {ordered({numbered(0, 5)}), ordered({numbered(0, 1)})}, {0, 1}},
      {"bullets", {bulleted(2), bulleted(3)}, {0, 1}},
      {"another style name",
       {ordered({numbered(0, 1)}), [] {
          ListObject list = ordered({numbered(0, 2)});
          list.numbering.name = "roman";
          return list;
        }()},
       {0, 1}},
      {"font subset prefix and case",
       {with_font(ordered({numbered(0, 1)}), "ABCDEF+Helvetica", 22.0f),
        with_font(ordered({numbered(0, 2)}), "helvetica", 22.005f)},
       {0, 0}},
      {"sizes 22 and 23 half-points",
       {with_font(ordered({numbered(0, 1)}), "Helvetica", 22.0f), with_font(ordered({numbered(0, 2)}), "Helvetica", 23.0f)},
       {0, 1}},
      {"a list between continues nothing",
       {ordered({numbered(0, 1), numbered(0, 2)}), bulleted(2), ordered({numbered(0, 3)})},
       {0, 1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chain_ids_of(c.lists), c.expected) << c.name;
  }
}

// Each chain state a level keeps open is tried before a new chain starts; a level keeps the eight
// most recent, so the chain of the first of nine lists numbered 1 under nine style names is no
// longer continued, while after eight it still is.
TEST(DocxListChains, ANinthChainAtALevelEvictsTheOldest) {
  // Eight lists open chains 0 to 7, and the list numbered 2 finds chain 0. Nine open 0 to 8, chain
  // 0 is dropped, and the same list starts chain 9, which equals the number of lists before it.
  for (const int before : {8, 9}) {
    std::vector<ListObject> lists;
    for (int k = 0; k < before; ++k) {
      lists.push_back(ordered({numbered(0, 1)}));
      // A name of its own keeps each list from matching the others, so every one opens a chain.
      lists.back().numbering.name = "style " + std::to_string(k);
    }
    lists.push_back(ordered({numbered(0, 2)}));
    lists.back().numbering.name = "style 0";
    const std::vector<int> ids = chain_ids_of(lists);
    EXPECT_EQ(ids.back(), before == 8 ? 0 : before) << before << " lists before";
  }
}

// The flag picks the end of the list: true seeks the first marked item, false the last. The
// unnumbered items at both ends are stepped over, and the two segments of 4.2 make level 1, one
// less than their count.
TEST(DocxListChains, BoundariesAreTheFirstAndLastMarkedItems) {
  const ListObject list = ordered({unnumbered(), numbered(0, 4), dotted({4, 2}), unnumbered()});
  const DocxListBoundaryInfo start = get_docx_list_boundary_info(list, true);
  const DocxListBoundaryInfo end = get_docx_list_boundary_info(list, false);
  EXPECT_TRUE(start.valid);
  EXPECT_EQ(start.level, 0);
  EXPECT_EQ(start.number, 4);
  EXPECT_EQ(start.segments, std::vector<int32_t>{4});  // a level-0 number stands for its one segment
  EXPECT_TRUE(end.valid);
  EXPECT_EQ(end.level, 1);
  EXPECT_EQ(end.segments, (std::vector<int32_t>{4, 2}));
  // With no marked item there is no boundary, and valid tells the caller so.
  EXPECT_FALSE(get_docx_list_boundary_info(ordered({unnumbered()}), true).valid);
}

// A dotted marker of thousands of parts is text, not a numbering: its level counts as the deepest
// Word level, and two hundred such lists are chained like any other.
TEST(DocxListChains, AMarkerOfFiveThousandSegmentsStaysAtTheDeepestLevel) {
  // Unbounded, 5000 segments would mean level 4999, far past any table sized by
  // kDocxListChainLevels.
  std::vector<int> path(5000, 1);
  const DocxListBoundaryInfo info = get_docx_list_boundary_info(ordered({dotted(path)}), true);
  EXPECT_EQ(info.level, kDocxListChainLevels - 1);
  std::vector<ListObject> lists;
  for (int k = 0; k < 200; ++k) {
    // dotted() receives a copy of the path, so changing the last part affects only the lists still
    // to be built.
    path.back() = k + 1;
    lists.push_back(ordered({dotted(path)}));
  }
  const std::vector<int> ids = chain_ids_of(lists);
  ASSERT_EQ(ids.size(), lists.size());
  // By their last numbers (1, 2, 3 ... at one level) every list continues the first.
  EXPECT_EQ(ids, std::vector<int>(lists.size(), 0));
}

// Holds the lists by address, so that the test can tell whether the callback got the document's
// own objects or copies.
struct CallbackCall {
  std::vector<const ListObject*> lists;
  std::size_t level;
  std::string level_text;
};

TEST(DocxListChains, GroupedChainsAreHandedLevelByLevelToTheCallback) {
  Document document = document_of({ordered({numbered(0, 1)}, {decimal_level("%1."), decimal_level("%1.%2.")}),
                                   bulleted(1), ordered({numbered(0, 2)}, {decimal_level("%1.")})});
  // The page without sections holds its list among its own objects.
  Page& loose = document.pages.emplace_back();
  // Gives the walk a list outside any section, which must still join chain 0 with its number 3.
  loose.objects.push_back(object_of(ordered({numbered(0, 3)}, {decimal_level("%1.")})));
  std::vector<CallbackCall> calls;
  const DocxListChainCallback callback = [&calls](const std::vector<ListObject*>& lists, std::size_t level,
                                                  ListLevelStyle& chain_level) {
    // The text is noted before it is changed below, so the record shows what the pass handed over.
    calls.push_back({{lists.begin(), lists.end()}, level, chain_level.level_text});
    chain_level.level_text = "changed";  // the pass's own copy
  };
  assign_docx_list_chain_ids(document, true, callback);
  EXPECT_EQ(chain_ids(document), (std::vector<int>{0, 1, 0, 0}));
  // These addresses are compared with those the callback received, so no page or object may be
  // added to the document between the pass and the checks.
  const ListObject* first = document.pages[0].sections[0].columns[0].objects[0].get_list();
  const ListObject* third = document.pages[2].sections[0].columns[0].objects[0].get_list();
  const ListObject* fourth = document.pages[3].objects[0].get_list();
  ASSERT_EQ(calls.size(), 3u);  // chain 0 with the two levels of its first list, chain 1 with one
  // All three lists of the chain come with each call, in document order. The number of calls
  // follows the first list, so level 1 is handed on although the later two have one level each.
  EXPECT_EQ(calls[0].lists, (std::vector<const ListObject*>{first, third, fourth}));
  EXPECT_EQ(calls[0].level, 0u);
  EXPECT_EQ(calls[1].level, 1u);
  EXPECT_EQ(calls[1].level_text, "%1.%2.");
  EXPECT_EQ(calls[2].lists.size(), 1u);
  // The callback's change did not reach the list itself.
  EXPECT_EQ(first->numbering.levels[0].level_text, "%1.");

  // Without grouping, or with lists only, nothing is handed on; a second call starts afresh.
  calls.clear();
  // The ids are still assigned without grouping, and they start at 0 again instead of going on
  // from the first pass.
  assign_docx_list_chain_ids(document, false, callback);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(chain_ids(document), (std::vector<int>{0, 1, 0, 0}));
  Document empty;
  empty.pages.emplace_back();
  assign_docx_list_chain_ids(empty, true, callback);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace morvent::core::docx_list_chains
