/*
 * The serializer is called directly on a document and its whole output compared as one string, so
 * the order of elements, the padding of numbers and the values for unset fields are all fixed by
 * the test. The same document then goes through the package writer, which shows that the schema
 * accepts that output.
 */
#include "docx/writer/font_table_xml.h"

#include <gtest/gtest.h>

#include <string>

#include "docx/model/document.h"
#include "docx_test_support.h"
#include "fixtures/ooxml_validate.h"

namespace razizov::testing {
namespace {

// The serializer writes the entries it is given, in their order and field by field; it reads
// no catalogue, so a face nobody has installed is written as the entry describes it.
TEST(FontTableXml, WritesTheEntriesTheDocumentHolds) {
  model::Doc doc;
  model::FontTableEntry full;
  full.name = "Uninstalled Face";
  full.altName = "UninstalledFace-Regular";
  // Each value becomes two hex digits, so 2, 11, 6 starts the string as 020B06.
  full.panose = {{2, 11, 6, 4, 2, 2, 2, 2, 2, 4}};
  full.charset = 0x86;
  full.family = model::FontFamilyClass::kSwiss;
  full.trueType = false;
  full.fixedPitch = true;
  // The first four words are written as usb0 to usb3, the last two as csb0 and csb1, each padded
  // to eight digits: 0x1FF gives 000001FF.
  full.signature = model::FontSignature{{0xE0002AFF, 0x4000207B, 0, 0}, {0x1FF, 0}};
  // With only a name set, the optional altName, panose1 and sig are left out, while charset,
  // family and pitch are still written with their defaults. The ampersand shows that names are
  // escaped.
  model::FontTableEntry bare;
  bare.name = "Bare & Plain";
  doc.fontTable = {full, bare};
  const std::string xml = serialize::detail::build_font_table_xml(doc);
  EXPECT_EQ(xml, R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:fonts xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                 R"(<w:font w:name="Uninstalled Face"><w:altName w:val="UninstalledFace-Regular"/><w:panose1 w:val="020B0604020202020204"/>)"
                 R"(<w:charset w:val="86"/><w:family w:val="swiss"/><w:notTrueType/><w:pitch w:val="fixed"/>)"
                 R"(<w:sig w:usb0="E0002AFF" w:usb1="4000207B" w:usb2="00000000" w:usb3="00000000" w:csb0="000001FF" w:csb1="00000000"/></w:font>)"
                 R"(<w:font w:name="Bare &amp; Plain"><w:charset w:val="00"/><w:family w:val="auto"/><w:pitch w:val="variable"/></w:font>)"
                 "</w:fonts>");

  ScratchDir dir;
  doc.appendParagraph("x");
  const std::string path = dir.file("fonts.docx");
  ASSERT_FALSE(write_and_read(doc, path).empty());
  EXPECT_OOXML_VALID(path);
}

TEST(FontTableXml, NoEntriesGiveAnEmptyTable) {
  EXPECT_EQ(serialize::detail::build_font_table_xml(model::Doc()),
            R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:fonts xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)");
}

TEST(FontTableHex, EightUpperCaseDigits) {
  // Six significant digits get two leading zeros; the next value fills all eight.
  EXPECT_EQ(serialize::detail::uint32_to_hex(0xABCDEF), "00ABCDEF");
  EXPECT_EQ(serialize::detail::uint32_to_hex(0xFFFFFFFF), "FFFFFFFF");
}

}  // namespace
}  // namespace razizov::testing
