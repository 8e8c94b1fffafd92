/*
 * Checks how title rows without leader dots are turned into contents entries when they stand near
 * a contents object on the same page. The builders set spans at exact coordinates, so each case
 * differs from its neighbours by a gap, an edge or a row distance. The pass changes the page in
 * place, and objects_of then turns its objects into short strings for comparison. The last test
 * calls the line checks directly, with the label edge passed in.
 */
#include "analysis/paragraphs/leaderless_contents_entries.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/paragraphs/paragraph_builders.h"

namespace morvent::core::leaderless_contents_entries {
namespace {

using nimbel::common::CatalogueObject;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::line_of;
using testing::text_span;

// Rows 14 points apart; glyphs 5 wide and 10 high.
constexpr float kRowPitch = 14.0f;
// Where the dotted entries end their page labels: "12" from 505.
constexpr float kLabelLeft = 505.0f;

float row_top(int row) { return kRowPitch * static_cast<float>(row); }

PageObject text_object(std::vector<TextSpan> spans) {
  TextLine line = line_of(std::move(spans));
  PageObject object(ObjectType::kParagraph, line.rect, 1.0f, 0);
  object.get_text()->rect = line.rect;
  // The line is moved only after its rectangle has been copied to the object and its text.
  object.get_text()->lines.push_back(std::move(line));
  return object;
}

// A contents object of one dotted entry on `row`, its label "12" ending at 515.
PageObject dotted_contents(int row) {
  CatalogueObject::CatalogueBody entry;
  entry.title = L"1.1 Scope";
  entry.page_text = L"12";
  entry.page_number = 12;
  // Marks the entry as dotted; the corpus test expects the same kind for entries with dot leaders.
  entry.leader_kind = 2;
  entry.text.lines.push_back(
      line_of({text_span(U"1.1 Scope", 90, row_top(row), 10, 5), text_span(U"12", kLabelLeft, row_top(row), 10, 5)}));
  // The rectangle runs from the title at 90 to the end of the label at 515. These are the edges
  // the leaderless rows are measured against.
  entry.text.rect = entry.text.lines.front().rect;
  PageObject object(ObjectType::kCatalogue, entry.text.rect, 1.0f, 0);
  object.get_catalogue()->rect = entry.text.rect;
  // Moving the entry comes last, because the object and its catalogue take their rectangles from
  // it.
  object.get_catalogue()->entries.push_back(std::move(entry));
  return object;
}

// A paragraph of two lines: `first` on row 0, `second` on row 1.
PageObject two_line_object(TextSpan first, TextSpan second) {
  PageObject object = text_object({std::move(first)});
  TextLine line = line_of({std::move(second)});
  // Both rectangles have to cover the second line as well, and the union must be taken before the
  // line is moved away.
  object.rect.union_rect(line.rect, false);
  object.get_text()->rect = object.rect;
  object.get_text()->lines.push_back(std::move(line));
  return object;
}

// Per object: "contents:" and its entries' title|page, or the text's line.
std::vector<std::string> objects_of(const Page& page) {
  std::vector<std::string> out;
  for (const PageObject& object : page.objects) {
    if (const CatalogueObject* contents = object.get_catalogue()) {
      std::string entries = "contents:";
      for (const auto& e : contents->entries) {
        entries += std::string(e.title.begin(), e.title.end()) + "|" + std::string(e.page_text.begin(), e.page_text.end());
      }
      out.push_back(entries);
    } else {
      const std::wstring text = object.get_text()->lines.front().get_wtext();
      out.emplace_back(text.begin(), text.end());
    }
  }
  return out;
}

TEST(LeaderlessContentsEntriesTest, TitlesWithASetApartPageLabelBecomeEntries) {
  struct Case {
    const char* name;
    std::vector<PageObject> objects;
    std::vector<std::string> expected;
  };
  // Titles of nine glyphs from 72 end at 117, and labels of two glyphs from 505 end at 515, level
  // with the dotted entry. A row that is taken becomes a contents object of its own in front of
  // the dotted one and isn't merged into it.
  std::vector<Case> cases;
  // Two objects go in and one comes out: title and label are joined because they share a row.
  cases.push_back({"title and label objects on one row",
                   {text_object({text_span(U"Chapter 2", 72, row_top(0), 10, 5)}),
                    text_object({text_span(U"11", kLabelLeft, row_top(0), 10, 5)}), dotted_contents(1)},
                   {"contents:Chapter 2|11", "contents:1.1 Scope|12"}});
  cases.push_back({"one line with a wide gap",
                   {text_object({text_span(U"Chapter 2", 72, row_top(0), 10, 5),
                                 text_span(U"11", kLabelLeft, row_top(0), 10, 5)}),
                    dotted_contents(1)},
                   {"contents:Chapter 2|11", "contents:1.1 Scope|12"}});
  // The label ends at 490, 25 points short of the 515 where the dotted entry's label ends, so
  // neither object is taken.
  cases.push_back({"label short of the entries' edge",
                   {text_object({text_span(U"Chapter 2", 72, row_top(0), 10, 5)}),
                    text_object({text_span(U"11", 480, row_top(0), 10, 5)}), dotted_contents(1)},
                   {"Chapter 2", "11", "contents:1.1 Scope|12"}});
  // The "3" ends at 515, just where a label should, so the label edge can't keep this pair out.
  // What sets it apart is the word's start at 300, far to the right of the entry title at 90.
  cases.push_back({"a word of a form block right of the contents",
                   {text_object({text_span(U"Date", 300, row_top(0), 10, 5)}),
                    text_object({text_span(U"3", kLabelLeft + 5, row_top(0), 10, 5)}), dotted_contents(1)},
                   {"Date", "3", "contents:1.1 Scope|12"}});
  // Only a word space parts the number from "Page", and the text ends at 475, well before the
  // label edge.
  cases.push_back({"a number right after its word",
                   {text_object({text_span(U"Page 11", 440, row_top(0), 10, 5)}), dotted_contents(1)},
                   {"Page 11", "contents:1.1 Scope|12"}});
  // Row 20 lies at 280 and the contents at 14. The line is set like the accepted one with a wide
  // gap, so distance alone keeps it as text.
  cases.push_back({"far from the contents",
                   {text_object({text_span(U"Chapter 2", 72, row_top(20), 10, 5),
                                 text_span(U"11", kLabelLeft, row_top(20), 10, 5)}),
                    dotted_contents(1)},
                   {"Chapter 211", "contents:1.1 Scope|12"}});
  // Glyphs 30 wide: the title runs up to a label set at half its size.
  cases.push_back({"a label set smaller needs no gap",
                   {text_object({text_span(U"8.3 DocPara(x)", 90, row_top(0), 10, 30),
                                 text_span(U"12", kLabelLeft + 5, row_top(0) + 4, 5, 2.5)}),
                    dotted_contents(1)},
                   {"contents:8.3 DocPara(x)|12", "contents:1.1 Scope|12"}});
  // Glyphs 23.2 wide: the title ends 15 points (1.5 label heights) before its label.
  cases.push_back({"title and label objects a little apart",
                   {text_object({text_span(U"Chapter 5 PLATYPUS", 72, row_top(0), 10, 23.2f)}),
                    text_object({text_span(U"11", kLabelLeft, row_top(0), 10, 5)}), dotted_contents(1)},
                   {"contents:Chapter 5 PLATYPUS|11", "contents:1.1 Scope|12"}});
  // The coordinates match the case above: 18 glyphs of 23.2 from 72 end at 489.6, which leaves
  // 15.4 before the label. That is enough between two separate objects but not inside one line,
  // which needs a wider gap to count as title and label.
  cases.push_back({"one line a little apart",
                   {text_object({text_span(U"Chapter 5 PLATYPUS", 72, row_top(0), 10, 23.2f),
                                 text_span(U"11", kLabelLeft, row_top(0), 10, 5)}),
                    dotted_contents(1)},
                   {"Chapter 5 PLATYPUS11", "contents:1.1 Scope|12"}});
  // The label is the first line of the paragraph below. It has to be cut out and given to the
  // title, while "9.1 Preformatted" stays behind as text.
  cases.push_back({"a label on top of the next paragraph",
                   {text_object({text_span(U"Chapter 9", 72, row_top(0), 10, 5)}),
                    two_line_object(text_span(U"11", kLabelLeft, row_top(0), 10, 5),
                                    text_span(U"9.1 Preformatted", 90, row_top(1), 10, 5)),
                    dotted_contents(2)},
                   {"contents:Chapter 9|11", "9.1 Preformatted", "contents:1.1 Scope|12"}});
  // Here the line under the label is a label too, so nothing is cut out. The object keeps both
  // lines, though only "11" shows in the result.
  cases.push_back({"a column of labels stays",
                   {text_object({text_span(U"Chapter 9", 72, row_top(0), 10, 5)}),
                    two_line_object(text_span(U"11", kLabelLeft, row_top(0), 10, 5),
                                    text_span(U"12", kLabelLeft, row_top(1), 10, 5)),
                    dotted_contents(2)},
                   {"Chapter 9", "11", "contents:1.1 Scope|12"}});
  for (Case& c : cases) {
    Page page;
    // The objects are moved out of the case, which is why the table and the loop variable aren't
    // const.
    page.objects = std::move(c.objects);
    LeaderlessContentsEntries::take_leaderless_entries(page);
    EXPECT_EQ(objects_of(page), c.expected) << c.name;
  }
}

// The line is the one that becomes an entry beside a dotted contents object. Without such an
// object there is no label edge to compare with, and it stays text.
TEST(LeaderlessContentsEntriesTest, APageWithoutContentsIsLeftAsItIs) {
  Page page;
  page.objects.push_back(text_object({text_span(U"Chapter 2", 72, 0, 10, 5), text_span(U"11", kLabelLeft, 0, 10, 5)}));
  LeaderlessContentsEntries::take_leaderless_entries(page);
  EXPECT_EQ(objects_of(page), std::vector<std::string>{"Chapter 211"});
}

TEST(LeaderlessContentsEntriesTest, AnEntryLineIsKnownByItsLabelEdge) {
  const TextLine entry = line_of({text_span(U"Chapter 2", 72, 0, 10, 5), text_span(U"11", kLabelLeft, 0, 10, 5)});
  EXPECT_EQ(LeaderlessContentsEntries::label_right(entry), kLabelLeft + 10.0f);
  // The label ends at 515, so it matches an edge 1 point away and fails one 15 points away.
  EXPECT_TRUE(LeaderlessContentsEntries::is_leaderless_entry(entry, 516.0f));
  EXPECT_FALSE(LeaderlessContentsEntries::is_leaderless_entry(entry, 530.0f));
  const TextLine dotted = line_of({text_span(U"Chapter 2 ....", 72, 0, 10, 5), text_span(U"11", kLabelLeft, 0, 10, 5)});
  // The edge passed is exactly the label's own, which leaves the dots as the reason for refusal.
  EXPECT_FALSE(LeaderlessContentsEntries::is_leaderless_entry(dotted, 515.0f)) << "a dotted line is no leaderless one";
}

}  // namespace
}  // namespace morvent::core::leaderless_contents_entries
