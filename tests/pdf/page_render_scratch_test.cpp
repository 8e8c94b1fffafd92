#include "pdf/page_render_scratch.h"

#include <gtest/gtest.h>

namespace morvent::base {
namespace {

TEST(PageRenderScratchTest, StorageGrowsToTheLargestKeptSizeAndNeverHoldsAHugeRaster) {
  PageRenderScratch scratch;
  const cv::Mat larger = scratch.bgra(300, 200);
  const cv::Mat smaller = scratch.bgra(100, 50);
  EXPECT_EQ(smaller.data, larger.data) << "a smaller raster reuses the storage";
  EXPECT_EQ(smaller.size(), cv::Size(50, 100));
  EXPECT_EQ(smaller.type(), CV_8UC4);

  // 12 Mpx in BGRA is over the kept bound: it gets storage of its own, and the kept storage
  // stays as it was.
  const cv::Mat huge = scratch.bgra(3000, 4000);
  EXPECT_NE(huge.data, larger.data);
  EXPECT_EQ(scratch.bgra(300, 200).data, larger.data);

  const cv::Mat bgr = scratch.bgr(300, 200);
  EXPECT_EQ(bgr.type(), CV_8UC3);
  EXPECT_NE(bgr.data, larger.data) << "each kind has its own storage";
}

}  // namespace
}  // namespace morvent::base
