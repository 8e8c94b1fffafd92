/*
 * Two documents are written as packages and read back, so the checks cover both the XML text of
 * single parts and, through the schema validator, the file on disk. Both tests therefore keep the
 * path: the entries come back in memory, while the validator is given the file.
 */
#include <gtest/gtest.h>

#include <string>

#include "docx/model/document.h"
#include "docx/model/drawing_group.h"
#include "docx/model/drawing_path_group.h"
#include "docx/model/shape.h"
#include "docx/model/table_of_contentsdt.h"
#include "docx/model/text_frame.h"
#include "docx/model/vml_path_shape.h"
#include "docx_test_support.h"
#include "fixtures/ooxml_validate.h"
#include "floating_content_support.h"

namespace razizov::testing {
namespace {

TEST(FloatingContentPackage, EveryKindPassesTheSchemaCheck) {
  ScratchDir dir;
  model::Doc doc;
  build_floating_content_document(doc);
  const std::string path = dir.file("floating.docx");
  auto entries = write_and_read(doc, path);
  ASSERT_FALSE(entries.empty());
  const std::string& body = entries["word/document.xml"];
  // The space ending "<v:shape " keeps a "<v:shapetype" element from counting as a shape.
  for (const char* element : {"<w:sdt>", "<wpg:wgp>", "<v:shape ", "<wps:txbx>"}) {
    EXPECT_NE(body.find(element), std::string::npos) << element;
  }
  EXPECT_TRUE(entries.count("word/header1.xml"));
  EXPECT_TRUE(entries.count("word/footer1.xml"));
  EXPECT_OOXML_VALID(path);
}

TEST(FloatingContentPackage, NegativePageNumberStartIsNotWrittenAsAHugeValue) {
  ScratchDir dir;
  model::Doc doc;
  doc.appendParagraph("Body");
  // Stored in an unsigned 32-bit field, -3 would become 4294967293; the writer is expected to put
  // 0.
  doc.pageSetup.pageNumberStart = -3;
  const std::string path = dir.file("start.docx");
  auto entries = write_and_read(doc, path);
  EXPECT_NE(entries["word/document.xml"].find("<w:pgNumType w:start=\"0\"/>"), std::string::npos)
      << entries["word/document.xml"];
  EXPECT_OOXML_VALID(path);
}

}  // namespace
}  // namespace razizov::testing
