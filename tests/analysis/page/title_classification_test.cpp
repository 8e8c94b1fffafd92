/*
 * Checks how paragraphs are turned into titles and which heading level they receive. The tests
 * build one page with a body paragraph followed by short blocks, run the classification in place,
 * and read back the object type, the text type and the level. Levels come from a section number,
 * from an outline entry on the same page, or from other titles by size. The helpers that read a
 * number's depth and flatten the outline are tested on their own at the end.
 */
#include "analysis/page/title_classification.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/page.h"

namespace morvent::utils {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextObject;

// The defaults equal the size and weight of the body text, so a block stands out only by what its
// case sets.
struct Block {
  std::vector<std::string> lines;
  float size = 10.0f;
  bool bold = false;
};

// A paragraph object whose lines are one span each, set in one size and weight.
PageObject paragraph(const Block& block, float top) {
  // Lines are 14 points apart, so the height grows with the line count. Three lines take 42
  // points, which still fits the 50-point step between blocks in `pages_with`.
  PageObject object(ObjectType::kParagraph, {72, top, 500, top + 14.0f * block.lines.size()}, 1.0f, 0);
  TextObject& text = *object.get_text();
  text.rect = object.rect;
  for (const std::string& row : block.lines) {
    nimbel::common::TextLine& line = text.lines.emplace_back();
    // The width is 6 points a byte, not a character: a quotation mark of three UTF-8 bytes counts
    // as 18 points.
    line.rect = {72, top, 72 + 6.0f * row.size(), top + block.size};
    nimbel::common::TextSpan& span = line.spans.emplace_back();
    span.text = row;
    span.rect = line.rect;
    span.style.font_size = block.size;
    span.style.bold = block.bold;
    top += 14.0f;
  }
  return object;
}

const std::vector<std::string> kBodyLines = {
    "The body of the document runs over several lines of plain text in its common size,",
    "so that the size of most of the characters is the size of the body text and not the",
    "size of any of the headings that stand between its paragraphs on the page here."};

// One page numbered `number` holding body text, then the blocks under test.
std::vector<Page> pages_with(int number, const std::vector<Block>& blocks) {
  std::vector<Page> pages(1);
  Page& page = pages.front();
  page.number = number;
  page.page_width = 612.0f;
  page.page_height = 792.0f;
  auto& objects = page.sections.emplace_back().columns.emplace_back().objects;
  // The body goes in first, so the blocks under test start at index 1. It also has to hold most of
  // the characters on the page, since the common size is what the blocks are measured against.
  objects.push_back(paragraph({kBodyLines}, 100.0f));
  float top = 200.0f;
  for (const Block& block : blocks) {
    objects.push_back(paragraph(block, top));
    top += 50.0f;
  }
  return pages;
}

TEST(TitleClassificationTest, ParagraphsThatStandOutBecomeTitlesAtTheirNumbersDepth) {
  // Outline entries count pages from 0 while `Page::number` counts from 1, so the entry with index
  // 0 belongs to page number 1 and "Elsewhere" to page number 5.
  const std::vector<OutlineTitle> outline = {{0, "Getting started", 2}, {4, "Elsewhere", 1}};
  struct Case {
    const char* name;
    Block block;
    bool title;
    int level;
  };
  // A larger size, bold type on one line, or an outline entry on the page can make a title. A
  // closing full stop, a third line, digits alone, an opening bracket or a lower-case start rules
  // it out even then. A number alone does not help: "1.1 About this document" at body size stays a
  // paragraph. The doubled space in "Getting  started" shows that white space is evened out before
  // the outline is matched.
  const std::vector<Case> cases = {
      {"larger unnumbered", {{"Introduction"}, 16.0f}, true, 0},
      {"numbered at level 2", {{"2.5 Scope of the work"}, 12.0f}, true, 2},
      {"numbered with its dot", {{"3. Results"}, 14.0f}, true, 1},
      {"number in a title of two lines", {{"4.1.2 A heading that", "wraps once"}, 14.0f}, true, 3},
      {"bold line at body size", {{"Results and discussion"}, 10.0f, true}, true, 0},
      {"outline entry on its page", {{"Getting  started"}}, true, 2},
      {"outline entry of another page", {{"Elsewhere"}}, false, 0},
      {"large but a sentence", {{"This is a sentence."}, 16.0f}, false, 0},
      {"large on three lines", {{"One", "Two", "Three"}, 16.0f}, false, 0},
      {"large digits only", {{"2024"}, 18.0f}, false, 0},
      {"opens with a quotation mark", {{"\xE2\x80\x9CIgnore\xE2\x80\x9D"}, 14.0f}, true, 0},
      {"opens with a bracket", {{"(0,0) the Origin"}, 16.0f}, false, 0},
      {"opens lower-case", {{"and"}, 10.0f, true}, false, 0},
      {"body-size numbered line", {{"1.1 About this document"}}, false, 0},
      {"bold on two lines", {{"Bold words", "on two lines"}, 10.0f, true}, false, 0},
  };
  for (const Case& c : cases) {
    std::vector<Page> pages = pages_with(1, {c.block});
    TitleClassification::classify_document_titles(pages, outline);
    const auto& objects = pages[0].sections[0].columns[0].objects;
    // The body paragraph must stay a paragraph in all cases, whatever stands below it.
    EXPECT_EQ(objects[0].type, ObjectType::kParagraph) << c.name;
    const TextObject& text = *objects[1].get_text();
    // The type is held twice, on the object and on its text, and both must change together.
    EXPECT_EQ(objects[1].type == ObjectType::kTitle, c.title) << c.name;
    EXPECT_EQ(text.type == ObjectType::kTitle, c.title) << c.name;
    EXPECT_EQ(text.heading_level, c.level) << c.name;
  }
}

TEST(TitleClassificationTest, BoldLinesAreNoTitlesWhereTheBodyIsBold) {
  std::vector<Page> pages = pages_with(1, {{{"Results and discussion"}, 10.0f, true}});
  // With the body bold too, the same line that is a title in the test above no longer stands out.
  for (auto& line : pages[0].sections[0].columns[0].objects[0].get_text()->lines) line.spans[0].style.bold = true;
  TitleClassification::classify_document_titles(pages, {});
  EXPECT_EQ(pages[0].sections[0].columns[0].objects[1].type, ObjectType::kParagraph);
}

// Titles without a number take the level that numbered titles of their size have, or the one
// below the deepest level set larger.
// Titles without a number take the level that most numbered titles of their size have, or the
// one below the deepest level set larger (also where the titles of their size disagree); an
// outline's entry at the body size sets no level for its size.
TEST(TitleClassificationTest, UnnumberedTitlesTakeTheLevelsOfTheirSize) {
  std::vector<Page> pages = pages_with(1, {{{"1 Methods"}, 16.0f},
                                           {{"1.1 Samples"}, 13.0f},
                                           {{"1.2 Controls"}, 13.0f},
                                           {{"Reagents"}, 13.0f},
                                           {{"2.1 Odd"}, 12.0f},
                                           {{"3 Odd"}, 12.0f},
                                           {{"Tied"}, 12.0f},
                                           {{"Storage"}, 10.0f, true},
                                           {{"A Study of Samples"}, 20.0f},
                                           {{"Overview"}, 10.0f, true}});
  TitleClassification::classify_document_titles(pages, {{0, "Overview", 1}});
  const auto& objects = pages[0].sections[0].columns[0].objects;
  // "Reagents" takes 2 from the two numbered titles at 13 points. At 12 points the numbers say 2
  // and 1, a tie, so "Tied" goes one below the deepest larger level: 2 + 1 = 3. "Storage" also
  // gets 3, not 4, so the level worked out for "Tied" does not count as a step. Nothing is larger
  // than 20 points, so "A Study of Samples" keeps 0, and "Overview" has 1 from the outline.
  const std::vector<int> levels = {1, 2, 2, 2, 2, 1, 3, 3, 0, 1};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(objects[i + 1].get_text()->heading_level, levels[i]) << objects[i + 1].get_text()->lines[0].spans[0].text;
  }
}

