/*
 * Checks how page content is gathered into floating frames and how those frames are fitted to
 * drawn boxes. The helpers build pages, paragraphs, pictures and path groups by hand; the tests
 * then call PDFLayout or the path frame functions and read the result from page.fat_objects.
 * Gathering moves content, so the tests look both at the members of a frame and at what is left on
 * the page. In a frame, rect is its own extent and second_rect the frame rectangle found for it,
 * zero when there is none.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/layout/floating_frames.h"
#include "analysis/layout/path_frame.h"
#include "analysis/layout/pdf_layout.h"
#include "analysis/layout/rect_expect.h"
#include "pdf/paths/path_builders.h"

namespace morvent::core::floating_frames {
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
  // The single line takes the whole rect of the paragraph, however tall, and its span carries a
  // font size but no characters: these tests depend on geometry, not on text.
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
  // The group's box is built up from its paths, so a group without paths keeps the default box;
  // the "no paths" case below relies on that being accepted.
  PathGroup group;
  group.paths = std::move(paths);
  for (const PathObject& path : group.paths) group.bbox.union_rect(path.bbox, false);
  return group;
}

PathObject stroked_rectangle(Rect r) {
  PathObject path = stroked(morvent::test::rectangle_commands(r.left, r.top, r.right, r.bottom));
  // The shape type is set on top of the outline commands, so this path is marked as a rectangle,
  // while the outlines built with stroked() alone have to be recognised from their commands.
  path.shape_type = ShapeType::kRectangle;
  return path;
}

TEST(FloatingFramesTest, WholePageWrapsEverything) {
  for (const bool flow : {false, true}) {
    Page page = letter_page();
    page.objects.push_back(paragraph({72, 72, 300, 90}));
    page.objects.push_back(paragraph({72, 100, 500, 118}));
    // A loose text line, not yet part of an object, has to be wrapped too: with the two paragraphs
    // it makes the three members expected below, and its bottom of 712 sets the bottom of the
    // union.
    std::vector<TextLine> lines(1);
    lines[0].rect = {72, 700, 200, 712};
    PDFLayout::process_fat_object(&page, &page.objects, lines, true, 0.6f, nullptr, flow);
    EXPECT_TRUE(page.objects.empty());
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(page.fat_objects.size(), 1u);
    // The last argument changes the group value of the frame and nothing else that is checked
    // here.
    EXPECT_EQ(page.fat_objects[0].group_value, flow ? 0 : 1);
    EXPECT_EQ(page.fat_objects[0].members.size(), 3u);
    expect_rect(page.fat_objects[0].rect, {72, 72, 500, 712}, "union of members");
    EXPECT_TRUE(page.fat_objects[0].second_rect.is_zero());
  }
  // A page with nothing on it still gets its one frame, with no members and a zero rect.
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
  // On the right the limit is 400 + 1 + 2.5 = 403.5, so a right edge at 403 is taken and one at
  // 404 is left on the page.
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
    // What the frame takes leaves the page: the members and the remaining objects add up to the
    // three paragraphs put in.
    EXPECT_EQ(page.objects.size(), 3 - c.members) << c.name;
    expect_rect(fat.second_rect, {100, 100, 400, 300}, c.name);
    // The frame's rect is compared only where no member sticks out of the box. The paragraph
    // reaching 403 is a member as well, but its case checks second_rect alone, which stays the
    // drawn box in all three.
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
  // 612 x 435 is 266220, below the limit, and 612 x 491 is 300492, above it, so the second picture
  // stays on the page as it was. The third is small enough, but its paragraph at (400, 600) lies
  // clear of it.
  const Case cases[] = {
      {"picture of 55 % with a paragraph", {0, 0, 612, 435}, true, 1},
      {"picture of 62 % with a paragraph", {0, 0, 612, 491}, true, 0},
      {"picture with nothing on it", {0, 0, 300, 300}, false, 0},
  };
  for (const Case& c : cases) {
    Page page = letter_page();
    ImageObject picture;
    picture.rect = c.picture;
    // Starts at a value other than 0, so that the reset to 0 checked below can be seen.
    picture.placement_mode = 1;
    page.images.push_back(picture);
    page.objects.push_back(paragraph(c.object_inside ? Rect{20, 20, 200, 40} : Rect{400, 600, 500, 620}));
    std::vector<TextLine> lines;
    PDFLayout::process_fat_object(&page, &page.objects, lines, false, 0.6f, nullptr, false);
    ASSERT_EQ(page.fat_objects.size(), c.frames) << c.name;
    EXPECT_EQ(page.images.size(), 1 - c.frames) << c.name;
    if (c.frames == 1) {
      const auto& fat = page.fat_objects[0];
      // The picture comes after the paragraph it carries, at index 1; the size is asserted first
      // because that index is read next.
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
  // Replaces the line to (90, 50) with a curve that ends at the same point and has its control
  // points on x = 90. The edge drawn is the same, so it is the curve command itself that rules the
  // outline out.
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
  // The order is the page's own objects, then the columns section by section, then the members of
  // the frames. Pointers are compared, so the lists must be the page's own vectors and not copies;
  // they are taken after the resizing, which could move them.
  const std::vector<std::vector<PageObject>*> lists = flow_object_containers(page);
  const std::vector<std::vector<PageObject>*> expected{&page.objects, &page.sections[0].columns[0].objects,
                                                       &page.sections[0].columns[1].objects,
                                                       &page.sections[1].columns[0].objects,
                                                       &page.fat_objects[0].members};
  EXPECT_EQ(lists, expected);
}

// A frame of one paragraph at (110, 110, 290, 190), optionally with a picture member.
nimbel::common::FatObject text_frame(Rect rect = {110, 110, 290, 190}) {
  nimbel::common::FatObject fat;
  fat.rect = rect;
  fat.members.push_back(paragraph(rect));
  return fat;
}

PageObject picture(Rect rect, bool of_path) {
  PageObject object(ObjectType::kFigure, rect, 1.0f, 0);
  // No payload is assigned here, unlike in paragraph(): a figure object must already hold an image
  // when it is constructed, since get_image() is dereferenced at once.
  object.get_image()->rect = rect;
  object.get_image()->is_path = of_path;
  return object;
}

// Each rule in a group of its own, so that only the line test can see the box they draw.
void add_rules(Page& page, const std::vector<PathObject>& rules) {
  for (const PathObject& r : rules) page.path_groups.push_back(group_of({r}));
}

// Left, right, top and bottom, in that order; the case with three rules takes the first three and
// so leaves the box open at the bottom.
const std::vector<PathObject> kFourRules = {rule(100, 100, 100, 200), rule(300, 100, 300, 200),
                                            rule(100, 100, 300, 100), rule(100, 200, 300, 200)};

TEST(FrameSnappingTest, TextFramesMoveOntoTheRuledBoxAroundThem) {
  const Rect box{100, 100, 300, 200};
  struct Case {
    const char* name;
    std::vector<PathObject> rules;              // one group each
    std::vector<PathObject> framing_group;      // one group
    std::vector<nimbel::common::FatObject> frames;
    std::vector<Rect> rects;                    // expected rect of each frame
    std::vector<Rect> frame_rects;              // expected frame rect of each frame
  };
  const Rect none{};
  nimbel::common::FatObject with_own_picture = text_frame();
  // The picture is a drawn path within 0.4 points of the frame's rect, so it stands for the box
  // itself. The frame then stays where it is and its own rect, not the ruled box, becomes its
  // second_rect.
  with_own_picture.members.push_back(picture({110.4f, 110, 290, 190.3f}, true));
  nimbel::common::FatObject with_photo = text_frame();
  with_photo.members.push_back(picture({120, 120, 200, 180}, false));
  // Where two boxes surround the text the smaller wins: the ruled one covers 200 x 100 = 20000,
  // the drawn one 220 x 120 = 26400. With two frames inside one box there is no single owner, so
  // both keep their rects and get no second_rect.
  const std::vector<Case> cases = {
      {"four separate rules", kFourRules, {}, {text_frame()}, {box}, {box}},
      {"three rules are not a box", {kFourRules[0], kFourRules[1], kFourRules[2]}, {}, {text_frame()},
       {{110, 110, 290, 190}}, {none}},
      {"a drawn rectangle", {}, {stroked_rectangle(box)}, {text_frame()}, {box}, {box}},
      {"the smaller of a drawn rectangle and a ruled box", kFourRules, {stroked_rectangle({90, 90, 310, 210})},
       {text_frame()}, {box}, {box}},
      {"a box two frames fit moves neither", kFourRules, {},
       {text_frame({110, 110, 290, 140}), text_frame({110, 150, 290, 190})},
       {{110, 110, 290, 140}, {110, 150, 290, 190}}, {none, none}},
      {"a frame holding the picture of its box keeps its rect", kFourRules, {}, {with_own_picture},
       {{110, 110, 290, 190}}, {{110, 110, 290, 190}}},
      {"a frame holding a photo is not text only", kFourRules, {}, {with_photo}, {{110, 110, 290, 190}}, {none}},
  };
  for (const Case& c : cases) {
    Page page = letter_page();
    add_rules(page, c.rules);
    if (!c.framing_group.empty()) page.path_groups.push_back(group_of(c.framing_group));
    for (const auto& frame : c.frames) {
      page.fat_objects.emplace_back();
      page.fat_objects.back().rect = frame.rect;
      for (const PageObject& member : frame.members) {
        // Members are rebuilt from their rects, and a non-null image tells a picture from a
        // paragraph. Anything else a case sets on a member would not reach the page.
        page.fat_objects.back().members.push_back(
            member.get_image() != nullptr ? picture(member.get_image()->rect, member.get_image()->is_path)
                                          : paragraph(member.rect));
      }
    }
    PDFLayout::adjust_fat_object_rects_with_path_frames(&page);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      expect_rect(page.fat_objects[i].rect, c.rects[i], c.name);
      expect_rect(page.fat_objects[i].second_rect, c.frame_rects[i], c.name);
    }
  }
  // A null page must be accepted; there is no result to check beyond the call returning.
  PDFLayout::adjust_fat_object_rects_with_path_frames(nullptr);
}

TEST(FrameSnappingTest, AFrameMayExceedThePathFrameByTheStrokeAllowance) {
  const Rect frame{100, 100, 300, 200};
  // Stroke 0.5 allows max(0.5, 1) + 1 = 2 points on every side.
  EXPECT_TRUE(fat_rect_matches_path_frame(text_frame({98, 98, 302, 202}), frame, 0.5f));
  EXPECT_FALSE(fat_rect_matches_path_frame(text_frame({97.9f, 98, 302, 202}), frame, 0.5f));
  EXPECT_FALSE(fat_rect_matches_path_frame(text_frame({98, 98, 302, 202.1f}), frame, 0.5f));
  // A stroke of 3 is above the minimum of 1, so the allowance is 3 + 1 = 4 and a left edge at 96
  // lies exactly on the limit, which still matches.
  EXPECT_TRUE(fat_rect_matches_path_frame(text_frame({96, 100, 300, 200}), frame, 3.0f));
  // The picture is marked as a path and lies well inside the frame, yet its presence alone
  // prevents the match.
  nimbel::common::FatObject with_image = text_frame();
  with_image.members.push_back(picture({120, 120, 200, 180}, true));
  EXPECT_FALSE(fat_rect_matches_path_frame(with_image, frame, 0.5f)) << "an image member never matches";
  EXPECT_FALSE(fat_rect_matches_path_frame(nimbel::common::FatObject{}, frame, 0.5f)) << "no members";
}

}  // namespace
}  // namespace morvent::core::floating_frames
