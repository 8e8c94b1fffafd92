/*
 * Checks how BookmarkTargets::bind_bookmarks_for_objects turns the page's bookmark points into
 * marks on page objects. A point's y counts from the bottom of the page and object boxes count
 * from the top, so the tests compare 800 - y with the boxes. The target is the highest object
 * whose bottom lies below that position, whether it sits in a column or in a floating group. The
 * mark and the point are written to the object and, where there is one, to its payload.
 */
#include "analysis/page/bookmark_targets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using morvent::utils::BookmarkTargets;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Point;

// A page 800 pt high: a column holding a paragraph at 200..300 before a table at 100..150, and
// a floating group whose only member (without payload) lies at 400..450.
Page page_with_objects() {
  Page page;
  page.page_height = 800.0f;
  // The paragraph is listed before the table although it lies lower, so taking objects in list
  // order would pick the wrong target.
  auto& objects = page.sections.emplace_back().columns.emplace_back().objects;
  objects.emplace_back(ObjectType::kParagraph, nimbel::common::Rect{50, 200, 500, 300}, 1.0f, 0);
  objects.emplace_back(ObjectType::kStandardTable, nimbel::common::Rect{50, 100, 500, 150}, 1.0f, 1);
  page.fat_objects.emplace_back().members.emplace_back(ObjectType::kFat, nimbel::common::Rect{50, 400, 500, 450},
                                                         1.0f, 2);
  return page;
}

// kNone equals none of the three objects checked, so that case expects all of them unmarked.
enum Target { kParagraph, kTable, kFloating, kNone };

// Not to be called with kNone, which would fall through to the table.
const PageObject& object_of(const Page& page, Target target) {
  if (target == kFloating) return page.fat_objects.front().members.front();
  return page.sections.front().columns.front().objects[target == kParagraph ? 0 : 1];
}

TEST(BookmarkTargetsTest, ADestinationMarksTheFirstObjectReachingBelowIt) {
  struct Case {
    const char* name;
    float y;  // PDF space, from the bottom
    Target expected;
  };
  // For y 600 the position is 200: the table ends at 150 and is passed, and the paragraph ends at
  // 300 and is taken. For 360 it is 440, past the paragraph but above the floating member's bottom
  // at 450. Taken literally, y 0 would be 800 and match nothing.
  const Case cases[] = {
      {"page top marks the topmost object", 800.0f, kTable},
      {"y zero is read as the page top", 0.0f, kTable},
      {"between table and paragraph", 600.0f, kParagraph},   // 200 from the top
      {"floating group member", 360.0f, kFloating},          // 440 from the top
      {"below every object", 100.0f, kNone},                 // 700 from the top
  };
  for (const Case& c : cases) {
    Page page = page_with_objects();
    page.bookmark_points = {Point{72.0f, c.y}};
    BookmarkTargets::bind_bookmarks_for_objects(page);
    for (const Target target : {kParagraph, kTable, kFloating}) {
      const PageObject& object = object_of(page, target);
      const bool marked = target == c.expected;
      EXPECT_EQ(object.is_bookmark_target, marked) << c.name << " object " << target;
      // The floating member has no payload, so only its own mark can be checked.
      if (object.payload) {
        EXPECT_EQ(object.payload->is_bookmark_target, marked) << c.name << " payload " << target;
      }
      if (!marked) continue;
      EXPECT_EQ(object.bookmark_point.x, 72.0f) << c.name;
      EXPECT_EQ(object.bookmark_point.y, c.y) << c.name;
    }
  }
}

TEST(BookmarkTargetsTest, ARunningHeadAboveTheBodyIsPassedOver) {
  Page page = page_with_objects();
  // The header ends at 40, above the table, so it would be the first match for the page top if its
  // type were not considered.
  page.sections.front().columns.front().objects.emplace_back(ObjectType::kHeader,
                                                             nimbel::common::Rect{50, 20, 500, 40}, 1.0f, 3);
  page.bookmark_points = {Point{0.0f, 0.0f}};
  BookmarkTargets::bind_bookmarks_for_objects(page);
  EXPECT_FALSE(page.sections.front().columns.front().objects.back().is_bookmark_target);
  EXPECT_TRUE(object_of(page, kTable).is_bookmark_target);
}

TEST(BookmarkTargetsTest, TheLastDestinationOnAnObjectStays) {
  Page page = page_with_objects();
  // The positions are 200 and 220, both inside the paragraph at 200..300. The second point
  // overwrites the first, on the object and on its text alike.
  page.bookmark_points = {Point{10.0f, 600.0f}, Point{20.0f, 580.0f}};
  BookmarkTargets::bind_bookmarks_for_objects(page);
  const PageObject& paragraph = object_of(page, kParagraph);
  EXPECT_EQ(paragraph.bookmark_point.x, 20.0f);
  EXPECT_EQ(paragraph.get_text()->bookmark_point.y, 580.0f);
}

TEST(BookmarkTargetsTest, ObjectsWithEqualTopsKeepTheirCollectionOrder) {
  // A floating member level with the table, listed first among the groups: the column's table,
  // collected before every floating group, stays the target whatever order the sort sees.
  Page page = page_with_objects();
  auto& groups = page.fat_objects;
  groups.insert(groups.begin(), nimbel::common::FatObject{});
  // The top of 100 equals the table's and both lie below the page top, so only the collection
  // order can decide between them.
  groups.front().members.emplace_back(ObjectType::kFat, nimbel::common::Rect{50, 100, 500, 160}, 1.0f, 4);
  page.bookmark_points = {Point{72.0f, 800.0f}};
  BookmarkTargets::bind_bookmarks_for_objects(page);
  EXPECT_TRUE(object_of(page, kTable).is_bookmark_target);
  EXPECT_FALSE(groups.front().members.front().is_bookmark_target);
}

}  // namespace
