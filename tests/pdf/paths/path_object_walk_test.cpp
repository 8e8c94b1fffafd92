/*
 * Checks the small calculations used while walking page objects: recovering opacity from an alpha
 * byte, passing a form's blend mode down to its paths, and combining and measuring matrices. The
 * blend function changes the path in place and has to keep blend_mode, is_advanced and
 * advanced_reason in step. The matrix tests fix the order of composition and the flip to a y axis
 * that grows downwards.
 */
#include "pdf/paths/path_object_walk.h"

#include <gtest/gtest.h>

#include "pdf/paths/engine_matrices.h"

namespace morvent::base {
namespace {

using nimbel::common::AdvancedPathReason;
using nimbel::common::PathObject;

// The engine reports round(opacity x 255); the authored value comes back.
TEST(OpacityOfAlpha, RecoversTheAuthoredOpacity) {
  // An opacity of 0.35 is reported as 89 (89.25 rounded), and 89 / 255 is 0.349, which must come
  // back as 0.35. The value 300 is above the byte range and is held at 1.
  struct Case {
    unsigned int alpha;
    float opacity;
  } const cases[] = {{255, 1.0f}, {300, 1.0f},  {0, 0.0f},   {128, 0.5f},
                     {89, 0.35f}, {191, 0.75f}, {64, 0.25f}, {26, 0.1f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(opacity_of_alpha(c.alpha), c.opacity) << c.alpha;
  // 0.5 recovered exactly, so a full alpha fades to 127 (255 x 0.5 truncated), not 128.
  EXPECT_EQ(static_cast<int>(255.0f * opacity_of_alpha(128)), 127);
}

TEST(InheritedBlend, NormalPathsTakeTheFormsBlendMode) {
  PathObject screen;
  screen.blend_mode = "Screen";
  screen.is_advanced = true;
  screen.advanced_reason = AdvancedPathReason::kSoftMask;
  PathObject normal;
  normal.blend_mode = "Normal";
  struct Case {
    const char* name;
    PathObject path;
    std::string inherited;
    std::string blend;
    AdvancedPathReason reason;
  } const cases[] = {
      {"normal in multiply", normal, "Multiply", "Multiply", AdvancedPathReason::kBlendMode},
      {"screen in multiply", screen, "Multiply", "Screen", AdvancedPathReason::kSoftMask},
      {"normal at page level", normal, "", "Normal", AdvancedPathReason::kNone},
      {"normal in compatible", normal, "Compatible", "Normal", AdvancedPathReason::kNone},
  };
  for (const Case& c : cases) {
    PathObject path = c.path;
    // Only a normal path takes the inherited mode, and it then becomes advanced. Screen keeps both
    // its own mode and its earlier soft mask reason. An empty or Compatible inherited mode changes
    // nothing.
    apply_inherited_blend(path, {c.inherited});
    EXPECT_EQ(path.blend_mode, c.blend) << c.name;
    EXPECT_EQ(path.advanced_reason, c.reason) << c.name;
    EXPECT_EQ(path.is_advanced, c.reason != AdvancedPathReason::kNone) << c.name;
  }
}

TEST(EngineMatrices, ComposeInOrderAndMeasureTheLargestStretch) {
  const engine::FS_MATRIX scale{2, 0, 0, 2, 0, 0};
  const engine::FS_MATRIX shift{1, 0, 0, 1, 10, 0};
  // Scale first: (1,0) -> (2,0) -> (12,0). Shift first: (1,0) -> (11,0) -> (22,0).
  EXPECT_FLOAT_EQ(concat_matrices(scale, shift).e, 10.0f);
  EXPECT_FLOAT_EQ(concat_matrices(shift, scale).e, 20.0f);

  // The factor is the greatest stretch in any direction, and the shift of 5, 5 does not count. The
  // quarter turn has zeros on its diagonal, so reading only the first and fourth entries would
  // give 0 and not 2.
  struct Case {
    const char* name;
    engine::FS_MATRIX matrix;
    float factor;
  } const cases[] = {{"identity", engine::kIdentityMatrix, 1.0f},
                     {"scale 2 by 3", {2, 0, 0, 3, 5, 5}, 3.0f},
                     {"quarter turn scaled by 2", {0, 2, -2, 0, 0, 0}, 2.0f},
                     {"shear", {1, 0, 1, 1, 0, 0}, 1.6180340f}};  // golden ratio
  for (const Case& c : cases) {
    EXPECT_NEAR(largest_scale_factor(c.matrix), c.factor, 1e-5f) << c.name;
  }
}

// A quarter turn about the origin: the box of all four mapped corners, not of two.
TEST(EngineMatrices, FlippedBoxTakesAllFourCorners) {
  const engine::FS_MATRIX turn{0.7071068f, 0.7071068f, -0.7071068f, 0.7071068f, 0, 0};
  // Mapping only (0,0) and (10,10) would give x = 0 for both and so a box with no width. The flip
  // also swaps the ends: the largest mapped y, 14.14, becomes the top at 85.86, and y = 0 becomes
  // the bottom at 100.
  const nimbel::common::Rect box = flipped_box(0, 0, 10, 10, turn, 100);
  // Corners map to (0,0) (7.07,7.07) (0,14.14) (-7.07,7.07); y flipped against 100.
  EXPECT_NEAR(box.left, -7.0710678f, 1e-4f);
  EXPECT_NEAR(box.right, 7.0710678f, 1e-4f);
  EXPECT_NEAR(box.top, 100 - 14.142136f, 1e-4f);
  EXPECT_NEAR(box.bottom, 100.0f, 1e-4f);
}

}  // namespace
}  // namespace morvent::base
