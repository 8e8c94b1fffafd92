#include "pipeline/host_image_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "api/scratch_folder.h"

namespace {

using morvent::common::HostImageFile;

// Images written back to back (many within one clock tick) get distinct names; each file is
// gone with its value, and an empty image or a missing folder writes nothing.
TEST(HostImageFileTest, DistinctNamesRemovedAfterUse) {
  const morvent::testing::ScratchFolder scratch;
  const cv::Mat image(8, 12, CV_8UC3, cv::Scalar(10, 20, 30));
  std::vector<std::unique_ptr<HostImageFile>> files;
  std::set<std::string> names;
  for (int i = 0; i < 50; ++i) {
    files.push_back(std::make_unique<HostImageFile>(scratch.path(), "ocr_", image));
    ASSERT_FALSE(files.back()->path().empty());
    EXPECT_TRUE(std::filesystem::file_size(files.back()->path()) > 0);
    names.insert(files.back()->path());
  }
  EXPECT_EQ(names.size(), files.size());
  files.clear();
  EXPECT_TRUE(scratch.empty());

  EXPECT_TRUE(HostImageFile(scratch.path(), "ocr_", cv::Mat()).path().empty());
  EXPECT_TRUE(HostImageFile(scratch.file("missing"), "ocr_", image).path().empty());
  EXPECT_TRUE(scratch.empty());
}

}  // namespace
