#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/page_layout_builders.h"

namespace morvent::core::running_margin_objects {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using testing::blank_page;
using testing::text_at;
using testing::text_line;
using testing::text_object;

// On a letter page (792 pt high) the top tenth ends at 79.2 pt and the bottom tenth starts at
// 712.8 pt.
TEST(RunningMarginObjectsTest, TextsRecurringAtTheSameHeightBecomeMarginObjects) {
  struct Case {
    const char* name;
    std::u32string first;  // text on page 1 and on page 2 ({n} digits differ)
    std::u32string second;
    float first_top;
    float second_top;
    ObjectType expected;
  };
  const Case cases[] = {
      {"running head", U"User Guide", U"User Guide", 30, 30, ObjectType::kHeader},
      {"head 2 pt lower", U"User Guide", U"User Guide", 30, 32, ObjectType::kHeader},
      {"head 3 pt lower", U"User Guide", U"User Guide", 30, 33, ObjectType::kParagraph},
      {"spacing differs", U"User Guide", U"UserGuide", 30, 30, ObjectType::kHeader},
      {"page numbers advance", U"Page 9", U"Page 10", 760, 760, ObjectType::kFooter},
      {"different words", U"Chapter one", U"Chapter two", 30, 30, ObjectType::kParagraph},
      // Bottom 79 + 10: beyond the top tenth.
      {"below the top tenth", U"User Guide", U"User Guide", 70, 70, ObjectType::kParagraph},
      // Top 712 is above the bottom tenth.
      {"above the bottom tenth", U"Page 9", U"Page 10", 712, 712, ObjectType::kParagraph},
  };
  for (const Case& c : cases) {
    std::vector<Page> pages;
    pages.push_back(blank_page(612, 792));
    pages.push_back(blank_page(612, 792));
    pages[0].objects.push_back(text_at(c.first, 72, c.first_top, 10, 5));
    pages[1].objects.push_back(text_at(c.second, 72, c.second_top, 10, 5));
    PageLayout::mark_running_margin_objects(pages);
    EXPECT_EQ(pages[0].objects[0].type, c.expected) << c.name;
    EXPECT_EQ(pages[1].objects[0].type, c.expected) << c.name;
  }
}

TEST(RunningMarginObjectsTest, OnlyShortTextsOfSeveralPagesCount) {
  std::vector<Page> pages;
  pages.push_back(blank_page(612, 792));
  // The same head twice on one page is no running head.
  pages[0].objects.push_back(text_at(U"User Guide", 72, 30, 10, 5));
  pages[0].objects.push_back(text_at(U"User Guide", 300, 30, 10, 5));
  PageLayout::mark_running_margin_objects(pages);
  for (const auto& object : pages[0].objects) EXPECT_EQ(object.type, ObjectType::kParagraph);

  // Three lines are body text, even when they recur.
  pages.push_back(blank_page(612, 792));
  for (Page& page : pages) {
    page.objects.clear();
    page.objects.push_back(text_object(
        {text_line(U"one", 72, 20, 10, 5), text_line(U"two", 72, 32, 10, 5), text_line(U"six", 72, 44, 10, 5)}));
  }
  PageLayout::mark_running_margin_objects(pages);
  for (const Page& page : pages) EXPECT_EQ(page.objects[0].type, ObjectType::kParagraph);
}

// A running "1 of 9" read as a one-item list (marker "1", body "of 9") becomes a footer text
// with the marker's and the body's lines.
TEST(RunningMarginObjectsTest, ARecurringOneItemListInTheMarginBecomesItsText) {
  std::vector<Page> pages;
  for (const char32_t* number : {U"1", U"2"}) {
    Page page = blank_page(612, 792);
    nimbel::common::PageObject list(ObjectType::kOrderedList, {36, 770, 80, 780}, 0.0f, -1);
    list.get_list()->marker_objects.push_back(*text_at(number, 36, 770, 10, 5).get_text());
    list.get_list()->item_objects.push_back(*text_at(U"of 9", 50, 770, 10, 5).get_text());
    page.objects.push_back(std::move(list));
    pages.push_back(std::move(page));
  }
  PageLayout::mark_running_margin_objects(pages);
  for (const Page& page : pages) {
    EXPECT_EQ(page.objects[0].type, ObjectType::kFooter);
    ASSERT_NE(page.objects[0].get_text(), nullptr);
    EXPECT_EQ(page.objects[0].get_text()->lines.size(), 2u);
  }
}

}  // namespace
}  // namespace morvent::core::running_margin_objects
