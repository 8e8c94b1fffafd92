/*
 * Checks the font table written for a document: which font names are gathered from it and what
 * metadata each one receives. A test fills the shared font catalogue, builds a document, and has
 * the fixture resolve the table and serialize it, so the assertions cover both steps at once.
 * Metadata comes from catalogue faces, from a curated list of families or from keywords in the
 * name. The catalogue must be set before the table is resolved.
 */
#include "docx/maker/font_table_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/model/document.h"
#include "docx/model/drawing_group.h"
#include "docx/model/table_of_contentsdt.h"
#include "docx/model/text_frame.h"
#include "docx/writer/font_table_xml.h"
#include "font/font_data_base.h"

namespace razizov::testing {
namespace {

using morvent::conversion::docx::resolve_font_table;
using nimbel::common::FontInfo;
using nimbel::font::FontDataBase;

// Each case runs against a small catalogue of its own, emptied afterwards, and reads the
// resolved table as the written part.
class FontTableEntries : public ::testing::Test {
 protected:
  // The catalogue is a single shared instance, so faces left behind would reach the next test in
  // the process.
  void TearDown() override { FontDataBase::get_instance().clear(); }

  static void use_catalogue(std::vector<FontInfo> faces) {
    FontDataBase::get_instance().set_font_info(std::move(faces));
  }

  static std::string font_table_xml(model::Doc& doc) {
    // The resolved table has to be stored in the document before the writer is called with it,
    // hence the non-const reference.
    doc.fontTable = resolve_font_table(doc);
    return serialize::detail::build_font_table_xml(doc);
  }

  // The w:font elements of the part, concatenated.
  static std::string fonts_of(model::Doc& doc) {
    const std::string xml = font_table_xml(doc);
    // The inner search finds the root's opening tag and the outer one its closing bracket, so
    // start is the first character after the tag. A root without an end tag yields an empty
    // string.
    const std::size_t start = xml.find('>', xml.find("<w:fonts")) + 1;
    const std::size_t end = xml.rfind("</w:fonts>");
    return end == std::string::npos ? "" : xml.substr(start, end - start);
  }
};

FontInfo face(const std::string& key, bool truetype) {
  FontInfo info;
  info.family = key;
  info.normalized_family = key;
  info.postscript_name = key + "-Regular";
  info.truetype = truetype;
  // Each value appears in w:panose1 as two hex digits, so 2, 11, 6, 4 start it as 020B0604.
  info.panose = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4};
  info.unicode_ranges = {0xE0002AFF, 0x4000207B, 0, 0};
  info.codepage_ranges = {0x1FF, 0};
  return info;
}

// Fits only curated names that are their own alternative and have variable pitch; other entries
// are spelled out in their tests.
std::string minimal(const std::string& name) {
  return R"(<w:font w:name=")" + name + R"("><w:altName w:val=")" + name +
         R"("/><w:charset w:val="00"/><w:family w:val="auto"/><w:pitch w:val="variable"/></w:font>)";
}

TEST_F(FontTableEntries, DefaultFontListGivesThreeCuratedFonts) {
  use_catalogue({});
  model::Doc doc;
  const std::string xml = font_table_xml(doc);
  // doc.fonts is left as the constructor made it. The whole part is compared, so the XML
  // declaration and the namespace are checked here as well.
  EXPECT_EQ(xml, R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:fonts xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)" +
                     minimal("Arial") + minimal("Calibri") + minimal("Times New Roman") +
                     "</w:fonts>");
}

// Curated families are known without the catalogue: their native names, their pitch and the
// family a native name stands for come from the curated list.
TEST_F(FontTableEntries, CuratedFamiliesAndTheirNativeNamesGetMinimalMetadata) {
  const std::string song = "\xE5\xAE\x8B\xE4\xBD\x93";  // the native name of SimSun
  use_catalogue({});
  model::Doc doc;
  doc.fonts = {"Courier New", "SimSun", song};
  const std::string variable = R"(<w:charset w:val="00"/><w:family w:val="auto"/><w:pitch w:val="variable"/></w:font>)";
  // SimSun and its native name each get an entry and name each other in w:altName, while Courier
  // New names itself and is the only one of the three with fixed pitch.
  EXPECT_EQ(fonts_of(doc),
            R"(<w:font w:name="Courier New"><w:altName w:val="Courier New"/><w:charset w:val="00"/>)"
            R"(<w:family w:val="auto"/><w:pitch w:val="fixed"/></w:font>)"
            R"(<w:font w:name="SimSun"><w:altName w:val=")" + song + R"("/>)" + variable +
                R"(<w:font w:name=")" + song + R"("><w:altName w:val="SimSun"/>)" + variable);
}

TEST_F(FontTableEntries, CatalogueFacesGetFullMetadata) {
  FontInfo mono = face("plexmono", false);
  mono.fixed_pitch = true;
  FontInfo curated_face = face("arial", true);
  // Without the catalogue Arial is written as auto and variable, so the modern and fixed expected
  // below come from this face. The entry still keeps its curated alternative name and gets neither
  // panose nor signature.
  curated_face.fixed_pitch = true;
  use_catalogue({curated_face, mono});
  model::Doc doc;
  // "Plex Mono" finds the face stored as "plexmono", so capitals and the space do not matter in
  // the lookup. The entries come out sorted, with Arial first although it is listed second.
  doc.fonts = {"Plex Mono", "Arial"};
  EXPECT_EQ(fonts_of(doc),
            R"(<w:font w:name="Arial"><w:altName w:val="Arial"/><w:charset w:val="00"/><w:family w:val="modern"/><w:pitch w:val="fixed"/></w:font>)"
            R"(<w:font w:name="Plex Mono"><w:altName w:val="plexmono-Regular"/><w:panose1 w:val="020B0604020202020204"/>)"
            R"(<w:charset w:val="00"/><w:family w:val="modern"/><w:notTrueType/><w:pitch w:val="fixed"/>)"
            R"(<w:sig w:usb0="E0002AFF" w:usb1="4000207B" w:usb2="00000000" w:usb3="00000000" w:csb0="000001FF" w:csb1="00000000"/></w:font>)");
}

