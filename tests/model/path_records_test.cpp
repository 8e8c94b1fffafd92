/*
 * Fixes the values of a default-constructed path: the layer index and both paint-order bounds
 * start at the largest 32-bit unsigned value, and the flag for a source paint order starts false.
 */
#include "model/path_records.h"

#include <gtest/gtest.h>

namespace nimbel::common {
namespace {

TEST(PathRecordsTest, PathDefaults) {
  const PathObject path;
  EXPECT_EQ(path.layer_index, 0xFFFFFFFFu);
  EXPECT_EQ(path.source_paint_order_first, 0xFFFFFFFFu);
  EXPECT_EQ(path.source_paint_order_last, 0xFFFFFFFFu);
  EXPECT_FALSE(path.has_source_paint_order);
  EXPECT_EQ(static_cast<int>(path.shape_type), 16);
  EXPECT_EQ(path.blend_mode, "normal");
  EXPECT_EQ(path.stroke_color, (Color{0, 0, 0, 255}));
  EXPECT_EQ(path.fill_color, (Color{0, 0, 0, 255}));
  EXPECT_EQ(path.miter_limit, 10.0f);
}

}  // namespace
}  // namespace nimbel::common
