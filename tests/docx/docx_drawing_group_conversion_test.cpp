// A picture and the path painted on it, converted to DOCX: the two outputs become one drawing
// group, and the writer suppresses the outputs it replaced.
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "../api/scratch_folder.h"
#include "docx_conversion_support.h"
#include "fixtures/image_fixtures.h"
#include "pdf/reader_test_support.h"

namespace morvent::testing {
namespace {

using DocxDrawingGroupConversionTest = morvent::base::testing::ReaderTest;

TEST_F(DocxDrawingGroupConversionTest, APictureAndItsPathsBecomeOneNamedDrawingGroup) {
  ScratchFolder scratch;
  CConvertOptions options = host_docx_options();
  options.extract_images = true;
  const auto parts = convert_to_docx(morvent::fixtures::image_with_paths_pdf(), scratch.file("out.docx"), options);
  pugi::xml_document document;
  parse_part(parts, "word/document.xml", document);
  const pugi::xpath_node_set drawings = document.select_nodes("//wp:docPr");
  ASSERT_EQ(drawings.size(), 1u) << "the replaced picture and path group are not written again";
  const std::string name = drawings.first().node().attribute("name").value();
  EXPECT_EQ(name.rfind("Source Drawing Group source-drawing-p1-leaf_image_path_run-", 0), 0u) << name;
  EXPECT_EQ(document.select_nodes("//wpg:wgp/pic:pic").size(), 1u);
  EXPECT_EQ(document.select_nodes("//wpg:wgp/wps:wsp").size(), 1u);
  // The picture is painted first, so it is the group's first child.
  const pugi::xml_node group = document.select_node("//wpg:wgp").node();
  EXPECT_STREQ(group.find_child([](pugi::xml_node n) {
                      return std::string(n.name()) == "pic:pic" || std::string(n.name()) == "wps:wsp";
                    }).name(),
               "pic:pic");
}

}  // namespace
}  // namespace morvent::testing