TEST_F(FontTableEntries, UnknownNamesGetKeywordMetadata) {
  struct Case {
    std::string name;
    std::string expected;
  };
  // The capitals in the first name show that keywords match in any case and inside a longer word.
  // None of these entries has a w:altName, as nothing is known about the family.
  const Case cases[] = {
      {"MyWINGDINGS", R"(<w:charset w:val="02"/><w:family w:val="decorative"/>)"},
      {"Foo Sans Serif", R"(<w:charset w:val="00"/><w:family w:val="roman"/>)"},
      {"Foo Gothic", R"(<w:charset w:val="00"/><w:family w:val="swiss"/>)"},
      {"Plain", R"(<w:charset w:val="00"/><w:family w:val="auto"/>)"},
  };
  use_catalogue({});
  for (const Case& c : cases) {
    // A new document for each case, with its default font list replaced, leaves exactly one w:font
    // to compare.
    model::Doc doc;
    doc.fonts = {c.name};
    EXPECT_EQ(fonts_of(doc), R"(<w:font w:name=")" + c.name + R"(">)" + c.expected +
                                 R"(<w:pitch w:val="variable"/></w:font>)")
        << c.name;
  }
}

TEST_F(FontTableEntries, GathersRunTableNumberingAndSymbolFontsCaseSensitively) {
  use_catalogue({});
  model::Doc doc;
  doc.fonts = {"Times New Roman"};
  model::Paragraph& paragraph = doc.appendParagraph();
  paragraph.appendRun("x", 10, "times new roman", "");
  // No run names Wingdings here; the symbol character alone brings that font into the table.
  paragraph.appendRun().appendWingdingsChar("l");
  doc.appendTable(1, 1).row(0).cell(0).appendParagraph().appendRun("y", 10, "Cell Face", "");
  doc.insertCustomSymbolNumbering("*", "Symbol Face", "", "");
  const std::string xml = fonts_of(doc);
  std::vector<std::string> names;
  for (std::size_t at = xml.find("w:name=\""); at != std::string::npos; at = xml.find("w:name=\"", at + 1)) {
    // 8 is the length of the searched text up to and including the opening quote, so start is the
    // first character of the name.
    const std::size_t start = at + 8;
    names.push_back(xml.substr(start, xml.find('"', start) - start));
  }
  // Upper-case letters sort before lower-case ones, which puts "times new roman" after
  // "Wingdings". Both spellings of the family keep an entry of their own.
  EXPECT_EQ(names, (std::vector<std::string>{"Cell Face", "Symbol Face", "Times New Roman",
                                             "Wingdings", "times new roman"}));
  EXPECT_NE(xml.find(minimal("Times New Roman")), std::string::npos);
  // The lower-case spelling is still recognised as the curated family and gets its proper name as
  // the alternative.
  EXPECT_NE(xml.find(R"(<w:font w:name="times new roman"><w:altName w:val="Times New Roman"/>)"),
            std::string::npos);
}

TEST_F(FontTableEntries, TextBoxesAndEntriesCountButContentsControlsDoNot) {
  use_catalogue({});
  model::Doc doc;
  // Removes the default names, so the table depends on what the content below uses.
  doc.fonts.clear();
  model::Paragraph& anchor = doc.appendParagraph();
  anchor.appendTextFrame({0, 0, 100, 100}, false, "", "", false)
      .appendParagraph()
      .appendRun("f", 10, "Frame Face", "");
  model::DrawingGroupTextBox box({0, 0, 100, 100});
  // The text must be added before the box is moved into the group, and the group completed before
  // it is moved into the paragraph.
  box.appendParagraph().appendRun("g", 10, "Group Face", "");
  model::DrawingGroupProperties group;
  group.children.emplace_back(std::move(box));
  anchor.appendDrawingGroup(std::move(group));
  auto entry = std::make_unique<model::MenuParagraph>("_Toc1", "Title", 1);
  // This font is named only by the style of the entry's tab run.
  entry->tabRunStyle.ascii = "Tab Face";
  doc.blocks.push_back(std::move(entry));
  auto toc = std::make_unique<model::TableOfContentSDT>();
  toc->appendParagraph().appendRun("c", 10, "Control Face", "");
  // Entry and control go into the same block list, so it is the kind of block that decides whether
  // its fonts count.
  doc.blocks.push_back(std::move(toc));
  const std::string xml = fonts_of(doc);
  for (const char* name : {"Frame Face", "Group Face", "Tab Face"}) {
    EXPECT_NE(xml.find(std::string("w:name=\"") + name + "\""), std::string::npos) << name;
  }
  // Searches for the bare name, so it would also be caught as an alternative name.
  EXPECT_EQ(xml.find("Control Face"), std::string::npos);
}

}  // namespace
}  // namespace razizov::testing
