/*
 * Runs small hand-built documents through CataloguePageMerge::merge_catalogue_pages and checks
 * which pages are folded into the first contents page. The helpers make the objects, contents_page
 * puts them into a single section with a single column, and column reads that column back after
 * the call. The call edits the vector in place: it returns the positions of the pages it folded
 * away and leaves them in the vector without sections. One test follows a run of three pages, the
 * other lists what keeps two pages from forming a run.
 */
#include "analysis/page/catalogue_page_merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../text_builders.h"

namespace catalogue_page_merge {
namespace {

using morvent::utils::CataloguePageMerge;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

PageObject catalogue(int entry_count) {
  PageObject object(ObjectType::kCatalogue, {50, 50, 500, 700}, 1.0f, 0);
  object.get_catalogue()->catalogue_flag_b = true;
  object.get_catalogue()->entries.resize(static_cast<size_t>(entry_count));
  return object;
}

PageObject text(float top) {
  PageObject object(ObjectType::kParagraph, {50, top, 500, top + 10}, 1.0f, 0);
  object.get_text()->lines.push_back(
      morvent::testing::line({morvent::testing::span({50, top, 500, top + 10}, 10.0f, 3)}, {50, top, 500, top + 10}));
  return object;
}

PageObject picture() { return PageObject(ObjectType::kFigure, {50, 720, 100, 760}, 1.0f, 0); }

Page contents_page(int number, std::vector<PageObject> objects) {
  Page page;
  page.number = number;
  auto& section = page.sections.emplace_back();
  section.merge_value = 1;
  section.columns.emplace_back().objects = std::move(objects);
  return page;
}

// Needs a page with a section and a column. A page folded away by the merge has no sections left,
// so it must be checked through sections.empty() instead.
std::vector<PageObject>& column(Page& page) { return page.sections.front().columns.front().objects; }

TEST(CataloguePageMergeTest, ContentsOverPagesThreeToFiveEndOnPageThree) {
  std::vector<Page> pages;
  pages.push_back(contents_page(1, {text(10)}));
  pages.back().sections.front().merge_value = 0;
  pages.push_back(contents_page(2, {text(10)}));
  pages.back().sections.front().merge_value = 0;
  pages.push_back(contents_page(3, {text(10), catalogue(3)}));
  pages.push_back(contents_page(4, {catalogue(4), picture(), text(600)}));
  pages.push_back(contents_page(5, {text(30), catalogue(2), text(710), picture()}));

  const std::vector<size_t> removed = CataloguePageMerge::merge_catalogue_pages(pages);

  // These are positions in the vector, one less than the page numbers: 3 and 4 stand for pages 4
  // and 5, while page 3 at position 2 keeps the result.
  EXPECT_EQ(removed, (std::vector<size_t>{3, 4}));
  EXPECT_TRUE(pages[3].sections.empty());
  EXPECT_TRUE(pages[4].sections.empty());
  const std::vector<PageObject>& merged = column(pages[2]);
  // The heading text before the contents, the contents, the picture between the catalogues,
  // then the text after the last catalogue; the picture after it is dropped.
  ASSERT_EQ(merged.size(), 4u);
  EXPECT_NE(merged[0].get_text(), nullptr);
  const auto* contents = merged[1].get_catalogue();
  ASSERT_NE(contents, nullptr);
  EXPECT_TRUE(contents->catalogue_flag_a);
  // 3 own entries, 4 from page 4, the text between them, the text before page 5's catalogue and
  // its 2 entries.
  EXPECT_EQ(contents->entries.size(), 3u + 4u + 1u + 1u + 2u);
  // Positions 0 to 2 are page 3's entries and 3 to 6 those of page 4, so 7 is page 4's text at
  // 600, turned into an entry.
  EXPECT_FALSE(contents->entries[7].text.lines.empty());
  EXPECT_NE(merged[2].get_image(), nullptr);
  ASSERT_NE(merged[3].get_text(), nullptr);
  EXPECT_EQ(merged[3].rect.top, 710.0f);
}

TEST(CataloguePageMergeTest, RunsNeedConsecutiveQualifyingPages) {
  struct Case {
    const char* name;
    std::vector<Page> pages;
  };
  std::vector<Case> cases;
  {
    std::vector<Page> pages;
    // Both pages hold a catalogue and are neighbours in the vector, so the gap in their numbers is
    // what keeps them apart.
    pages.push_back(contents_page(3, {catalogue(2)}));
    pages.push_back(contents_page(5, {catalogue(2)}));
    cases.push_back({"page numbers 3 then 5", std::move(pages)});
  }
  {
    std::vector<Page> pages;
    pages.push_back(contents_page(3, {catalogue(2)}));
    pages.push_back(contents_page(4, {catalogue(2)}));
    pages.back().header_objects.push_back(text(5));
    cases.push_back({"a header ends the run", std::move(pages)});
  }
  {
    std::vector<Page> pages;
    pages.push_back(contents_page(3, {catalogue(2)}));
    pages.push_back(contents_page(4, {catalogue(2)}));
    pages.back().sections.front().columns.front().objects.emplace_back(ObjectType::kStandardTable, Rect{}, 1.0f, 0);
    cases.push_back({"a table ends the run", std::move(pages)});
  }
  {
    std::vector<Page> pages;
    pages.push_back(contents_page(3, {catalogue(2)}));
    pages.push_back(contents_page(4, {text(10)}));
    cases.push_back({"a page without a catalogue ends the run", std::move(pages)});
  }
  for (Case& c : cases) {
    EXPECT_TRUE(CataloguePageMerge::merge_catalogue_pages(c.pages).empty()) << c.name;
    // The first catalogue must still have its own 2 entries, not 4, and the second page its
    // section, so a refused run leaves both pages unmerged.
    EXPECT_EQ(column(c.pages[0]).front().get_catalogue()->entries.size(), 2u) << c.name;
    EXPECT_FALSE(c.pages[1].sections.empty()) << c.name;
  }
}

}  // namespace
}  // namespace catalogue_page_merge
