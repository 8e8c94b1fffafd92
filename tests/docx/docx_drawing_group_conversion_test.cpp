// A picture and the path painted on it, converted to DOCX: the two outputs become one drawing
// group, and the writer suppresses the outputs it replaced.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include <opencv2/core.hpp>
#include <pugixml.hpp>

#include "../api/scratch_folder.h"
#include "docx_conversion_support.h"
#include "fixtures/fixture_paths.h"
#include "fixtures/image_fixtures.h"
#include "fixtures/shell_command.h"
#include "pdf/reader_test_support.h"
#include "utils/image_codecs.h"

namespace morvent::testing {
namespace {

using DocxDrawingGroupConversionTest = morvent::base::testing::ReaderTest;

// The fixture's text line crossing the figure is painted after the rectangle, so the rectangle
// stays behind the text like the picture does. Without that line the rectangle, painted after the
// picture and under no text, goes in front of the text while the picture stays behind it, and a
// picture behind the text is never grouped with paths in front of it: the page would keep the two
// drawings apart.
std::map<std::string, std::string> convert_image_with_paths(const std::string& docx) {
  CConvertOptions options = host_docx_options();
  options.extract_images = true;
  return convert_to_docx(morvent::fixtures::image_with_paths_pdf(), docx, options);
}

TEST_F(DocxDrawingGroupConversionTest, APictureAndItsPathsBecomeOneNamedDrawingGroup) {
  ScratchFolder scratch;
  const auto parts = convert_image_with_paths(scratch.file("out.docx"));
  pugi::xml_document document;
  parse_part(parts, "word/document.xml", document);
  const pugi::xpath_node_set drawings = document.select_nodes("//wp:docPr");
  ASSERT_EQ(drawings.size(), 1u) << "the replaced picture and path group are not written again";
  const std::string name = drawings.first().node().attribute("name").value();
  EXPECT_EQ(name.rfind("Source Drawing Group source-drawing-p1-leaf_image_path_run-", 0), 0u) << name;
  EXPECT_STREQ(document.select_node("//wp:anchor").node().attribute("behindDoc").value(), "1")
      << "the group keeps the plane both outputs had, behind the text";
  EXPECT_EQ(document.select_nodes("//wpg:wgp/pic:pic").size(), 1u);
  EXPECT_EQ(document.select_nodes("//wpg:wgp/wps:wsp").size(), 1u);
  // The picture is painted first, so it is the group's first child.
  const pugi::xml_node group = document.select_node("//wpg:wgp").node();
  EXPECT_STREQ(group.find_child([](pugi::xml_node n) {
                      return std::string(n.name()) == "pic:pic" || std::string(n.name()) == "wps:wsp";
                    }).name(),
               "pic:pic");
}

// The colour LibreOffice draws at a page point (points from the top left, 72 dpi raster).
cv::Vec3b colour_at(const cv::Mat& raster, int x, int y) { return raster.at<cv::Vec3b>(y, x); }

TEST_F(DocxDrawingGroupConversionTest, LibreOfficeDrawsTheGroupsPictureAndRectangle) {
  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftoppm");
  ScratchFolder scratch;
  const std::string docx = scratch.file("group.docx");
  ASSERT_FALSE(convert_image_with_paths(docx).empty());
  morvent::fixtures::run_command("timeout 180 soffice -env:UserInstallation=file://" + scratch.file("profile") +
                                 " --headless --norestore --convert-to pdf --outdir '" + scratch.path() + "' '" + docx +
                                 "' 2>&1");
  morvent::fixtures::run_command("pdftoppm -r 72 -png -f 1 -l 1 '" + scratch.file("group.pdf") + "' '" +
                                 scratch.file("page") + "' 2>&1");
  const cv::Mat raster = morvent::utils::ImageCodecs::read(scratch.file("page-1.png"), cv::IMREAD_COLOR);
  ASSERT_FALSE(raster.empty()) << "no rendered page";
  struct Point {
    const char* what;
    int x, y;
    cv::Vec3b bgr;
  };
  // Source points turned to the top-left origin of the 792 pt high page.
  const Point points[] = {{"the picture's red half", 110, 792 - 480, {0, 0, 255}},
                          {"the picture's blue half", 180, 792 - 480, {255, 0, 0}},
                          {"the green rectangle over the picture", 135, 792 - 446, {26, 204, 26}}};
  for (const Point& p : points) {
    const cv::Vec3b drawn = colour_at(raster, p.x, p.y);
    EXPECT_LT(cv::norm(cv::Vec3d(drawn) - cv::Vec3d(p.bgr), cv::NORM_L1), 60.0) << p.what << ": " << drawn;
  }
}

// The sheet frame and title-block rules of a drawing-form page (page 4 of the ESKD sample) are
// two emitted path groups whose strokes nest in paint order; they become one vector group, and
// neither is written again on its own.
TEST_F(DocxDrawingGroupConversionTest, ACorpusSheetFrameBecomesOneVectorGroup) {
  const std::string input = (morvent::fixtures::corpus_dir() / "eskdx.pdf").string();
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(input);
  ScratchFolder scratch;
  CConvertOptions options = host_docx_options();
  options.extract_images = true;
  std::snprintf(options.page_ranges, sizeof(options.page_ranges), "4");
  const auto parts = convert_to_docx(input, scratch.file("frame.docx"), options);
  pugi::xml_document document;
  parse_part(parts, "word/document.xml", document);
  const pugi::xpath_node_set drawings = document.select_nodes("//wp:docPr");
  ASSERT_EQ(drawings.size(), 1u);
  const std::string name = drawings.first().node().attribute("name").value();
  EXPECT_EQ(name.rfind("Source Drawing Vector Group source-drawing-p4-", 0), 0u) << name;
  EXPECT_EQ(document.select_nodes("//wps:wsp").size(), document.select_nodes("//wpg:wgp/wps:wsp").size())
      << "every shape sits in the group";
  EXPECT_GE(document.select_nodes("//wpg:wgp/wps:wsp").size(), 2u);
}

}  // namespace
}  // namespace morvent::testing