// Bookmarked texts and numbered headings read as one-item lists take the level of the outline
// entry that names them on their page; other objects keep none.
TEST(TitleClassificationTest, BookmarkedHeadingsTakeTheirOutlineLevels) {
  std::vector<Page> pages = pages_with(3, {{{"Notes"}}, {{"Notes"}}, {{"Elsewhere"}}});
  auto& objects = pages[0].sections[0].columns[0].objects;
  nimbel::common::ListObject heading;
  // The number and the words sit in separate text objects, so they must be put together to match
  // the entry "2.1 Scope". The level then goes to the item, not the marker.
  heading.marker_objects.push_back(*paragraph({{"2.1"}}, 400.0f).get_text());
  heading.item_objects.push_back(*paragraph({{"Scope"}}, 400.0f).get_text());
  PageObject& list = objects.emplace_back(ObjectType::kOrderedList, heading.rect, 1.0f, 0);
  list.payload = std::make_unique<nimbel::common::ListObject>(heading);
  // Index 2 is left out on purpose of the check below: it has the same text as index 1, so only
  // the bookmark flag separates them.
  for (std::size_t i : {1u, 3u, 4u}) objects[i].is_bookmark_target = true;
  TitleClassification::mark_outline_levels(pages, {{2, "Notes", 2}, {2, "2.1 Scope", 3}, {0, "Elsewhere", 1}});
  EXPECT_EQ(objects[1].get_text()->heading_level, 2);
  EXPECT_EQ(objects[2].get_text()->heading_level, 0) << "not bookmarked";
  EXPECT_EQ(objects[3].get_text()->heading_level, 0) << "the entry is of another page";
  EXPECT_EQ(objects[4].get_list()->item_objects.front().heading_level, 3);
  // Marking sets levels only; a bookmarked paragraph does not become a title here.
  EXPECT_EQ(objects[1].type, ObjectType::kParagraph);
}

