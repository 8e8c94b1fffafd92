/*
 * Checks the rasteriser pixel by pixel on shapes whose coverage can be worked out by hand. Paths
 * are drawn either to a BGRA matrix or to an image object, and single pixels are then compared
 * with the expected colour or alpha. A canvas spans its rect plus one point in each direction,
 * times the scale, which is where the sizes in these tests come from. Later tests cover the
 * limits: long outlines, the byte budget, the caller's scale and rasters spilled out of memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <opencv2/core.hpp>
#include <string>

#include "path_builders.h"
#include "pdf/paths/path_render.h"
#include "utils/vel_cv_utils.h"

namespace morvent::test {
namespace {

using base::PDFPathRender;
using nimbel::common::ImageObject;
using nimbel::common::PathGroup;

// Runs right along the top edge first, then down, which fixes the turning direction the fill-rule
// test relies on. Tests that pass no colour expect alpha 255, so the default colour has to be
// opaque.
PathObject filled_rect(float left, float top, float right, float bottom, Color colour = {}) {
  PathObject path;
  path.commands = {move_to(left, top), line_to(right, top), line_to(right, bottom),
                   line_to(left, bottom), close_path()};
  path.bbox = {left, top, right, bottom};
  path.has_fill = true;
  path.fill_color = colour;
  return path;
}

// Pixel (x, y) of a BGRA raster as "b,g,r,a".
std::string bgra(const cv::Mat& raster, int x, int y) {
  // OpenCV takes the row before the column. The channels are bytes that promote to int, so they
  // print as numbers.
  const cv::Vec4b p = raster.at<cv::Vec4b>(y, x);
  return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
         std::to_string(p[3]);
}

int alpha(const cv::Mat& raster, int x, int y) { return raster.at<cv::Vec4b>(y, x)[3]; }

// A 40 x 40 pixel canvas: rect 0..39 plus one point, one pixel per point.
cv::Mat draw_on_40(const std::vector<PathObject>& paths) {
  // The final true moves the rect's top-left corner to pixel (0, 0); with an origin of 0 that
  // shifts nothing, so page and pixel coordinates agree.
  return PDFPathRender::render_path_objects_to_mat(paths, {0, 0, 39, 39}, 1.0f, true);
}

TEST(PathRenderRasterTest, GroupOf100By50PointsIs404By204WithOnePointPadding) {
  // Scale max(1, 0.1, 4) = 4; (100 + 1) x 4 by (50 + 1) x 4 = 404 x 204, far below the budget.
  const PathGroup group{7, {10, 20, 110, 70}, {filled_rect(10, 20, 110, 70, {0, 0, 255, 255})}};
  const ImageObject image = PDFPathRender::render_path_group_to_image_object(group);
  ASSERT_EQ(image.width, 404);
  ASSERT_EQ(image.height, 204);
  ASSERT_EQ(image.channels, 4);
  ASSERT_EQ(image.pixels.size(), 404u * 204u * 4u);
  EXPECT_TRUE(image.is_path);
  EXPECT_EQ(image.tag, 7);
  EXPECT_EQ(image.rect.left, 10);
  EXPECT_EQ(image.rect.bottom, 70);

  // The matrix borrows the image's pixels without copying, so the image must outlive it. The cast
  // only satisfies the constructor, as nothing is written; the size check above makes the view
  // valid.
  const cv::Mat raster(204, 404, CV_8UC4, const_cast<std::uint8_t*>(image.pixels.data()));
  // The fill spans (x - 10) x 4 in [0, 400) and (y - 20) x 4 in [0, 200).
  EXPECT_EQ(bgra(raster, 0, 0), "255,0,0,255");
  EXPECT_EQ(bgra(raster, 399, 199), "255,0,0,255");
  // Columns 400 to 403 and rows 200 to 203 are the one-point padding and stay transparent.
  EXPECT_EQ(alpha(raster, 400, 100), 0);
  EXPECT_EQ(alpha(raster, 200, 200), 0);
}

TEST(PathRenderRasterTest, NothingDrawnGivesEmptyResults) {
  PathObject invisible = filled_rect(0, 0, 10, 10);
  invisible.has_fill = false;
  PathObject transparent = filled_rect(0, 0, 10, 10, {255, 0, 0, 0});
  // Three cases have nothing visible to paint and two have no usable canvas: a right edge of -5
  // gives a width of -5 + 1 = -4 points, and a NaN edge gives no size at all.
  const struct Case {
    const char* name;
    std::vector<PathObject> paths;
    nimbel::common::Rect rect;
  } cases[] = {
      {"no paths", {}, {0, 0, 10, 10}},
      {"unfilled and unstroked", {invisible}, {0, 0, 10, 10}},
      {"zero alpha fill", {transparent}, {0, 0, 10, 10}},
      {"canvas below one pixel", {filled_rect(0, 0, 10, 10)}, {0, 0, -5, 10}},
      {"NaN rect", {filled_rect(0, 0, 10, 10)}, {0, 0, NAN, 10}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(PDFPathRender::render_path_objects_to_mat(c.paths, c.rect, 4, true).empty())
        << c.name;
    const ImageObject image =
        PDFPathRender::render_path_group_to_image_object(PathGroup{1, c.rect, c.paths});
    // The image comes back blank as a whole: neither the group's rect nor the path flag is filled
    // in when there are no pixels.
    EXPECT_FALSE(image.has_data()) << c.name;
    EXPECT_FALSE(image.is_path) << c.name;
    EXPECT_TRUE(image.rect.is_zero()) << c.name;
  }
}

TEST(PathRenderRasterTest, FillRulesDifferOnSelfOverlappingPath) {
  // Outer square 0..40 and inner square 10..30 in one path.
  const auto nested = [](bool even_odd, bool inner_reversed) {
    PathObject path = filled_rect(0, 0, 40, 40);
    const PathObject inner = filled_rect(10, 10, 30, 30);
    if (inner_reversed) {
      // Goes down first where the outer square goes right first, so the turns cancel at the
      // centre: 1 - 1 = 0 instead of 1 + 1 = 2.
      path.commands.insert(path.commands.end(), {move_to(10, 10), line_to(10, 30), line_to(30, 30),
                                                 line_to(30, 10), close_path()});
    } else {
      path.commands.insert(path.commands.end(), inner.commands.begin(), inner.commands.end());
    }
    path.even_odd_fill = even_odd;
    return path;
  };
  // Nonzero sums signed turns and so depends on the inner direction. Even-odd only counts the
  // outlines around a pixel, two at the centre, and leaves a hole both times.
  const struct Case {
    const char* name;
    bool even_odd;
    bool inner_reversed;
    int centre_alpha;  // pixel (20, 20): winding 2 (same turn) or 0 (reversed)
  } cases[] = {
      {"nonzero, same turn fills the overlap", false, false, 255},
      {"nonzero, reversed turn leaves a hole", false, true, 0},
      {"even-odd leaves a hole", true, false, 0},
      {"even-odd, reversed turn leaves a hole", true, true, 0},
  };
  for (const Case& c : cases) {
    const cv::Mat raster = draw_on_40({nested(c.even_odd, c.inner_reversed)});
    ASSERT_FALSE(raster.empty()) << c.name;
    EXPECT_EQ(alpha(raster, 20, 20), c.centre_alpha) << c.name;
    EXPECT_EQ(alpha(raster, 5, 5), 255) << c.name;  // outer ring: winding 1
    EXPECT_EQ(alpha(raster, 10, 20), c.centre_alpha)
        << c.name;                                   // first pixel inside the inner edge
    EXPECT_EQ(alpha(raster, 9, 20), 255) << c.name;  // last pixel of the ring
  }
}

TEST(PathRenderRasterTest, EdgeThroughPixelMiddleGivesHalfCoverage) {
  const cv::Mat raster = draw_on_40({filled_rect(10.5f, 0, 20, 40)});
  ASSERT_FALSE(raster.empty());
  EXPECT_EQ(alpha(raster, 9, 5), 0);
  // Half of 255 is 127.5, so the tolerance of 1 accepts rounding in either direction.
  EXPECT_NEAR(alpha(raster, 10, 5), 128, 1);  // half the pixel [10, 11) is inside
  EXPECT_EQ(alpha(raster, 11, 5), 255);
}

TEST(PathRenderRasterTest, StrokeCoversItsWidthAndCaps) {
  // Rule (5, 20) - (35, 20), 4 wide: y in [18, 22); caps reach 2 beyond the ends or not at all.
  const struct Case {
    const char* name;
    int cap;
    int first_covered_x;  // fully covered on the axis row
    // For the round cap this skips pixel 3: the cap reaches x = 3 only on the axis, so that pixel
    // is partly covered and neither full nor empty.
    int first_empty_x_before;
  } cases[] = {
      {"butt", 0, 5, 4},
      {"round", 1, 4, 2},  // pixel [4, 5) x [20, 21) lies within 2 of (5, 20)
      {"square", 2, 3, 2},
  };
  for (const Case& c : cases) {
    PathObject rule = stroked({move_to(5, 20), line_to(35, 20)}, 4.0f);
    rule.line_cap = c.cap;
    const cv::Mat raster = draw_on_40({rule});
    ASSERT_FALSE(raster.empty()) << c.name;
    EXPECT_EQ(alpha(raster, 20, 18), 255) << c.name;
    EXPECT_EQ(alpha(raster, 20, 21), 255) << c.name;
    EXPECT_EQ(alpha(raster, 20, 17), 0) << c.name;
    EXPECT_EQ(alpha(raster, 20, 22), 0) << c.name;
    EXPECT_EQ(alpha(raster, c.first_covered_x, 20), 255) << c.name;
    EXPECT_EQ(alpha(raster, c.first_empty_x_before, 20), 0) << c.name;
    // The rule is symmetric about x = 20, so pixel x, covering [x, x + 1), mirrors to pixel 39 -
    // x. For the butt cap, 5 becomes 34, the last pixel before the end at 35.
    EXPECT_EQ(alpha(raster, 39 - c.first_covered_x, 20), 255) << c.name;  // mirrored end
    EXPECT_EQ(alpha(raster, 39 - c.first_empty_x_before, 20), 0) << c.name;
  }
}

TEST(PathRenderRasterTest, DashGapsStayEmpty) {
  const struct Case {
    const char* name;
    float phase;
    float scale;
    std::vector<int> covered_x;  // on the rule's row, in pixels
    std::vector<int> empty_x;
  } cases[] = {
      // Dashes [0, 5), [10, 15), [20, 25), [30, 35) points.
      {"no phase", 0, 1, {2, 12, 22, 32}, {7, 17, 27, 37}},
      // Shifted left by 5: dashes [5, 10), [15, 20), ...
      {"phase of one dash", 5, 1, {7, 17, 27}, {2, 12, 22}},
      // Pattern scaled with the drawing: dashes of 10 pixels.
      {"scale 2", 0, 2, {5, 25, 45}, {15, 35, 55}},
  };
  for (const Case& c : cases) {
    PathObject rule = stroked({move_to(0, 10), line_to(40, 10)}, 2.0f);
    rule.dash_array = {5, 5};
    rule.dash_phase = c.phase;
    const cv::Mat raster =
        PDFPathRender::render_path_objects_to_mat({rule}, {0, 0, 39, 19}, c.scale, true);
    ASSERT_FALSE(raster.empty()) << c.name;
    // The rule is 2 points wide around y = 10, so this row lies inside it at both scales: row 10
    // in [9, 11) at scale 1, row 20 in [18, 22) at scale 2.
    const int row = static_cast<int>(10 * c.scale);
    for (int x : c.covered_x) EXPECT_EQ(alpha(raster, x, row), 255) << c.name << " x=" << x;
    for (int x : c.empty_x) EXPECT_EQ(alpha(raster, x, row), 0) << c.name << " x=" << x;
  }
}

TEST(PathRenderRasterTest, ZeroLengthDashesWithRoundCapsDrawDots) {
  // Dashes of length 0 every 10 points at x = 0, 10, 20, 30, 40; round caps of radius 2.
  PathObject rule = stroked({move_to(0, 10), line_to(40, 10)}, 4.0f);
  rule.line_cap = 1;
  // A dash without length has no body, so whatever appears comes from its caps. Each dot reaches 2
  // points to either side of its centre, which leaves x = 5 and x = 15 in the middle of empty
  // gaps.
  rule.dash_array = {0, 10};
  const cv::Mat raster = PDFPathRender::render_path_objects_to_mat({rule}, {0, 0, 39, 19}, 1, true);
  ASSERT_FALSE(raster.empty());
  EXPECT_EQ(alpha(raster, 10, 10), 255);
  EXPECT_EQ(alpha(raster, 20, 9), 255);
  EXPECT_EQ(alpha(raster, 5, 10), 0);
  EXPECT_EQ(alpha(raster, 15, 10), 0);
}

TEST(PathRenderRasterTest, PaintLandsInBgraOrderWithStraightAlpha) {
  PathObject translucent_stroke = stroked({move_to(0, 20), line_to(40, 20)}, 4.0f);
  translucent_stroke.stroke_color = {0, 0, 255, 128};
  // Straight alpha means the colour is not scaled by its opacity: red at alpha 128 keeps 255 in
  // the red channel, where premultiplied pixels would hold 128. Colours are given as r, g, b, a
  // and read back as b, g, r, a.
  const struct Case {
    const char* name;
    std::vector<PathObject> paths;
    const char* centre;  // pixel (20, 20)
  } cases[] = {
      {"opaque orange fill", {filled_rect(0, 0, 40, 40, {255, 128, 0, 255})}, "0,128,255,255"},
      {"half-transparent red fill", {filled_rect(0, 0, 40, 40, {255, 0, 0, 128})}, "0,0,255,128"},
      {"half-transparent blue stroke", {translucent_stroke}, "255,0,0,128"},
      // Blue at 128/255 over opaque red: b = 255 x 128/255 = 128, r = 255 x 127/255 = 127.
      {"translucent over opaque",
       {filled_rect(0, 0, 40, 40, {255, 0, 0, 255}), filled_rect(0, 0, 40, 40, {0, 0, 255, 128})},
       "128,0,127,255"},
  };
  for (const Case& c : cases) {
    const cv::Mat raster = draw_on_40(c.paths);
    ASSERT_FALSE(raster.empty()) << c.name;
    EXPECT_EQ(raster.type(), CV_8UC4) << c.name;
    EXPECT_EQ(bgra(raster, 20, 20), c.centre) << c.name;
  }
}

TEST(PathRenderRasterTest, PathsBeyondOneOutlineStillDraw) {
  // Renderer outlines hold at most 32767 points: a 40000-gon fill is thinned, and a stroke of
  // 20000 segments (about 30 outline points each) is drawn in pieces.
  PathObject polygon;
  polygon.has_fill = true;
  // The points lie on a circle of radius 15 around (20, 20), so x runs from 5 to 35 and the
  // samples at 6 and 33 sit just inside. The outline has no closing command; filling closes it.
  for (int i = 0; i < 40000; ++i) {
    const double angle = 2 * M_PI * i / 40000;
    const Point p{static_cast<float>(20 + 15 * std::cos(angle)),
                  static_cast<float>(20 + 15 * std::sin(angle))};
    polygon.commands.push_back(i == 0 ? move_to(p.x, p.y) : line_to(p.x, p.y));
  }
  // The steps are 0.002 points long and y moves between 10 and 10.5, so a stroke 2 wide covers row
  // 10 along the whole length. At about 30 outline points per segment this is some 600000 points,
  // more than eighteen times what one outline holds.
  PathObject zigzag = stroked({move_to(0, 10)}, 2.0f);
  for (int i = 1; i <= 20000; ++i) {
    zigzag.commands.push_back(line_to(40.0f * i / 20000, i % 2 == 0 ? 10.0f : 10.5f));
  }
  const struct Case {
    const char* name;
    PathObject path;
    Point inside_start, inside_end, outside;
  } cases[] = {
      {"filled 40000-gon", polygon, {6, 20}, {33, 20}, {3, 20}},
      {"stroked 20000 segments", zigzag, {1, 10}, {38, 10}, {20, 20}},
  };
  for (const Case& c : cases) {
    const cv::Mat raster = draw_on_40({c.path});
    ASSERT_FALSE(raster.empty()) << c.name;
    // The sample points hold whole numbers, so their conversion from float to pixel index loses
    // nothing.
    EXPECT_EQ(alpha(raster, c.inside_start.x, c.inside_start.y), 255) << c.name;
    EXPECT_EQ(alpha(raster, c.inside_end.x, c.inside_end.y), 255) << c.name;
    EXPECT_EQ(alpha(raster, c.outside.x, c.outside.y), 0) << c.name;
  }
}

TEST(PathRenderRasterTest, ListFormKeepsPageCoordinates) {
  const std::vector<PathObject> paths = {filled_rect(50, 50, 60, 60)};
  // The canvas is 40 x 40 from the page origin: the square lies outside it.
  EXPECT_TRUE(PDFPathRender::render_path_objects_to_mat(paths, {50, 50, 89, 89}, 1, false).empty());
  // With the shift on, the square moves from 50..60 to 0..10, so pixel 5 is inside it and pixel 15
  // is not.
  const cv::Mat group = PDFPathRender::render_path_objects_to_mat(paths, {50, 50, 89, 89}, 1, true);
  ASSERT_FALSE(group.empty());
  EXPECT_EQ(alpha(group, 5, 5), 255);
  EXPECT_EQ(alpha(group, 15, 5), 0);
}

TEST(PathRenderRasterTest, TableCanvasIsOnePixelPerPageStartingAtTheOrigin) {
  const cv::Mat raster = PDFPathRender::render_path_objects_on_table_canvas(
      {stroked({move_to(100, 500), line_to(900, 500)}, 2)});
  ASSERT_EQ(raster.cols, 1001);  // 1000 - 0 + 1 points at scale 1
  ASSERT_EQ(raster.rows, 1001);
  // A width of 2 around y = 500 covers [499, 501): row 499 is painted and row 501 is the first
  // empty one below.
  EXPECT_EQ(alpha(raster, 500, 499), 255);
  EXPECT_EQ(alpha(raster, 500, 501), 0);
}

TEST(PathRenderRasterTest, LargeGroupsShrinkToTheBudget) {
  constexpr std::uint64_t kBudget = PDFPathRender::kDefaultRasterBudget;
  // 5000 x 5000 pt at 4 px/pt: 20004^2 x 4 bytes exceed the budget, so the scale becomes
  // 4 x sqrt(budget / (20004^2 x 4)) and each side 5001 x that = sqrt(budget / 4) = 6476.34.
  const ImageObject fitted = PDFPathRender::render_path_group_to_image_object(
      PathGroup{0, {0, 0, 5000, 5000}, {filled_rect(0, 0, 5000, 5000)}});
  // The fraction is dropped, not rounded up: 6476 x 6476 x 4 bytes fit the budget, while one more
  // pixel on each side would exceed it.
  EXPECT_EQ(fitted.width, 6476);
  EXPECT_EQ(fitted.height, 6476);

  // Both boxes need a scale below 1 px/pt. The strip shows that the side limit is separate from
  // the budget: 400004 x 44 x 4 bytes is about 70 MB and would fit, yet its width has to shrink to
  // 32767 or less.
  const struct Case {
    const char* name;
    nimbel::common::Rect box;
  } cases[] = {
      // The floor of 1 px/pt would need 4e12 bytes.
      {"a million points square", {0, 0, 1e6f, 1e6f}},
      // Within the budget at 4 px/pt but 400004 pixels wide.
      {"a long thin strip", {0, 0, 1e5f, 10}},
  };
  for (const Case& c : cases) {
    const ImageObject image = PDFPathRender::render_path_group_to_image_object(
        PathGroup{0, c.box, {filled_rect(c.box.left, c.box.top, c.box.right, c.box.bottom)}});
    ASSERT_TRUE(image.has_data()) << c.name;
    // The cast comes before the products, so they are computed in 64 bits and can't overflow an
    // int.
    EXPECT_LE(static_cast<std::uint64_t>(image.width) * image.height * 4, kBudget) << c.name;
    EXPECT_LE(image.width, 32767) << c.name;
    EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height * 4)
        << c.name;
  }
}

TEST(PathRenderRasterTest, GroupsSpilledAsTheyAreDrawnKeepTheirPixels) {
  constexpr std::uint64_t kFactor = PDFPathRender::kPathRasterSpillFactor;
  // The sides give rasters of 84, 404 and 1044 pixels square, or about 28 kB, 653 kB and 4.36 MB.
  // The last is just above 4 MiB, which is 4194304 bytes.
  const struct Case {
    const char* name;
    float side;  // points; the raster is (side + 1) x 4 pixels square
    bool spilled;
  } cases[] = {
      {"below the spill threshold, kept in memory", 20, false},
      {"spilled from the image's own pixels", 100, true},
      {"spilled from a mapped canvas (over 4 MiB)", 260, true},
  };
  for (const Case& c : cases) {
    const float s = c.side;
    const PathGroup group{3, {0, 0, s, s},
                          {filled_rect(s / 4, s / 4, s / 2, s * 3 / 4, {0, 128, 255, 200}),
                           stroked({move_to(0, s), line_to(s, 0)}, 2.0f)}};
    // The same group is drawn twice: first with default arguments as the reference in memory, then
    // with the spill factor. Size and bytes must match wherever the second one ends up.
    const ImageObject drawn = PDFPathRender::render_path_group_to_image_object(group);
    ImageObject image = PDFPathRender::render_path_group_to_image_object(group, PDFPathRender::kDefaultRasterBudget,
                                                                          1.0f, kFactor);
    ASSERT_TRUE(drawn.has_data()) << c.name;
    ASSERT_TRUE(image.has_data()) << c.name;
    EXPECT_EQ(image.spilled, c.spilled) << c.name;
    // The alpha ink value is present exactly when the pixels were spilled.
    EXPECT_EQ(image.spilled_alpha_ink.has_value(), c.spilled) << c.name;
    EXPECT_TRUE(image.is_path) << c.name;
    EXPECT_EQ(image.tag, 3) << c.name;
    EXPECT_EQ(image.rect.right, s) << c.name;
    ASSERT_EQ(image.width, drawn.width) << c.name;
    ASSERT_EQ(image.height, drawn.height) << c.name;
    const cv::Mat pixels = utils::VelCVUtils::image_object_to_mat_view(image);
    // Equal byte counts are a precondition of the memcmp below, which would otherwise read past
    // the shorter buffer.
    ASSERT_EQ(pixels.total() * pixels.elemSize(), drawn.pixels.size()) << c.name;
    EXPECT_EQ(std::memcmp(pixels.data, drawn.pixels.data(), drawn.pixels.size()), 0) << c.name;
    // Clearing comes after the last use of the matrix, which is a view of the image's data and
    // must not be read afterwards.
    utils::VelCVUtils::clear_image_object_data(image);
  }
}

// The second argument is the budget in bytes and the third the caller's scale, which can raise the
// default of 4 and also limits how far the budget may shrink the picture.
TEST(PathRenderRasterTest, CallerScaleAndBudgetSetTheSize) {
  const PathGroup group{0, {0, 0, 100, 50}, {filled_rect(0, 0, 100, 50)}};
  // Scale 8 beats the default 4: 101 x 8 by 51 x 8.
  ImageObject image = PDFPathRender::render_path_group_to_image_object(group, 0, 8);
  EXPECT_EQ(image.width, 808);
  EXPECT_EQ(image.height, 408);
  // A budget of 404 x 204 x 4 / 4 bytes halves the scale: 101 x 2 by 51 x 2.
  image = PDFPathRender::render_path_group_to_image_object(group, 404 * 204, 1);
  EXPECT_EQ(image.width, 202);
  EXPECT_EQ(image.height, 102);
  // The scale never drops below the caller's (here 3) however small the budget.
  image = PDFPathRender::render_path_group_to_image_object(group, 1, 3);
  EXPECT_EQ(image.width, 303);
  EXPECT_EQ(image.height, 153);
}

}  // namespace
}  // namespace morvent::test
