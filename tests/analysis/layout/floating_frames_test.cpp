#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/layout/floating_frames.h"
#include "analysis/layout/path_frame.h"
#include "analysis/layout/pdf_layout.h"
#include "analysis/layout/rect_expect.h"
#include "pdf/paths/path_builders.h"

namespace morvent::core {
namespace {

using morvent::test::close_path;
using morvent::test::line_to;
using morvent::test::move_to;
using morvent::test::rule;
using morvent::test::stroked;
using morvent::testing::expect_rect;
using nimbel::common::ImageObject;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using nimbel::common::TextLine;

// A paragraph of one 10 pt line.
PageObject paragraph(Rect rect) {
  PageObject object(ObjectType::kParagraph, rect, 1.0f, 0);
  auto text = std::make_unique<nimbel::common::TextObject>();
  text->lines.emplace_back();
  text->lines[0].rect = rect;
  text->lines[0].spans.emplace_back();
  text->lines[0].spans[0].style.font_size = 10.0f;
  object.payload = std::move(text);
  return object;
}

Page letter_page() {
  Page page;
  page.page_width = 612;
  page.page_height = 792;
  return page;
}

PathGroup group_of(std::vector<PathObject> paths) {
  PathGroup group;
  group.paths = std::move(paths);
  for (const PathObject& path : group.paths) group.bbox.union_rect(path.bbox, false);
  return group;
}

PathObject stroked_rectangle(Rect r) {
  PathObject path = stroked(morvent::test::rectangle_commands(r.left, r.top, r.right, r.bottom));
  path.shape_type = ShapeType::kRectangle;
  return path;
}

TEST(FloatingFramesTest, WholePageWrapsEverything) {
  for (const bool flow : {false, true}) {
    Page page = letter_page();
    page.objects.push_back(paragraph({72, 72, 300, 90}));
    page.objects.push_back(paragraph({72, 100, 500, 118}));
    std::vector<TextLine> lines(1);
    lines[0].rect = {72, 700, 200, 712};
    PDFLayout::process_fat_object(&page, &page.objects, lines, true, 0.6f, nullptr, flow);
    EXPECT_TRUE(page.objects.empty());
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(page.fat_objects.size(), 1u);
    EXPECT_EQ(page.fat_objects[0].group_value, flow ? 0 : 1);
    EXPECT_EQ(page.fat_objects[0].members.size(), 3u);
    expect_rect(page.fat_objects[0].rect, {72, 72, 500, 712}, "union of members");
    EXPECT_TRUE(page.fat_objects[0].second_rect.is_zero());
  }
  Page empty = letter_page();
  std::vector<TextLine> none;
  PDFLayout::process_fat_object(&empty, &empty.objects, none, true, 0.6f, nullptr, false);
  ASSERT_EQ(empty.fat_objects.size(), 1u);
  EXPECT_TRUE(empty.fat_objects[0].members.empty());
  EXPECT_TRUE(empty.fat_objects[0].rect.is_zero());
}

TEST(FloatingFramesTest, DrawnBoxAroundParagraphsBecomesOneFrame) {
  // The box (100, 100)-(400, 300); the region collecting members is the box grown by 1 and
  // objects may reach 2.5 beyond it: a paragraph out by 2 pt is taken, by 3 pt it is not.
  struct Case {
    const char* name;
    Rect last;
    std::size_t members;
  };
  const Case cases[] = {
      {"three paragraphs inside", {110, 210, 390, 250}, 3},
      {"third out of the region by 2 pt", {110, 210, 403, 250}, 3},
      {"third out of the region by 3 pt", {110, 210, 404, 250}, 2},
  };
  for (const Case& c : cases) {
    Page page = letter_page();
    page.path_groups.push_back(group_of({stroked_rectangle({100, 100, 400, 300})}));
    page.objects.push_back(paragraph({110, 110, 390, 150}));
    page.objects.push_back(paragraph({110, 160, 390, 200}));
    page.objects.push_back(paragraph(c.last));
    std::vector<TextLine> lines;
    PDFLayout::process_fat_object(&page, &page.objects, lines, false, 0.6f, nullptr, false);
    ASSERT_EQ(page.fat_objects.size(), 1u) << c.name;
    const auto& fat = page.fat_objects[0];
    EXPECT_EQ(fat.group_value, 1) << c.name;
    EXPECT_EQ(fat.members.size(), c.members) << c.name;
    EXPECT_EQ(page.objects.size(), 3 - c.members) << c.name;
    expect_rect(fat.second_rect, {100, 100, 400, 300}, c.name);
    if (c.members == 3 && c.last.right <= 400) expect_rect(fat.rect, {100, 100, 400, 300}, c.name);
  }
}

TEST(FloatingFramesTest, PicturesFrameWhatLiesOnThem) {
  // Letter page area 484704: 60 % is 290822.4.
  struct Case {
    const char* name;
    Rect picture;
    bool object_inside;
    std::size_t frames;
  };
  const Case cases[] = {
      {"picture of 55 % with a paragraph", {0, 0, 612, 435}, true, 1},
      {"picture of 62 % with a paragraph", {0, 0, 612, 491}, true, 0},
      {"picture with nothing on it", {0, 0, 300, 300}, false, 0},
  };
  for (const Case& c : cases) {
    Page page = letter_page();
    ImageObject picture;
    picture.rect = c.picture;
    picture.placement_mode = 1;
    page.images.push_back(picture);
    page.objects.push_back(paragraph(c.object_inside ? Rect{20, 20, 200, 40} : Rect{400, 600, 500, 620}));
    std::vector<TextLine> lines;
    PDFLayout::process_fat_object(&page, &page.objects, lines, false, 0.6f, nullptr, false);
    ASSERT_EQ(page.fat_objects.size(), c.frames) << c.name;
    EXPECT_EQ(page.images.size(), 1 - c.frames) << c.name;
    if (c.frames == 1) {
      const auto& fat = page.fat_objects[0];
      ASSERT_EQ(fat.members.size(), 2u);
      const ImageObject* figure = fat.members[1].get_image();
      ASSERT_NE(figure, nullptr);
      EXPECT_EQ(figure->placement_mode, 0);
      expect_rect(fat.rect, c.picture, c.name);
      EXPECT_TRUE(fat.second_rect.is_zero());
    }
  }
}

TEST(FloatingFramesTest, AxisAlignedFrames) {
  const std::vector<PathObject> outline{
      stroked({move_to(10, 10), line_to(90, 10), line_to(90, 50), line_to(10, 50), close_path()})};
  PathObject curved = outline[0];
  curved.commands[2] = {ShapeType::kCurveTo, {{90, 20}, {90, 40}, {90, 50}}};
  const std::vector<PathObject> rules{rule(10, 10, 90, 10), rule(10, 50, 90, 50), rule(10, 10, 10, 50),
                                      rule(90, 10, 90, 50)};
  struct Case {
    const char* name;
    std::vector<PathObject> paths;
    bool found;
  };
  const Case cases[] = {
      {"rectangle shape", {stroked_rectangle({10, 10, 90, 50})}, true},
      {"closed outline of line-tos", outline, true},
      {"outline with a curve", {curved}, false},
      {"two rules each way", rules, true},
      {"three rules", {rules[0], rules[1], rules[2]}, false},
      {"no paths", {}, false},
  };
  for (const Case& c : cases) {
    Rect frame;
    ASSERT_EQ(resolve_axis_aligned_path_frame_rect(group_of(c.paths), &frame), c.found) << c.name;
    if (c.found) expect_rect(frame, {10, 10, 90, 50}, c.name);
  }
}

TEST(FloatingFramesTest, FlowContainersInOrder) {
  Page page;
  page.sections.resize(2);
  page.sections[0].columns.resize(2);
  page.sections[1].columns.resize(1);
  page.fat_objects.resize(1);
  const std::vector<std::vector<PageObject>*> lists = flow_object_containers(page);
  const std::vector<std::vector<PageObject>*> expected{&page.objects, &page.sections[0].columns[0].objects,
                                                       &page.sections[0].columns[1].objects,
                                                       &page.sections[1].columns[0].objects,
                                                       &page.fat_objects[0].members};
  EXPECT_EQ(lists, expected);
}

}  // namespace
}  // namespace morvent::core
