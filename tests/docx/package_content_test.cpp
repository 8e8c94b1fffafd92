/*
 * Writes documents that mix many kinds of content and checks that the parts they need exist, are
 * linked and form a valid package. The fill helper builds the shared content; a test may add to
 * it, then write_and_read saves the file and returns its entries for the checks. Adding pictures
 * or numberings to fill shifts the ids that the tests expect.
 */
#include <gtest/gtest.h>

#include <string>

#include "docx/maker/font_table_entries.h"
#include "docx/model/document.h"
#include "docx_test_support.h"
#include "fixtures/ooxml_validate.h"
#include "floating_content_support.h"

namespace razizov::testing::package_content {
namespace {

const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// A document with a merged table, a picture, a numbered list and a symbol run.
void fill(model::Doc& doc, const model::Image::FileData& picture) {
  doc.appendParagraph("Title");
  model::Table& table = doc.appendTable(3, 3);
  table.setTableColumnWidthsPt({100, 100, 100});
  table.row(0).cell(0).appendParagraph("merged");
  table.row(1).cell(2).setFillColor("EEEEEE");
  table.mergeCells(0, 0, 0, 1);
  table.mergeCells(1, 2, 2, 2);
  table.row(2).height = 400;
  // This is not a height rule that WordprocessingML defines, so writing it through unchanged would
  // give invalid markup.
  table.row(2).heightRule = "unknown";
  model::Paragraph& with_picture = doc.appendParagraph();
  // 12700 EMU are one point, so the first picture is 1 by 2 points. The same bytes are placed
  // twice and yield two media files, not a shared one.
  with_picture.appendImage(picture, model::RectEmu{0, 0, 12700, 25400}, 0, "embedded", true);
  with_picture.appendImage(picture, model::RectEmu{100, 100, 5000, 5000}, 2, "wrapTight", true);
  nimbel::common::ListNumberingStyle style;
  style.levels.resize(2);
  style.levels[0].num_fmt = nimbel::common::LevelNumFmt::kBullet;
  style.levels[0].ascii_font = "Wingdings";
  style.levels[0].tab_position = 18;
  style.levels[1].num_fmt = nimbel::common::LevelNumFmt::kLowerRoman;
  style.levels[1].level = 4;
  doc.appendCustomNumbering(style).appendParagraph().appendText("item");
  doc.insertNumbering(2);
  doc.appendSymbolNumbering("\xE2\x97\x8F", "Wingdings", "", "#00ff00").appendParagraph();
  doc.appendParagraph().appendRun().appendWingdingsChar("l");
}

TEST(PackageContent, TablePictureAndNumberingPartsAreValid) {
  ScratchDir dir;
  model::Doc doc;
  fill(doc, {{0xFF, 0xD8, 0xFF, 0xD9}, "jpg"});
  // This must follow fill, since the fonts are resolved from the document's content; Wingdings,
  // used by a list and by the symbol run, is looked for below.
  doc.fontTable = morvent::conversion::docx::resolve_font_table(doc);
  const std::string path = dir.file("content.docx");
  auto entries = write_and_read(doc, path);
  ASSERT_FALSE(entries.empty());
  // Media files are named after their relationship ids. Settings holds rId1, so the pictures get
  // rId2 and rId3, and numbering and styles move on to rId4 and rId5.
  EXPECT_EQ(entries.count("word/media/rId2.jpg"), 1u);
  EXPECT_EQ(entries.count("word/media/rId3.jpg"), 1u);
  EXPECT_NE(entries["[Content_Types].xml"].find(R"(<Default Extension="jpg" ContentType="image/jpeg"/>)"),
            std::string::npos);
  const std::string& rels = entries["word/_rels/document.xml.rels"];
  EXPECT_NE(rels.find(R"(Id="rId4" Type=")" + kRel + R"(numbering")"), std::string::npos) << rels;
  EXPECT_NE(rels.find(R"(Id="rId5" Type=")" + kRel + R"(styles")"), std::string::npos) << rels;
  EXPECT_NE(entries["word/numbering.xml"].find(R"(<w:num w:numId="3">)"), std::string::npos);
  EXPECT_NE(entries["word/fontTable.xml"].find(R"(<w:font w:name="Wingdings">)"), std::string::npos);
  EXPECT_OOXML_VALID(path);
}

TEST(PackageContent, EveryKindTogetherIsValid) {
  ScratchDir dir;
  const model::Image::FileData picture{{0x89, 'P', 'N', 'G'}, "png"};
  model::Doc doc;
  fill(doc, picture);
  build_floating_content_document(doc);
  doc.header().appendParagraph().appendImage(picture, model::RectEmu{0, 0, 12700, 12700}, 0, "embedded", true);
  const std::string path = dir.file("every_kind.docx");
  auto entries = write_and_read(doc, path);
  ASSERT_FALSE(entries.empty());
  // The header counts its own ids from rId1, and the header1 folder keeps its pictures apart from
  // those of the document.
  EXPECT_EQ(entries.count("word/media/header1/rId1.png"), 1u);
  for (const char* element : {"<w:tbl>", "<pic:pic ", "<w:sdt>", "<wpg:wgp>", "<v:shape "}) {
    EXPECT_NE(entries["word/document.xml"].find(element), std::string::npos) << element;
  }
  EXPECT_OOXML_VALID(path);
}

}  // namespace
}  // namespace razizov::testing::package_content