TEST(TitleClassificationTest, SectionNumberDepth) {
  // The depth is the count of number parts, and a closing dot adds none: "3.2.1. Scope" gives 3.
  // The result is 0 when the text does not open with the number, when no words follow it ("1.1",
  // "1.2 3 4"), when a part is missing before the dot, and for a year-like "2024".
  const std::vector<std::pair<std::string, int>> cases = {
      {"2.5 \xEB\x8B\xA4\xEA\xB5\xAD\xEC\x96\xB4 \xEC\xA7\x80\xEC\x9B\x90", 2},
      {"1 Introduction", 1},
      {"3.2.1. Scope", 3},
      {"Chapter 1 Introduction", 0},
      {"2024 Annual report", 0},
      {"1.2 3 4", 0},
      {"1.1", 0},
      {".5 Half", 0},
      {"", 0},
  };
  for (const auto& [text, depth] : cases) EXPECT_EQ(TitleClassification::section_number_depth(text), depth) << text;
}

TEST(TitleClassificationTest, OutlineEntriesKeepTheirDepth) {
  nimbel::common::Outline chapter{3, "Chapter  1\tIntroduction", {{4, "1.1 About", {}}}};
  // Entries come out parent first, then its children, then the next sibling. Levels start at 1 for
  // the top, and the two spaces and the tab in the chapter's title become single spaces.
  const std::vector<OutlineTitle> titles = TitleClassification::outline_titles({chapter, {7, "Index", {}}});
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles[0].title, "Chapter 1 Introduction");
  EXPECT_EQ(titles[0].level, 1);
  EXPECT_EQ(titles[1].title, "1.1 About");
  EXPECT_EQ(titles[1].level, 2);
  EXPECT_EQ(titles[1].page_index, 4);
  EXPECT_EQ(titles[2].level, 1);
}

}  // namespace
}  // namespace morvent::utils
