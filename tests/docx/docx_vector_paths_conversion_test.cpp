// Generated vector drawings through a whole DOCX conversion: what becomes DrawingML shapes, and
// absurd coordinates that must neither break the conversion nor reach the package.
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "../api/scratch_folder.h"
#include "docx_conversion_support.h"
#include "fixtures/path_fixtures.h"
#include "pdf/reader_test_support.h"

namespace morvent::conversion::docx::testing {
namespace {

CConvertOptions drawing_options() {
  CConvertOptions options = morvent::testing::host_docx_options();
  options.extract_images = true;
  return options;
}

std::size_t count(const pugi::xml_document& xml, const char* xpath) { return xml.select_nodes(xpath).size(); }

class DocxVectorPathsConversionTest : public morvent::base::testing::ReaderTest {};

TEST_F(DocxVectorPathsConversionTest, DashedClippedCompoundAndCurvedPathsBecomeShapes) {
  const morvent::testing::ScratchFolder scratch;
  const auto parts = morvent::testing::convert_to_docx(morvent::fixtures::vector_drawings_pdf(),
                                                       scratch.file("out.docx"), drawing_options());
  pugi::xml_document body;
  morvent::testing::parse_part(parts, "word/document.xml", body);
  EXPECT_EQ(count(body, "//wp:docPr[@descr='morvent-path-visual-fallback']"), 0u);
  EXPECT_GE(count(body, "//wpg:wgp//a:custGeom"), 4u);
  EXPECT_EQ(count(body, "//a:ln/a:prstDash[@val='dash']"), 1u);
  EXPECT_GE(count(body, "//a:cubicBezTo"), 4u);
  // The ring keeps its hole: both squares in one path.
  EXPECT_GE(count(body, "//a:path[count(a:moveTo)=2]"), 1u);
}

TEST_F(DocxVectorPathsConversionTest, CoordinatesOfAThousandMillionPointsConvert) {
  const morvent::testing::ScratchFolder scratch;
  const auto parts = morvent::testing::convert_to_docx(morvent::fixtures::huge_coordinate_paths_pdf(),
                                                       scratch.file("out.docx"), drawing_options());
  // The conversion succeeds without undefined behaviour (the sanitizer build stops at any), and
  // every offset and extent written fits the schema's 32-bit range (checked by the validator).
  EXPECT_NE(parts.find("word/document.xml"), parts.end());
}

}  // namespace
}  // namespace morvent::conversion::docx::testing
