/*
 * Checks the rules that decide whether a fill or an image is the page's background, using pages
 * built in memory. The helpers give paths, text and images a position in one shared paint order,
 * and most expectations follow from comparing those positions. The tests go from the colour and
 * coverage of a single fill, through a run of white fills and a backdrop of any colour, to
 * background images.
 */
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/vel_algorithm.h"

namespace morvent::utils::page_backdrop_cases {
namespace {

using nimbel::common::Color;
using nimbel::common::ImageObject;
using nimbel::common::Page;
using nimbel::common::PathObject;
using nimbel::common::Rect;

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kGrey{230, 230, 230, 255};

// The paint order is an inclusive range, so one path can stand for several paint steps: first 1
// and last 3 cover 1, 2 and 3.
PathObject fill(Color color, Rect box, uint32_t first, uint32_t last) {
  PathObject path;
  path.has_fill = true;
  path.fill_color = color;
  path.bbox = box;
  path.source_paint_order_first = first;
  path.source_paint_order_last = last;
  path.has_source_paint_order = true;
  return path;
}

// The page holds a single character, whose source_order is the text position that the fills are
// compared with. A value of -1 stands for an unknown order.
Page page_with_text_at(int32_t paint_order) {
  Page page;
  page.page_width = 600;
  page.page_height = 800;
  nimbel::common::TextSpan span;
  nimbel::common::Char c;
  c.code_point = 'A';
  c.source_order = paint_order;
  span.chars.push_back(c);
  page.spans.push_back(span);
  return page;
}

// Minimum and maximum are the same, so the image occupies one paint step, and the valid flag marks
// that step as known.
ImageObject image_at(Rect rect, int32_t paint_order) {
  ImageObject image;
  image.rect = rect;
  image.min_source_order = paint_order;
  image.max_source_order = paint_order;
  image.source_order_valid = true;
  return image;
}

TEST(PageBackdropTest, PaperWhiteAndOpaqueFills) {
  // 252 is the lowest channel value accepted here and 251 is refused, even in one channel. Alpha
  // has no such slack: 254 already fails.
  EXPECT_TRUE(VELAlgorithm::is_paper_white_page_color({252, 255, 253, 255}));
  EXPECT_TRUE(VELAlgorithm::is_paper_white_page_color({252, 255, 255, 255}));
  EXPECT_FALSE(VELAlgorithm::is_paper_white_page_color({251, 255, 255, 255}));
  EXPECT_FALSE(VELAlgorithm::is_paper_white_page_color({255, 255, 255, 254}));

  const Page page = page_with_text_at(10);
  const PathObject white = fill(kWhite, {0, 0, 600, 800}, 0, 0);
  EXPECT_TRUE(VELAlgorithm::is_default_white_page_backdrop(white, page));
  // Each case breaks one property of a fill that has just passed. The lambdas capture nothing, so
  // they convert to plain function pointers.
  struct Case {
    const char* name;
    void (*spoil)(PathObject&);
  };
  const Case spoiled[] = {
      {"stroked", [](PathObject& p) { p.has_stroke = true; }},
      {"alpha 254", [](PathObject& p) { p.fill_color.a = 254; }},
      {"multiply blend", [](PathObject& p) { p.blend_mode = "Multiply"; }},
      {"soft mask", [](PathObject& p) { p.has_soft_mask = true; }},
      {"not filled", [](PathObject& p) { p.has_fill = false; }},
      {"invalid box", [](PathObject& p) { p.bbox = {0, 0, 0, 800}; }},
  };
  for (const Case& c : spoiled) {
    // A fresh copy for each case, so that one spoiled property does not carry over into the next.
    PathObject path = white;
    c.spoil(path);
    EXPECT_FALSE(VELAlgorithm::is_default_white_page_backdrop(path, page)) << c.name;
  }
  // 95 % of the page is enough, 94 % is not; a page without area has no backdrop.
  EXPECT_TRUE(VELAlgorithm::is_full_page_backdrop(fill(kGrey, {0, 0, 600, 760}, 0, 0), page));
  // The page is 800 high and the fill has full width, so the share is the height alone: 760 / 800
  // = 0.95 and 752 / 800 = 0.94.
  EXPECT_FALSE(VELAlgorithm::is_full_page_backdrop(fill(kGrey, {0, 0, 600, 752}, 0, 0), page));
  EXPECT_FALSE(VELAlgorithm::is_full_page_backdrop(white, Page{}));
}

// The run must start at paint order 0, and each further white fill must carry on where the last
// one ended. The result is the last order of the run, or nothing when there is no run or when text
// or an image falls inside it.
TEST(PageBackdropTest, LeadingWhiteRunEnd) {
  struct Case {
    const char* name;
    std::vector<PathObject> fills;
    int32_t text_paint;
    std::optional<int32_t> image_paint;
    std::optional<uint32_t> end;
  };
  const Rect page_box{0, 0, 600, 800};
  // The first case lists its fills out of order: 0 to 0 and 1 to 3 still join and end at 3. In the
  // gap case 1 to 4 are missing, so the run ends at 0. An image at 3 is inside a run of 0 to 3, as
  // the last order belongs to it, whereas one at 4 is not.
  const Case cases[] = {
      {"two white fills then text", {fill(kWhite, page_box, 1, 3), fill(kWhite, page_box, 0, 0)}, 4, {}, 3u},
      {"text inside the run", {fill(kWhite, page_box, 0, 0), fill(kWhite, page_box, 1, 3)}, 2, {}, std::nullopt},
      {"run not starting at 0", {fill(kWhite, page_box, 1, 3)}, 4, {}, std::nullopt},
      {"a gap ends the run", {fill(kWhite, page_box, 0, 0), fill(kWhite, page_box, 5, 6)}, 9, {}, 0u},
      {"grey does not count", {fill(kGrey, page_box, 0, 0)}, 4, {}, std::nullopt},
      {"image inside the run", {fill(kWhite, page_box, 0, 3)}, 9, 3, std::nullopt},
      {"unknown text order ignored", {fill(kWhite, page_box, 0, 3)}, -1, 4, 3u},
  };
  for (const Case& c : cases) {
    Page page = page_with_text_at(c.text_paint);
    if (c.image_paint) page.images.push_back(image_at({10, 10, 50, 50}, *c.image_paint));
    nimbel::common::PathComponents paths;
    paths.non_line_paths = c.fills;
    EXPECT_EQ(VELAlgorithm::leading_page_backdrop_paint_end(page, paths), c.end) << c.name;
  }
}

// Here any fill colour will do, but whatever is painted up to the end of the fill must lie within
// its box. The text is at 5, so a fill has to end before that.
TEST(PageBackdropTest, ColouredBackdropUnderEverything) {
  const Rect page_box{0, 0, 600, 800};
  struct Case {
    const char* name;
    std::vector<PathObject> fills;
    std::optional<Rect> logo;  // painted at 2
    std::optional<int32_t> end;
  };
  // The 790 high fills cover 98.75 % of the page, enough to qualify, but leave a strip that the
  // logo reaches into. With an end of 0 the logo at 2 comes later and is ignored; with an end of 3
  // it is underneath and spoils the backdrop.
  const Case cases[] = {
      {"grey fill under a logo inside it", {fill(kGrey, page_box, 0, 3)}, Rect{100, 100, 200, 200}, 3},
      // The logo is painted after the fill ends, so only earlier paint is checked.
      {"logo sticking out but painted later", {fill(kGrey, {0, 0, 600, 790}, 0, 0)}, Rect{0, 780, 100, 800}, 0},
      {"logo sticking out under the fill", {fill(kGrey, {0, 0, 600, 790}, 0, 3)}, Rect{0, 780, 100, 800},
       std::nullopt},
      {"the later of two fills", {fill(kGrey, page_box, 0, 1), fill(kWhite, page_box, 1, 4)}, std::nullopt, 4},
      {"fill after the text", {fill(kGrey, page_box, 6, 6)}, std::nullopt, std::nullopt},
      {"94 % of the page", {fill(kGrey, {0, 0, 600, 752}, 0, 0)}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    Page page = page_with_text_at(5);
    if (c.logo) page.images.push_back(image_at(*c.logo, 2));
    nimbel::common::PathComponents paths;
    // These fills go in as line segments, while the run test and the stray path below use
    // non_line_paths, so both lists have to be searched.
    paths.line_segments = c.fills;
    const std::optional<PageBackdrop> backdrop = VELAlgorithm::leading_page_backdrop(page, paths);
    // Must come before the comparison below, which dereferences c.end on the strength of backdrop
    // having a value.
    ASSERT_EQ(backdrop.has_value(), c.end.has_value()) << c.name;
    if (backdrop) {
      EXPECT_EQ(backdrop->paint_end, *c.end) << c.name;
    }
  }
  // A stray path painted before the fill ends and outside it breaks the backdrop.
  Page page = page_with_text_at(5);
  nimbel::common::PathComponents paths;
  paths.non_line_paths = {fill(kGrey, {0, 0, 600, 790}, 0, 3), fill(kWhite, {0, 792, 10, 798}, 1, 1)};
  EXPECT_FALSE(VELAlgorithm::leading_page_backdrop(page, paths).has_value());
  // Removes the stray path, which was painted at 1 and lies below the grey box's edge at 790. The
  // same grey fill then qualifies, which shows that the stray path alone had ruled it out.
  paths.non_line_paths.pop_back();
  const std::optional<PageBackdrop> grey = VELAlgorithm::leading_page_backdrop(page, paths);
  ASSERT_TRUE(grey.has_value());
  EXPECT_EQ(grey->color, kGrey);
}

TEST(PageBackdropTest, PageBackgroundImage) {
  Page page;
  page.page_width = 600;
  page.page_height = 800;
  struct Case {
    const char* name;
    Rect rect;
    bool marked;
    int32_t placement;
    bool expected;
  };
  // An image gets no 95 % allowance: 599 of 600 points is already too narrow. It must also be
  // marked as background and have placement 0.
  const Case cases[] = {
      {"whole page", {0, 0, 600, 800}, true, 0, true},
      {"one point smaller", {0, 0, 599, 800}, true, 0, false},
      {"not marked", {0, 0, 600, 800}, false, 0, false},
      {"inline placement", {0, 0, 600, 800}, true, 2, false},
  };
  for (const Case& c : cases) {
    ImageObject image = image_at(c.rect, 0);
    image.is_background = c.marked;
    image.placement_mode = c.placement;
    EXPECT_EQ(VELAlgorithm::is_page_background_image(image, page), c.expected) << c.name;
    nimbel::common::PageObject object(nimbel::common::ObjectType::kFigure, c.rect, 1.0f, 0);
    // The object owns its own copy of the image, and the overload taking a page object must reach
    // the same answer through that payload.
    object.payload = std::make_unique<ImageObject>(image);
    EXPECT_EQ(VELAlgorithm::is_page_background_image(object, page), c.expected) << c.name;
  }
  // The box covers the whole page, but the payload is text, so the size alone must not make it a
  // background image.
  nimbel::common::PageObject text(nimbel::common::ObjectType::kParagraph, {0, 0, 600, 800}, 1.0f, 0);
  text.payload = std::make_unique<nimbel::common::TextObject>();
  EXPECT_FALSE(VELAlgorithm::is_page_background_image(text, page));
}

}  // namespace
}  // namespace morvent::utils::page_backdrop_cases
