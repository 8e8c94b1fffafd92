/*
 * Checks how a page's objects reach line fitting, and with which rectangle and context.
 * RecordingFitting replaces the virtual fit_page_object, so run() does its real walk while each
 * object is only noted down. The first two tests read those notes to check the order and the boxes
 * chosen for columns, frames, headers and footers. The last one calls the real fit_page_object on
 * a table whose lists differ in length.
 */
#include "docx/line_fitting/page_line_fitting.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/page.h"

namespace morvent::common {
namespace {

using nimbel::common::ConvertType;
using nimbel::common::FatObject;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextObject;

// The number is stored as the object's num, by which the tests recognise it after the walk.
PageObject text_object(int32_t number, const Rect& rect) {
  PageObject object(ObjectType::kParagraph, rect, 1.0f, number);
  object.payload = std::make_unique<TextObject>();
  return object;
}

// Records the objects the walk hands on, with their rectangle and context.
class RecordingFitting : public PageLineFitting {
 public:
  using PageLineFitting::PageLineFitting;
  struct Visit {
    int32_t number;
    Rect rect;
    font::ParagraphContext context;
  };
  std::vector<Visit> visits;

  // Keeps copies of the rectangle and context, so the notes stay valid after the walk moves on.
  void fit_page_object(PageObject& object, const Rect& rect, const font::ParagraphContext& context) override {
    visits.push_back({object.num, rect, context});
  }
};

TEST(PageLineFittingTest, TheWalkVisitsSectionsFramesLooseHeaderAndFooterInOrder) {
  Page page;
  page.page_width = 600.0f;
  page.page_height = 800.0f;
  auto& section = page.sections.emplace_back();
  section.columns.resize(2);
  section.columns[0].rect = {50, 100, 290, 700};
  section.columns[1].rect = {310, 100, 550, 700};
  section.columns[0].objects.push_back(text_object(1, {50, 100, 290, 200}));
  section.columns[1].objects.push_back(text_object(2, {310, 100, 550, 200}));
  FatObject frame;
  // With this value members are placed one by one: a member with a valid rectangle keeps it, as
  // number 4 does with its width of 220 - 120 = 100, and one without takes the frame's.
  frame.group_value = 2;
  frame.rect = {100, 300, 300, 400};
  frame.members.push_back(text_object(3, {}));  // invalid: fitted in the frame
  frame.members.push_back(text_object(4, {120, 320, 220, 340}));
  page.fat_objects.push_back(std::move(frame));
  page.objects.push_back(text_object(5, {0, 0, 10, 10}));
  page.header_objects.push_back(text_object(6, {-5, -5, -5, -5}));  // replaced: the union is not valid yet
  page.header_objects.push_back(text_object(7, {60, 20, 200, 40}));
  page.header_objects.push_back(text_object(8, {}));  // skipped once the union is valid
  page.header_objects.push_back(text_object(9, {300, 30, 500, 50}));
  page.footer_objects.push_back(text_object(10, {60, 760, 540, 780}));

  LineFittingServices services;
  services.type = ConvertType::kHtml;
  RecordingFitting fitting(page, services, "", "");
  fitting.run();
  std::vector<int32_t> order;
  for (const auto& visit : fitting.visits) order.push_back(visit.number);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Visits are indexed from 0, so v[5] is object 6, the first of the header.
  const auto& v = fitting.visits;
  EXPECT_EQ(v[0].context.column_count, 2);
  // The width of the first column, 290 - 50, not of the page.
  EXPECT_FLOAT_EQ(v[0].context.available_width, 240.0f);
  EXPECT_EQ(v[2].rect, (Rect{100, 300, 300, 400}));
  EXPECT_TRUE(v[2].context.in_text_frame);
  EXPECT_TRUE(v[2].context.in_own_frame_box) << "members placed one by one are written in boxes of their own";
  EXPECT_EQ(v[3].rect, (Rect{120, 320, 220, 340}));
  EXPECT_FLOAT_EQ(v[3].context.available_width, 100.0f);
  // A loose object is fitted in the whole page, not in its own 10 by 10 rectangle.
  EXPECT_EQ(v[4].rect, (Rect{0, 0, 600, 800}));
  // Header objects are handed the union of the header's valid rectangles, here from objects 7 and
  // 9. The available width is still the page's 600, not the union's 440.
  EXPECT_EQ(v[5].rect, (Rect{60, 20, 500, 50}));
  EXPECT_TRUE(v[5].context.in_header_footer);
  EXPECT_FLOAT_EQ(v[5].context.available_width, 600.0f);
  EXPECT_EQ(v[9].rect, (Rect{60, 760, 540, 780}));
  EXPECT_FALSE(v[0].context.in_own_frame_box);
}

TEST(PageLineFittingTest, MembersOfASingleColumnFrameShareTheFrameBox) {
  Page page;
  FatObject frame;
  frame.group_value = 1;
  frame.rect = {100, 300, 300, 400};
  // The member's own rectangle is valid, yet it is fitted in the frame's, because the members flow
  // together in one box.
  frame.members.push_back(text_object(1, {120, 320, 220, 340}));
  page.fat_objects.push_back(std::move(frame));
  LineFittingServices services;
  services.type = ConvertType::kHtml;
  RecordingFitting fitting(page, services, "", "");
  fitting.run();
  // Stops the test here if the walk found nothing, since the lines below read the first visit.
  ASSERT_EQ(fitting.visits.size(), 1u);
  EXPECT_EQ(fitting.visits[0].rect, (Rect{100, 300, 300, 400}));
  EXPECT_TRUE(fitting.visits[0].context.in_text_frame);
  EXPECT_FALSE(fitting.visits[0].context.in_own_frame_box);
}

TEST(PageLineFittingTest, ATableWithFewerCellRecordsThanTextGroupsIsFitted) {
  Page page;
  PageObject object(ObjectType::kStandardTable, {50, 100, 250, 200}, 1.0f, 1);
  auto table = std::make_unique<TableObject>();
  table->rect = {50, 100, 250, 200};
  table->width_of_cols = {100, 100};
  table->table_cells.push_back({{1, 1, 1, 1}, Rect{50, 100, 150, 200}});
  // Three text groups stand against one cell record, so a group's index may not be used to read a
  // record without a bounds check. Each group gets one default entry so that there is something to
  // go through.
  table->cell_texts.resize(3);
  for (auto& group : table->cell_texts) group.emplace_back();
  object.payload = std::move(table);
  LineFittingServices services;
  PageLineFitting fitting(page, services, "", "");
  fitting.fit_page_object(object, object.rect, {});
  // Read back through the object, as the local pointer gave up the table when it became the
  // payload.
  EXPECT_EQ(object.get_table()->cell_texts.size(), 3u);
}

}  // namespace
}  // namespace morvent::common
