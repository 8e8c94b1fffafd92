/*
 * Tests the conversion of a single page path into a drawing shape. A path is either refused with a
 * reason and a detail string, or converted with its commands, frame and clip and fill flags set.
 * Compound fills may keep their subpaths or be rewritten into outlines without overlaps. The last
 * test covers the separate calculation of visual bounds, which widens a path by its stroke.
 */
#include "docx/drawing/vector_path_converter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "docx/drawing/vector_path_test_support.h"
#include "docx/evidence/path_visual_bounds.h"

namespace morvent::conversion::common::vector_path_converter {
namespace {

using nimbel::common::AdvancedPathReason;
using nimbel::common::ClipPath;
using nimbel::common::PathClipState;
using testing::add_square;
using testing::filled_path;
using testing::PathCommand;
using testing::PathObject;
using testing::squares;
using testing::stroked_line;

// The 7 is the paint position, which comes back as both z_order and paint_order.
VectorPathConvertResult convert(const PathObject& path, bool rect_clip = false, bool applied_clip = false) {
  return VectorPathConverter::convert(path, 7, rect_clip, applied_clip);
}

std::size_t count_kind(const VectorPathShape& shape, std::int32_t kind) {
  return static_cast<std::size_t>(std::count_if(shape.commands.begin(), shape.commands.end(),
                                                [kind](const VectorPathCommand& c) { return c.kind == kind; }));
}

ClipPath square_clip(float x, float y, float side) {
  ClipPath clip;
  add_square(clip.commands, x, y, side);
  return clip;
}

TEST(VectorPathConverterTest, RefusalsNameTheirReason) {
  // Floats just above 160000 are 1/64 apart, so this literal becomes 160000.015625, the first
  // float beyond the bound.
  const float overflow = 160000.02f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  PathObject empty = squares({{0, 0, 10}});
  empty.commands.clear();
  PathObject far = squares({{0, 0, 10}});
  far.commands[1].points[0].x = overflow;
  PathObject not_a_number = squares({{0, 0, 10}});
  // NaN fails every ordered comparison, so a plain test for values above the bound would let it
  // through.
  not_a_number.commands[2].points[0].y = nan;
  PathObject far_clip = squares({{0, 0, 10}});
  far_clip.clip_paths.push_back(square_clip(0, 0, overflow));
  PathObject far_dash = stroked_line({0, 0}, {10, 0}, 1);
  // Every coordinate of the line is small; the dash length alone has to trigger the refusal.
  far_dash.dash_array = {3, overflow};
  PathObject failed_clip = squares({{0, 0, 10}});
  failed_clip.clip_state = PathClipState::kNotApplied;
  PathObject clipped = squares({{0, 0, 10}});
  // The clip covers 2 to 6 of a square from 0 to 10, so it really cuts the fill and cannot be
  // dropped.
  clipped.clip_paths.push_back(square_clip(2, 2, 4));
  PathObject unpainted = squares({{0, 0, 10}});
  // The helper sets no stroke, so removing the fill leaves nothing to paint.
  unpainted.has_fill = false;
  PathObject many_even_odd;
  std::vector<PathCommand> many;
  // Squares of side 20 are placed 5 apart, so neighbours overlap and the even-odd result depends
  // on all of them. They cannot be treated as separate areas.
  for (int i = 0; i < 193; ++i) add_square(many, 0.0f, static_cast<float>(i) * 5.0f, 20);
  many_even_odd = filled_path(many, true);
  struct Case {
    const char* name;
    PathObject path;
    const char* detail;
  };
  const Case cases[] = {
      {"no commands", empty, "empty-commands"},
      {"beyond 160000", far, "coordinate-overflow"},
      {"NaN", not_a_number, "coordinate-overflow"},
      {"clip beyond 160000", far_clip, "coordinate-overflow"},
      {"dash beyond 160000", far_dash, "coordinate-overflow"},
      {"clipping failed", failed_clip, "clip-geometry-failed"},
      {"clip without proof", clipped, "complex-clip"},
      {"neither filled nor stroked", unpainted, "unsupported-paint"},
      {"193 even-odd subpaths", many_even_odd, "too-many-contours"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VectorPathConvertResult result = convert(c.path);
    EXPECT_FALSE(result.converted);
    EXPECT_EQ(result.detail, c.detail);
  }
  EXPECT_EQ(convert(many_even_odd).reason, PathFallbackReason::kEvenOddUncertain);
}

TEST(VectorPathConverterTest, TheSafeBoundIsInclusive) {
  // The right edge is 159990 + 10 = 160000, exactly on the bound.
  PathObject edge = squares({{159990, 0, 10}});
  EXPECT_TRUE(convert(edge).converted);
}

TEST(VectorPathConverterTest, AdvancedPathsMapToTheirReasons) {
  const struct {
    AdvancedPathReason advanced;
    const char* detail;
  } cases[] = {{AdvancedPathReason::kTilingOrUnresolvedPattern, "pattern-fill"},
               {AdvancedPathReason::kShadingPattern, "gradient-unsupported"},
               {AdvancedPathReason::kSoftMask, "soft-mask"},
               {AdvancedPathReason::kBlendMode, "blend-mode"},
               {AdvancedPathReason::kNone, "advanced-path"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    PathObject path = squares({{0, 0, 10}});
    path.is_advanced = true;
    path.advanced_reason = c.advanced;
    EXPECT_EQ(convert(path).detail, c.detail);
  }
}

TEST(VectorPathConverterTest, ARectangularClipThatCutsNothingPassesOnlyWhenAllowed) {
  PathObject path = squares({{10, 10, 20}});
  path.clip_state = PathClipState::kPending;
  // The clip spans 9.5 to 30.5 around a square from 10 to 30, leaving half a unit on each side, so
  // dropping it does not change the picture.
  path.clip_paths.push_back(square_clip(9.5f, 9.5f, 21));
  EXPECT_EQ(convert(path, false).detail, "complex-clip");
  // The two permissions are separate and set different flags: the third argument covers a pending
  // rectangular clip, the fourth one whose clipping has already been applied to the path.
  const VectorPathConvertResult allowed = convert(path, true);
  ASSERT_TRUE(allowed.converted);
  EXPECT_TRUE(allowed.shape.rect_clip_noop);
  EXPECT_FALSE(allowed.shape.clip_noop);

  path.clip_state = PathClipState::kClipped;
  const VectorPathConvertResult applied = convert(path, false, true);
  ASSERT_TRUE(applied.converted);
  EXPECT_TRUE(applied.shape.clip_noop);
}

TEST(VectorPathConverterTest, CompoundFillsKeepOrRewriteTheirSubpaths) {
  // The squares cover 0 to 10 and 20 to 30 in x. Without contact the even-odd rule has no effect,
  // so both are kept and the shape is not compound.
  const VectorPathConvertResult disjoint = convert(squares({{0, 0, 10}, {20, 0, 10}}, true));
  ASSERT_TRUE(disjoint.converted);
  EXPECT_FALSE(disjoint.shape.compound);
  EXPECT_FALSE(disjoint.shape.boolean_resolved);
  EXPECT_EQ(count_kind(disjoint.shape, kVectorClose), 2u);

  // The small square lies wholly inside the large one, so it is a hole. The subpaths can stay as
  // they are as long as fill rule 1, even-odd, goes with them.
  const VectorPathConvertResult holed = convert(squares({{0, 0, 100}, {20, 20, 10}}, true));
  ASSERT_TRUE(holed.converted);
  EXPECT_TRUE(holed.shape.compound);
  EXPECT_FALSE(holed.shape.boolean_resolved);
  EXPECT_EQ(holed.shape.fill_rule, 1);

  // The squares share the area from 5 to 10, which even-odd leaves unpainted. The outlines are
  // rewritten so that rule 0 paints the same area, and the bounds still reach from 0 to 15.
  const VectorPathConvertResult crossing = convert(squares({{0, 0, 10}, {5, 5, 10}}, true));
  ASSERT_TRUE(crossing.converted);
  EXPECT_TRUE(crossing.shape.boolean_resolved);
  EXPECT_TRUE(crossing.shape.compound);
  EXPECT_EQ(crossing.shape.fill_rule, 0);
  EXPECT_FALSE(crossing.diagnostics.analyzed);
  EXPECT_EQ(crossing.shape.geometry_bounds, (nimbel::common::Rect{0, 0, 15, 15}));
  // The input has straight edges only, so the rewritten outline must not gain curves.
  EXPECT_EQ(count_kind(crossing.shape, kVectorCurveTo), 0u);

  // Nonzero, opaque and unstroked: the overlap paints once anyway, so the subpaths stay.
  const VectorPathConvertResult opaque = convert(squares({{0, 0, 10}, {5, 5, 10}}));
  ASSERT_TRUE(opaque.converted);
  EXPECT_FALSE(opaque.shape.boolean_resolved);
  EXPECT_EQ(count_kind(opaque.shape, kVectorMoveTo), 2u);
}

TEST(VectorPathConverterTest, AStrokedLineGrowsItsFrameByTheStroke) {
  const VectorPathConvertResult butt = convert(stroked_line({10, 20}, {50, 20}, 2));
  ASSERT_TRUE(butt.converted);
  EXPECT_FLOAT_EQ(butt.shape.line_width, 2.0f);
  // The line has no height, yet the frame extends 2 units past its points on every side: 10 - 2 =
  // 8 and 20 - 2 = 18.
  EXPECT_EQ(butt.shape.frame_bounds, (nimbel::common::Rect{8, 18, 52, 22}));
  EXPECT_EQ(butt.shape.z_order, 7);
  EXPECT_EQ(butt.shape.paint_order, 7);

  PathObject square_cap = stroked_line({10, 20}, {50, 20}, 2);
  // Cap 2 is the square cap, which prolongs the ends by half the line width. That adds 1 unit to
  // the frame on each side.
  square_cap.line_cap = 2;
  EXPECT_EQ(convert(square_cap).shape.frame_bounds, (nimbel::common::Rect{7, 17, 53, 23}));

  const VectorPathConvertResult hairline = convert(stroked_line({10, 20}, {50, 20}, 0.1f));
  // Very thin strokes are raised to a minimum width of 0.3.
  EXPECT_FLOAT_EQ(hairline.shape.line_width, 0.3f);
}

TEST(VectorPathConverterTest, VisualBoundsSkipPointsThatAreNotFinite) {
  // Round joins: the second segment adds no miter reach.
  PathObject path = stroked_line({10, 20}, {50, 20}, 2);
  path.line_join = 1;
  path.commands.push_back({testing::ShapeType::kLineTo, {{std::numeric_limits<float>::infinity(), 0}}});
  // The infinite point is left out, so the rectangle equals that of the plain line, and the lost
  // precision is reported through the exact flag.
  const PathVisualBounds bounds = compute_path_visual_bounds(path);
  EXPECT_FALSE(bounds.exact);
  EXPECT_EQ(bounds.rect, (nimbel::common::Rect{8, 18, 52, 22}));
  EXPECT_TRUE(compute_path_visual_bounds(stroked_line({10, 20}, {50, 20}, 2)).exact);
  // A miter join of two segments reaches out by the miter limit.
  PathObject corner = stroked_line({0, 0}, {10, 0}, 1);
  corner.commands.push_back({testing::ShapeType::kLineTo, {{10, 10}}});
  // The points span 0 to 10 on both axes, and a reach of 10 turns that into -10 to 20.
  EXPECT_EQ(compute_path_visual_bounds(corner).rect, (nimbel::common::Rect{-10, -10, 20, 20}));
}

}  // namespace
}  // namespace morvent::conversion::common::vector_path_converter
