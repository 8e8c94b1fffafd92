/*
 * Checks the settings, theme and property parts at three depths: exact text, parsed XML, and
 * schema validation of a written document. The expected settings are put together from a constant
 * head and a constant body, with the optional elements placed before or after that body. The
 * package test compares the theme and property parts of an empty document with those of a filled
 * one. The last test goes through a file on disk, so it also covers how the parts fit together.
 */
#include "docx/writer/settings_xml.h"

#include <gtest/gtest.h>

#include <string>

#include "docx/model/document.h"
#include "docx/writer/package_assembly.h"
#include "docx/writer/properties_xml.h"
#include "docx/writer/theme_xml.h"
#include "docx_test_support.h"
#include "fixtures/ooxml_validate.h"

namespace razizov::testing {
namespace {

// The comparison is textual, so attribute order counts as much as content. Each prefix listed in
// mc:Ignorable must also be declared here, since markup compatibility resolves those prefixes
// through the namespaces in scope.
const std::string kSettingsHead = compact_xml(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:settings
    xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006"
    xmlns:o="urn:schemas-microsoft-com:office:office"
    xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math"
    xmlns:v="urn:schemas-microsoft-com:vml"
    xmlns:w10="urn:schemas-microsoft-com:office:word"
    xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"
    xmlns:w14="http://schemas.microsoft.com/office/word/2010/wordml"
    xmlns:w15="http://schemas.microsoft.com/office/word/2012/wordml"
    xmlns:w16cex="http://schemas.microsoft.com/office/word/2018/wordml/cex"
    xmlns:w16cid="http://schemas.microsoft.com/office/word/2016/wordml/cid"
    xmlns:w16="http://schemas.microsoft.com/office/word/2018/wordml"
    xmlns:w16sdtdh="http://schemas.microsoft.com/office/word/2020/wordml/sdtdatahash"
    xmlns:w16se="http://schemas.microsoft.com/office/word/2015/wordml/symex"
    xmlns:sl="http://schemas.openxmlformats.org/schemaLibrary/2006/main"
    mc:Ignorable="w14 w15 w16se w16cid w16 w16cex w16sdtdh">)");

// w:doNotExpandShiftReturn sits in w:compat, where the schema puts it.
const std::string kSettingsBody = compact_xml(R"(
    <w:defaultTabStop w:val="720"/>
    <w:characterSpacingControl w:val="doNotCompress"/>
    <w:compat><w:ulTrailSpace/><w:doNotExpandShiftReturn/><w:shapeLayoutLikeWW8/><w:useFELayout/>
      <w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word"
        w:val="14"/></w:compat>)");

TEST(SettingsXml, PlainDocumentHasOnlyTheFixedSettings) {
  EXPECT_EQ(serialize::detail::build_settings_xml(model::Doc()),
            kSettingsHead + kSettingsBody + "</w:settings>");
}

// The background and protection elements precede the fixed body and the variables follow w:compat,
// because the settings schema is a sequence. For the background just a switch is written: the
// colour EEEEEE does not appear in this part.
TEST(SettingsXml, BackgroundProtectionAndVariablesTakeTheirSchemaPlaces) {
  model::Doc doc;
  doc.backgroundColor = "EEEEEE";
  doc.readOnly = true;
  doc.addVars({{"b", "2"}});
  // The second call merges by name: b changes from 2 to 3 instead of appearing twice, and a is
  // written first although it was added later. Its value also checks that & and < are escaped
  // inside an attribute.
  doc.addVars({{"a", "1&<"}, {"b", "3"}});
  EXPECT_EQ(serialize::detail::build_settings_xml(doc),
            kSettingsHead + "<w:displayBackgroundShape/>" +
                R"(<w:documentProtection w:edit="readOnly" w:enforcement="1"/>)" + kSettingsBody +
                R"(<w:docVars><w:docVar w:name="a" w:val="1&amp;&lt;"/>)"
                R"(<w:docVar w:name="b" w:val="3"/></w:docVars></w:settings>)");
}

TEST(FixedParts, ThemeAndPropertiesDoNotDependOnTheDocument) {
  model::Doc plain;
  model::Doc busy;
  busy.appendParagraph("x");
  busy.readOnly = true;
  // A missing part yields an empty string, so two packages that both lack it would compare equal.
  // The emptiness check on the first package rules that out.
  auto part = [](const opc::Package& package, const std::string& name) {
    for (const opc::Part& p : package.parts) {
      if (p.name == name) return std::string(p.data.begin(), p.data.end());
    }
    return std::string();
  };
  const opc::Package a = serialize::buildPackage(plain);
  const opc::Package b = serialize::buildPackage(busy);
  // With docProps/core.xml in the list, a value that changes from build to build, such as a
  // creation time, could break the comparison.
  for (const char* name : {"word/theme/theme1.xml", "docProps/core.xml", "docProps/app.xml"}) {
    EXPECT_FALSE(part(a, name).empty()) << name;
    EXPECT_EQ(part(a, name), part(b, name)) << name;
  }
}

TEST(FixedParts, ThemeCarriesTheSchemeWithCompleteStyleLists) {
  const std::string theme = serialize::detail::build_theme1_xml();
  pugi::xml_document xml;
  // The lookups below need no null checks: pugixml returns a null node or an empty value for a
  // missing name, so a lost element shows up as a failed comparison.
  ASSERT_TRUE(xml.load_string(theme.c_str()));
  pugi::xml_node root = xml.document_element();
  EXPECT_STREQ(root.attribute("name").value(), "Office Theme");
  pugi::xml_node elements = root.child("a:themeElements");
  EXPECT_EQ(node_xml(elements.child("a:clrScheme").child("a:dk1")),
            R"(<a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1>)");
  EXPECT_EQ(node_xml(elements.child("a:clrScheme").child("a:folHlink")),
            R"(<a:folHlink><a:srgbClr val="800080"/></a:folHlink>)");
  pugi::xml_node minor = elements.child("a:fontScheme").child("a:minorFont");
  EXPECT_STREQ(minor.child("a:latin").attribute("typeface").value(), "Calibri");
  EXPECT_STREQ(minor.find_child_by_attribute("a:font", "script", "Hans").attribute("typeface").value(),
               "\xE5\xAE\x8B\xE4\xBD\x93");
  EXPECT_STREQ(minor.find_child_by_attribute("a:font", "script", "Thai").attribute("typeface").value(),
               "Cordia New");
  // The schema asks for at least three entries per list; the gradient stops name their colour.
  pugi::xml_node format = elements.child("a:fmtScheme");
  // Counting the child nodes pins each list at exactly three, the smallest length the schema
  // accepts.
  for (const char* list : {"a:fillStyleLst", "a:lnStyleLst", "a:effectStyleLst", "a:bgFillStyleLst"}) {
    EXPECT_EQ(std::distance(format.child(list).begin(), format.child(list).end()), 3) << list;
  }
  EXPECT_EQ(node_xml(format.child("a:fillStyleLst").child("a:gradFill").child("a:gsLst").first_child()),
            R"(<a:gs pos="0"><a:schemeClr val="phClr"><a:tint val="50000"/></a:schemeClr></a:gs>)");
  EXPECT_TRUE(root.child("a:objectDefaults"));
  EXPECT_TRUE(root.child("a:extraClrSchemeLst"));
}

TEST(FixedParts, SettingsWithEveryOptionPassTheSchemas) {
  model::Doc doc;
  doc.backgroundColor = "FFEEDD";
  doc.readOnly = true;
  doc.addVars({{"name", "value"}});
  doc.appendParagraph("x");
  ScratchDir dir;
  const std::string path = dir.file("settings.docx");
  // A fatal assertion, because the validator on the next line needs the written file.
  ASSERT_FALSE(write_and_read(doc, path).empty());
  EXPECT_OOXML_VALID(path);
}

}  // namespace
}  // namespace razizov::testing
