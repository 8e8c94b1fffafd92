/*
 * Checks clipping from the lowest step up: sampling a curve, flattening commands to polylines,
 * recognising a clip that is a plain box, cutting polylines to a box, and clipping a whole path.
 * Flattening is where malformed command lists are refused, and that refusal shows up again in the
 * last test as the state kNotApplied. The whole-path tests set clip_paths on a PathObject and read
 * the outcome from the returned object's clip_state, commands and box.
 */
#include "pdf/paths/path_clipping.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pdf/paths/path_builders.h"
#include "pdf/paths/path_flattening.h"
#include "pdf/paths/rect_line_clip.h"

namespace morvent::base {
namespace {

using nimbel::common::ClipPath;
using nimbel::common::PathClipState;
using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::ShapeType;
using test::close_path;
using test::line_to;
using test::move_to;
using utils::clipper::PathD;
using utils::clipper::PathsD;

// Fill rules are plain integers in ClipPath. The two-squares test below tells them apart: 2 keeps
// the overlap and 1 leaves it out.
constexpr int kNonZero = 2;
constexpr int kEvenOdd = 1;

// Goes round from the left top corner with y growing towards bottom, and ends with a close, which
// makes five commands. Nothing is checked or reordered, so equal top and bottom give the flat
// shape used below.
std::vector<PathCommand> rectangle(float left, float top, float right, float bottom) {
  return {move_to(left, top), line_to(right, top), line_to(right, bottom), line_to(left, bottom),
          close_path()};
}

TEST(CubicSampling, BernsteinPointsAfterTheStart) {
  // The control points' x values 0, 1, 2, 3 are evenly spaced, so x = 3t, while y = 3t³. Three
  // samples fall at t = 1/3, 2/3 and 1; the start is left out because the caller already holds it
  // from the command before.
  const PathD points = sample_cubic_bezier_to_path_d({0, 0}, {1, 0}, {2, 0}, {3, 3}, 3);
  ASSERT_EQ(points.size(), 3u);
  // t = 1/3: x = 3·(4/9)(1/3) + 3·(2/3)(1/9)·2 + (1/27)·3 = 1; y = (1/27)·3 = 1/9.
  EXPECT_NEAR(points[0].x, 1.0, 1e-9);
  EXPECT_NEAR(points[0].y, 1.0 / 9.0, 1e-9);
  EXPECT_NEAR(points[2].x, 3.0, 1e-9);  // the end point itself
  EXPECT_NEAR(points[2].y, 3.0, 1e-9);
  // Zero samples must give an empty list and not a division by zero.
  EXPECT_TRUE(sample_cubic_bezier_to_path_d({0, 0}, {1, 0}, {2, 0}, {3, 0}, 0).empty());
}

TEST(PathFlattening, ClosesRepeatTheStartAndMalformedListsFail) {
  PathObject path;
  path.commands = {move_to(0, 0),   line_to(10, 0),
                   line_to(10, 10), close_path(),
                   move_to(20, 0),  {ShapeType::kCurveTo, {{21, 0}, {22, 0}, {23, 0}}}};
  PathsD flat;
  ASSERT_TRUE(export_path_object_to_paths_d(path, flat));
  ASSERT_EQ(flat.size(), 2u);
  // Three drawn points plus the repeated start. The x of 0 checked next proves the repeat, as the
  // last drawn point has x = 10.
  EXPECT_EQ(flat[0].size(), 4u);
  EXPECT_EQ(flat[0].back().x, 0.0);
  EXPECT_EQ(flat[1].size(), 1u + kCurveSamples);

  struct Case {
    const char* name;
    std::vector<PathCommand> commands;
  } const malformed[] = {
      {"line before move", {line_to(1, 1)}},
      {"close before move", {close_path()}},
      {"move with two points", {{ShapeType::kMoveTo, {{0, 0}, {1, 1}}}}},
      {"curve with two points", {move_to(0, 0), {ShapeType::kCurveTo, {{1, 1}, {2, 2}}}}},
      {"close with a point", {move_to(0, 0), {ShapeType::kClose, {{1, 1}}}}},
      {"path class as command", {move_to(0, 0), {ShapeType::kDot, {{1, 1}}}}},
      {"nothing", {}},
  };
  // The output still holds the two polylines of the successful call when the first row runs, so
  // the empty check shows that a failed call clears old results. Rows that begin with a good
  // move-to show that a partly read path is discarded too.
  for (const Case& c : malformed) {
    ClipPath clip{c.commands, kNonZero};
    EXPECT_FALSE(export_path_object_to_paths_d(clip, flat)) << c.name;
    EXPECT_TRUE(flat.empty()) << c.name;
  }
}

// The box does not depend on the starting corner or on the direction. Several clips are
// intersected: (0,0)-(10,5) with (5,2)-(20,20) takes the larger left and top and the smaller right
// and bottom, giving (5,2)-(10,5). One clip that is not a rectangle makes the whole list fail,
// since a box could not describe the result.
TEST(RectangularClipBox, AcceptsOnlyAxisAlignedRectangles) {
  struct Case {
    const char* name;
    std::vector<std::vector<PathCommand>> clips;
    bool rectangular;
    ClipBox box;
  } const cases[] = {
      {"closed", {rectangle(0, 0, 10, 5)}, true, {0, 0, 10, 5}},
      {"open, four points",
       {{move_to(10, 5), line_to(0, 5), line_to(0, 0), line_to(10, 0)}},
       true,
       {0, 0, 10, 5}},
      {"repeated start",
       {{move_to(0, 0), line_to(10, 0), line_to(10, 5), line_to(0, 5), line_to(0, 0)}},
       true,
       {0, 0, 10, 5}},
      {"two rectangles intersect",
       {rectangle(0, 0, 10, 5), rectangle(5, 2, 20, 20)},
       true,
       {5, 2, 10, 5}},
      {"corners out of order",
       {{move_to(0, 0), line_to(10, 5), line_to(10, 0), line_to(0, 5)}},
       false,
       {}},
      {"triangle", {{move_to(0, 0), line_to(10, 0), line_to(5, 5), close_path()}}, false, {}},
      {"flat", {rectangle(0, 0, 10, 0)}, false, {}},
      {"close in the middle",
       {{move_to(0, 0), line_to(10, 0), close_path(), line_to(10, 5), line_to(0, 5)}},
       false,
       {}},
      {"one rectangle, one triangle",
       {rectangle(0, 0, 10, 5), {move_to(0, 0), line_to(10, 0), line_to(5, 5), close_path()}},
       false,
       {}},
  };
  for (const Case& c : cases) {
    std::vector<ClipPath> clips;
    for (const auto& commands : c.clips) clips.push_back({commands, kNonZero});
    const std::optional<ClipBox> box = rectangular_clip_box(clips);
    // Must be an ASSERT, because the box is dereferenced below when a rectangle is expected.
    ASSERT_EQ(box.has_value(), c.rectangular) << c.name;
    if (!box) continue;
    EXPECT_EQ(box->left, c.box.left) << c.name;
    EXPECT_EQ(box->top, c.box.top) << c.name;
    EXPECT_EQ(box->right, c.box.right) << c.name;
    EXPECT_EQ(box->bottom, c.box.bottom) << c.name;
  }
}

// Box (0,0)-(10,10): a zigzag leaving and re-entering gives two runs; a piece along the edge
// stays; a line wholly outside gives nothing.
TEST(PolylineBoxClip, KeepsTheRunsInsideTheBox) {
  const ClipBox box{0, 0, 10, 10};
  const PathsD runs =
      clip_polylines_to_box({{{-5, 5}, {5, 5}, {5, 15}, {8, 15}, {8, 5}, {8, 2}}}, box);
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_EQ(runs[0].size(), 3u);  // (0,5) (5,5) (5,10)
  EXPECT_DOUBLE_EQ(runs[0][0].x, 0.0);
  EXPECT_DOUBLE_EQ(runs[0][2].y, 10.0);
  ASSERT_EQ(runs[1].size(), 3u);  // (8,10) (8,5) (8,2)
  EXPECT_DOUBLE_EQ(runs[1][0].y, 10.0);
  EXPECT_DOUBLE_EQ(runs[1][2].y, 2.0);

  // The edge belongs to the box, so a rule lying exactly on y = 10 survives.
  EXPECT_EQ(clip_polylines_to_box({{{0, 10}, {10, 10}}}, box).size(), 1u);
  EXPECT_TRUE(clip_polylines_to_box({{{11, 0}, {11, 10}}}, box).empty());
  // A box with no width gives nothing, even though this line passes through x = 5.
  EXPECT_TRUE(clip_polylines_to_box({{{0, 5}, {10, 5}}}, ClipBox{5, 0, 5, 10}).empty());
}

TEST(ClippedPath, FilledPathsFollowTheClipFillRule) {
  // Two overlapping squares in one clip: nonzero keeps their union as one region, even-odd
  // leaves out the overlap and gives two L-shaped regions.
  std::vector<PathCommand> two_squares = rectangle(0, 0, 10, 10);
  for (const PathCommand& c : rectangle(5, 5, 15, 15)) two_squares.push_back(c);
  PathObject filled;
  filled.has_fill = true;
  // Larger than the clip on all sides, so the result has the shape of the clip alone and the
  // region count depends only on the fill rule.
  filled.commands = rectangle(-20, -20, 40, 40);
  filled.clip_state = PathClipState::kPending;
  for (const int fill_type : {kNonZero, kEvenOdd}) {
    filled.clip_paths = {{two_squares, fill_type}};
    const PathObject clipped = PathClipping::get_clipped_path_object(filled);
    EXPECT_EQ(clipped.clip_state, PathClipState::kClipped);
    // The clips are gone from the result once applied, so a later pass has nothing to apply a
    // second time.
    EXPECT_TRUE(clipped.clip_paths.empty());
    // An output region starts with one move-to, so counting them counts the regions.
    const auto regions =
        std::count_if(clipped.commands.begin(), clipped.commands.end(),
                      [](const PathCommand& c) { return c.type == ShapeType::kMoveTo; });
    EXPECT_EQ(regions, fill_type == kNonZero ? 1 : 2) << fill_type;
    // The same box is right for both rules, because leaving out the overlap (5,5)-(10,10) does not
    // touch the outer extent of 0 to 15.
    EXPECT_NEAR(clipped.bbox.left, 0, 1e-4);
    EXPECT_NEAR(clipped.bbox.bottom, 15, 1e-4);
  }
}

// Three outcomes are kept apart: part of the path remains, nothing remains because it lies
// outside, or the clip or path could not be read. In the last case the result has no commands, so
// an unclipped path is not passed on as if it were clipped.
TEST(ClippedPath, OutcomeStates) {
  const PathObject line = test::stroked({move_to(0, 5), line_to(20, 5)}, 2.0f);
  const std::vector<ClipPath> triangle = {
      {{move_to(0, 0), line_to(10, 0), line_to(10, 10), close_path()}, kEvenOdd}};
  struct Case {
    const char* name;
    PathObject path;
    std::vector<ClipPath> clips;
    PathClipState state;
    std::size_t commands;
  } const cases[] = {
      // y = 5 crosses the triangle (0,0) (10,0) (10,10) from x = 5 to 10.
      {"stroke under a triangle", line, triangle, PathClipState::kClipped, 2},
      {"stroke outside a rectangle",
       line,
       {{rectangle(30, 0, 40, 10), kNonZero}},
       PathClipState::kClippedAway,
       0},
      {"unreadable clip", line, {{{line_to(1, 1)}, kNonZero}}, PathClipState::kNotApplied, 0},
      {"unreadable path", test::stroked({line_to(0, 5), line_to(20, 5)}), triangle,
       PathClipState::kNotApplied, 0},
  };
  for (const Case& c : cases) {
    PathObject path = c.path;
    path.layer_index = 9;
    path.clip_paths = c.clips;
    const PathObject clipped = PathClipping::get_clipped_path_object(path);
    EXPECT_EQ(clipped.clip_state, c.state) << c.name;
    EXPECT_EQ(clipped.commands.size(), c.commands) << c.name;
    // The layer must survive in the failed and empty outcomes too, not just when something is left
    // to draw.
    EXPECT_EQ(clipped.layer_index, 9u) << c.name;
    if (c.state != PathClipState::kClipped) continue;
    // The box spans the kept piece and half the 2 pt stroke across it.
    EXPECT_NEAR(clipped.bbox.left, 5, 1e-4) << c.name;
    EXPECT_NEAR(clipped.bbox.right, 10, 1e-4) << c.name;
    EXPECT_NEAR(clipped.bbox.top, 4, 1e-4) << c.name;
    EXPECT_NEAR(clipped.bbox.bottom, 6, 1e-4) << c.name;
    EXPECT_EQ(clipped.shape_type, ShapeType::kLine) << c.name;
  }
}

}  // namespace
}  // namespace morvent::base
