/*
 * Writes a group with a single stroke as SVG and PNG into a scratch folder, reads both back, and
 * checks that writes which can't succeed return false.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "api/scratch_folder.h"
#include "path_builders.h"
#include "pdf/paths/path_render.h"
#include "utils/image_codecs.h"

namespace morvent::test {
namespace {

using base::PDFPathRender;
using nimbel::common::PathGroup;

// Binary mode keeps line endings as written, so the text can be compared byte for byte. A file
// that can't be opened gives an empty string.
std::string read_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(PathRenderFilesTest, WritesInspectionFilesAndReportsFailures) {
  testing::ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const PathGroup group{0, {0, 0, 20, 10}, {stroked({move_to(0, 5), line_to(20, 5)}, 2)}};

  const std::string svg = folder.file("group.svg");
  ASSERT_TRUE(PDFPathRender::export_to_svg_file(svg, group, 21, 11, false, false));
  EXPECT_EQ(read_text(svg), PDFPathRender::wrap_path_group_to_svg(group, 21, 11, false, false, 1));
  // The subfolder was not created, so the file can't be opened. This call passes the path list
  // instead of the group and so covers the other overload.
  EXPECT_FALSE(PDFPathRender::export_to_svg_file(folder.file("missing/group.svg"), group.paths, 21,
                                                 11, false, false));

  const std::string png = folder.file("group.png");
  ASSERT_TRUE(PDFPathRender::render_path_objects_to_file(png, group, 2));
  // The unchanged flag keeps the alpha channel; a default colour read would give three channels
  // and fail the check for four.
  const cv::Mat written = morvent::utils::ImageCodecs::read(png, cv::IMREAD_UNCHANGED);
  EXPECT_EQ(written.cols, 42);  // (20 + 1) x 2
  EXPECT_EQ(written.rows, 22);
  EXPECT_EQ(written.channels(), 4);
  // Nothing drawn, an unknown image extension: no file and false, no exception.
  EXPECT_FALSE(PDFPathRender::render_path_objects_to_file(folder.file("none.png"), {},
                                                          {0, 0, 10, 10}, 1, true));
  EXPECT_FALSE(PDFPathRender::render_path_objects_to_file(folder.file("group.unknown"), group, 1));
}

}  // namespace
}  // namespace morvent::test
