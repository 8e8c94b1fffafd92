/*
 * Tests single steps of the page layout on hand-made objects: joining dots to page numbers, moving
 * page numbers to margins, lifting images and captions into frames, and laying out the members of
 * frames. Most tests call one pass directly and look at what it moved between the object list, the
 * column and the page's frames. The caption pass depends on image rectangles that the image pass
 * collects, so those two run in that order. The last test goes through the full layout to show
 * which format uses the image pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/page_layout_builders.h"
#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core {
namespace {

using nimbel::common::Column;
using nimbel::common::ConvertType;
using nimbel::common::FatObject;
using nimbel::common::ImageWrapType;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using testing::image_at;
using testing::text_at;

// Joins the spans of the first line, so it does not matter whether a dot was added to the number's
// span or as a span of its own.
std::u32string first_line_text(const PageObject& object) {
  std::u32string text;
  for (const auto& span : object.get_text()->lines[0].spans) {
    for (const auto& c : span.chars) text.push_back(static_cast<char32_t>(c.code_point));
  }
  return text;
}

TEST(PageLayoutPassesTest, MiddleDotsBesidePageNumbersJoinThem) {
  struct Case {
    std::string name;
    std::vector<std::pair<float, float>> dots;  // left and width; the number spans 100..110
    std::u32string expected;
  };
  // Each refused dot breaks one limit only. A dot at 79.5 with width 4.5 ends at 84, still 16 from
  // the number, but is too wide; with width 4 it ends at 83.5, which is 16.5 away. On the right,
  // 126 is 16 beyond the number's end at 110.
  const std::vector<Case> cases = {
      {"left, 4 wide, 16 away", {{80, 4}}, U"\u00B712"},
      {"4.5 wide", {{79.5f, 4.5f}}, U"12"},
      {"16.5 away", {{79.5f, 4}}, U"12"},
      {"both sides", {{80, 4}, {126, 4}}, U"\u00B712\u00B7"},
  };
  for (const Case& c : cases) {
    std::vector<PageObject> objects;
    objects.push_back(text_at(U"12", 100, 700, 10, 5, ObjectType::kPageNumber));
    for (const auto& [left, width] : c.dots) objects.push_back(text_at(U"\u00B7", left, 703, 4, width));
    PageLayoutPasses::join_page_number_dots(objects);
    EXPECT_EQ(first_line_text(objects[0]), c.expected) << c.name;
    // The expected text has two digits, so its length minus 2 is the number of joined dots, and
    // these leave the list. Dots on both sides give 1 + 2 - 2 = 1 object, a refused dot gives 1 +
    // 1 - 0 = 2.
    EXPECT_EQ(objects.size(), 1 + c.dots.size() - (c.expected.size() - 2)) << c.name;
  }
}

TEST(PageLayoutPassesTest, DocxPageNumbersMoveToTheMarginOfTheirHalf) {
  Page page = testing::blank_page(600, 800);
  // On a page 800 high this centre is exactly the middle, and the expected footer shows that the
  // middle belongs to the lower half.
  page.objects.push_back(text_at(U"3", 300, 395, 10, 5, ObjectType::kPageNumber));  // centre y = 400
  page.objects.push_back(text_at(U"7", 300, 20, 10, 5, ObjectType::kPageNumber));
  page.objects.push_back(text_at(U"7", 300, 20, 10, 5, ObjectType::kPageNumber));  // the same again
  PageObject ocr_companion = text_at(U"Report", 60, 397, 6, 5);
  // This text shares the row of the number in the middle of the page. Being OCR, it follows the
  // number into the footer, while native text on the same row stays in the body.
  ocr_companion.get_text()->lines[0].spans[0].is_ocr = true;
  page.objects.push_back(std::move(ocr_companion));
  page.objects.push_back(text_at(U"Native", 400, 397, 6, 5));
  // Native running text on a page number's row moves only within the outer quarter (top <= 200).
  page.objects.push_back(text_at(U"Running", 60, 20, 7, 5));
  PageObject two_lines = text_at(U"Two", 400, 21, 7, 5);
  // A second line is all that sets this text apart from the running text beside it, and it is
  // enough to keep it in the body.
  two_lines.get_text()->lines.push_back(two_lines.get_text()->lines[0]);
  page.objects.push_back(std::move(two_lines));
  PageLayoutPasses::move_docx_page_numbers_to_margins(page);
  ASSERT_EQ(page.footer_objects.size(), 2u);
  EXPECT_EQ(first_line_text(page.footer_objects[0]), U"3");
  EXPECT_EQ(first_line_text(page.footer_objects[1]), U"Report");
  // The repeated number is dropped: the header holds one 7 and the running text, and no second 7
  // is left in the body.
  ASSERT_EQ(page.header_objects.size(), 2u);
  EXPECT_EQ(first_line_text(page.header_objects[1]), U"Running");
  ASSERT_EQ(page.objects.size(), 2u);
  EXPECT_EQ(first_line_text(page.objects[0]), U"Native");
  EXPECT_EQ(first_line_text(page.objects[1]), U"Two");
}

TEST(PageLayoutPassesTest, DocxCaptionsBelowInlineImagesFloatInFrames) {
  struct Case {
    std::string name;
    float caption_top;
    float caption_left;  // 50 wide; the image spans 100..150
    bool framed;
  };
  // The image ends at y = 200, so the captions start 10 or 33 below it. A caption at 120 covers
  // 120..170 and shares 30 of its 50 points with the image; at 130 it shares only 20. Each refused
  // case changes one value of the accepted one.
  const std::vector<Case> cases = {{"10 below, 60 % over", 210, 120, true},
                                   {"33 below", 233, 120, false},
                                   {"40 % over", 210, 130, false}};
  for (const Case& c : cases) {
    Page page;
    Column column{{50, 50, 550, 750}, {}};
    column.objects.push_back(image_at({100, 100, 150, 200}, ImageWrapType::kTopAndBottom));
    column.objects.push_back(testing::text_object({testing::text_line(U"abcde", c.caption_left, c.caption_top, 10, 10),
                                                   testing::text_line(U"abcde", c.caption_left, c.caption_top + 12, 10, 10)}));
    std::vector<Rect> image_rects;
    // The image pass has to run first: it fills the list of rectangles by which the caption pass
    // finds text below an image. With an empty list no caption could be matched.
    PageLayoutPasses::lift_docx_inline_images(page, column, image_rects);
    PageLayoutPasses::lift_docx_image_captions(page, column, image_rects);
    ASSERT_EQ(image_rects.size(), 1u) << c.name;
    // An image that was in the flow must change its wrap type on the way into a frame, as the
    // frame no longer takes up space in the column.
    EXPECT_EQ(page.fat_objects[0].members[0].get_image()->wrap_type, ImageWrapType::kInFrontOfText) << c.name;
    EXPECT_EQ(page.fat_objects.size(), c.framed ? 2u : 1u) << c.name;
    EXPECT_EQ(column.objects.size(), c.framed ? 0u : 1u) << c.name;
  }
}

TEST(PageLayoutPassesTest, CaptionsOfOneColumnJoinTheFirst) {
  Page page;
  Column column{{50, 50, 550, 750}, {}};
  column.objects.push_back(text_at(U"first", 100, 210, 10, 5));
  column.objects.push_back(text_at(U"second", 100, 225, 10, 5));
  column.objects.push_back(text_at(U"third", 100, 240, 10, 5));
  // The rectangle is given directly, so no image object is needed. The texts start 0, 15 and 30
  // below its bottom at 210, and all of them count as captions.
  PageLayoutPasses::lift_docx_image_captions(page, column, {{100, 100, 130, 210}});
  ASSERT_EQ(page.fat_objects.size(), 1u);
  const PageObject& caption = page.fat_objects[0].members[0];
  ASSERT_EQ(caption.get_text()->lines.size(), 3u);
  // The others' lines come last to second, appended behind the first caption's.
  EXPECT_EQ(caption.get_text()->lines[1].rect.top, 240);
  EXPECT_EQ(caption.get_text()->lines[2].rect.top, 225);
  EXPECT_EQ(caption.rect.bottom, 220);  // the frame keeps the first caption's own rectangle
  EXPECT_EQ(page.fat_objects[0].rect.bottom, 220);
  // The inner text box grows to the lowest line, 240 + 10 = 250, although the object and its frame
  // still end at 220.
  EXPECT_EQ(caption.get_text()->rect.bottom, 250);
  EXPECT_TRUE(column.objects.empty());
}

TEST(PageLayoutPassesTest, FrameMembersSideBySideAreLaidOutApart) {
  Page page = testing::blank_page(600, 800);
  FatObject side_by_side{1, {100, 100, 400, 120}, {}, {}};
  side_by_side.members.push_back(text_at(U"left", 100, 100, 10, 5));
  side_by_side.members.push_back(text_at(U"right", 300, 100, 10, 5));
  FatObject stacked{1, {100, 100, 400, 140}, {}, {}};
  stacked.members.push_back(text_at(U"upper", 100, 100, 10, 5));
  stacked.members.push_back(text_at(U"lower", 100, 130, 10, 5));
  page.fat_objects.push_back(std::move(side_by_side));
  page.fat_objects.push_back(std::move(stacked));
  PageLayoutPasses::lay_out_frames(ConvertType::kHtml, page, nullptr);
  // Both frames start with group value 1. Members that share the same height range cannot flow one
  // below the other, so this frame is switched to 0, while the stacked one keeps its value.
  EXPECT_EQ(page.fat_objects[0].group_value, 0);
  EXPECT_EQ(page.fat_objects[1].group_value, 1);
  // In a flowing frame the gap above the lower member counts from the upper one's bottom.
  EXPECT_EQ(page.fat_objects[1].members[1].get_text()->space_before, 20);
}

TEST(PageLayoutPassesTest, OnlyDocxLiftsFlowingImagesOutOfColumns) {
  for (ConvertType type : {ConvertType::kDocx, ConvertType::kHtml}) {
    Page page = testing::blank_page(612, 792);
    page.objects.push_back(image_at({100, 100, 300, 300}, ImageWrapType::kTopAndBottom));
    PageLayout::process_page_layout(type, page, false, nullptr, nullptr);
    const bool docx = type == ConvertType::kDocx;
    // The section and its column must exist even when the only object has been lifted out, as it
    // is for DOCX.
    EXPECT_EQ(page.sections[0].columns[0].objects.size(), docx ? 0u : 1u);
    EXPECT_EQ(page.fat_objects.size(), docx ? 1u : 0u);
  }
}

}  // namespace
}  // namespace morvent::core
