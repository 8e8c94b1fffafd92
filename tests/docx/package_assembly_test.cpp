/*
 * Checks the package that buildPackage makes from a document model: which parts it holds, in what
 * order, and how the relationship ids are numbered. The first test takes one paragraph through
 * buildPackage and writeToDocx, reads the archive back and compares several small parts as exact
 * text. The other two inspect the Package in memory, one for an empty document and one for a
 * document with links. Order and spacing are compared too, so a change in the writer that keeps
 * the meaning can still break these tests.
 */
#include "docx/writer/package_assembly.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/model/document.h"
#include "docx/package/docx_file.h"
#include "docx_test_support.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/zip_reader.h"

namespace razizov::testing::package_assembly_cases {
namespace {

const std::string kDecl = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
const std::string kW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const std::string kOfficeType = "application/vnd.openxmlformats-officedocument.";

// The closing 1-twip paragraph and the default final section, in schema order.
const std::string kBodyEnd = compact_xml(R"(
  <w:p><w:pPr>
    <w:spacing w:lineRule="exact" w:line="1" w:before="0" w:after="0"/>
    <w:rPr><w:sz w:val="2"/><w:szCs w:val="2"/></w:rPr>
  </w:pPr></w:p>
  <w:sectPr>
    <w:type w:val="continuous"/>
    <w:pgSz w:w="11906" w:h="16838"/>
    <w:pgMar w:top="1440" w:right="1800" w:bottom="1440" w:left="1800" w:header="851"
      w:footer="992" w:gutter="0"/>
    <w:cols w:space="425"/>
  </w:sectPr>)");

// Returns the markup between the body tags without the tags themselves: 8 is the length of the
// opening tag. The closing tag is searched for from the end. If either tag is missing the result
// is empty, so the comparison with the expected body fails.
std::string body_of(const std::string& document_xml) {
  const std::size_t start = document_xml.find("<w:body>");
  const std::size_t end = document_xml.rfind("</w:body>");
  if (start == std::string::npos || end == std::string::npos) return {};
  return document_xml.substr(start + 8, end - start - 8);
}

TEST(PackageAssembly, OneParagraphDocumentYieldsTheElevenEntryPackage) {
  ScratchDir dir;
  model::Doc doc;
  doc.appendParagraph("Hello");
  const std::string path = dir.file("one.docx");
  ASSERT_TRUE(opc::writeToDocx(serialize::buildPackage(doc), path, 6));

  // The eleven entries are the content types, the root relationships, eight parts and the
  // document's relationship part. The document comes last among the parts, and its relationships
  // directly follow it.
  const std::vector<std::string> expected_order = {
      "[Content_Types].xml", "_rels/.rels",           "word/settings.xml",
      "word/fontTable.xml",  "docProps/core.xml",     "docProps/app.xml",
      "word/theme/theme1.xml", "word/numbering.xml",  "word/styles.xml",
      "word/document.xml",   "word/_rels/document.xml.rels"};
  EXPECT_EQ(morvent::fixtures::zip_entry_names(path), expected_order);

  auto entries = morvent::fixtures::zip_entries(path);
  // The text paragraph keeps its empty property elements, and the closing paragraph and section
  // appear although the test did not add them.
  EXPECT_EQ(body_of(entries["word/document.xml"]),
            compact_xml(R"(<w:p><w:pPr/><w:r><w:rPr/><w:t xml:space="preserve">Hello</w:t>
                           </w:r></w:p>)") + kBodyEnd);
  // With position 0, rfind can match at the start alone, so this tests a prefix and not the full
  // namespace list.
  EXPECT_EQ(entries["word/document.xml"].rfind(kDecl + "<w:document xmlns:wpc=", 0), 0u);

  // rIdFontTable takes no number from the counter, so numbering gets rId2 although it is the third
  // link. Settings is the one link here with a space before the closing slash.
  EXPECT_EQ(entries["word/_rels/document.xml.rels"],
            kDecl +
                R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                R"(<Relationship Id="rId1" Type=")" + kRel + R"(settings" Target="settings.xml" />)"
                R"(<Relationship Id="rIdFontTable" Type=")" + kRel + R"(fontTable" Target="fontTable.xml"/>)"
                R"(<Relationship Id="rId2" Type=")" + kRel + R"(numbering" Target="numbering.xml"/>)"
                R"(<Relationship Id="rId3" Type=")" + kRel + R"(styles" Target="styles.xml"/>)"
                "</Relationships>");

  // Targets here start from the package root, so they carry the word/ folder that the document's
  // own links leave out.
  EXPECT_EQ(entries["_rels/.rels"],
            kDecl +
                R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                R"(<Relationship Id="rId1" Type=")" + kRel + R"(officeDocument" Target="word/document.xml"/>)"
                R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>)"
                R"(<Relationship Id="rId3" Type=")" + kRel + R"(extended-properties" Target="docProps/app.xml"/>)"
                "</Relationships>");

  const std::string wml = kOfficeType + "wordprocessingml.";
  // Override entries have an order of their own: the document comes first here but last among the
  // parts in the archive. A PartName starts with a slash, while the zip entry names do not.
  EXPECT_EQ(entries["[Content_Types].xml"],
            kDecl + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                R"(<Default Extension="xml" ContentType="application/xml"/>)"
                R"(<Override PartName="/word/document.xml" ContentType=")" + wml + R"(document.main+xml"/>)"
                R"(<Override PartName="/word/numbering.xml" ContentType=")" + wml + R"(numbering+xml"/>)"
                R"(<Override PartName="/word/styles.xml" ContentType=")" + wml + R"(styles+xml"/>)"
                R"(<Override PartName="/word/settings.xml" ContentType=")" + wml + R"(settings+xml"/>)"
                R"(<Override PartName="/word/fontTable.xml" ContentType=")" + wml + R"(fontTable+xml"/>)"
                R"(<Override PartName="/word/theme/theme1.xml" ContentType=")" + kOfficeType + R"(theme+xml"/>)"
                R"(<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>)"
                R"(<Override PartName="/docProps/app.xml" ContentType=")" + kOfficeType + R"(extended-properties+xml"/>)"
                "</Types>");

  EXPECT_EQ(entries["docProps/app.xml"],
            kDecl +
                R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties")"
                R"( xmlns:vt="http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes">)"
                "<Application>Morvent Conversion SDK 1.2.0</Application></Properties>");
  // The space before dc:description is part of the expected text.
  EXPECT_EQ(entries["docProps/core.xml"],
            kDecl +
                R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties")"
                R"( xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/")"
                R"( xmlns:dcmitype="http://purl.org/dc/dcmitype/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)"
                " <dc:description>Powered by Morvent 1.2.0</dc:description></cp:coreProperties>");

  // Styles and settings are probed by one marker each and not compared in full; 720 twips put the
  // default tab stop at half an inch.
  EXPECT_NE(entries["word/styles.xml"].find("<w:docDefaults>"), std::string::npos);
  EXPECT_NE(entries["word/settings.xml"].find(R"(<w:defaultTabStop w:val="720"/>)"),
            std::string::npos);
  EXPECT_OOXML_VALID(path);
}

TEST(PackageAssembly, DocumentWithoutListsStillCarriesNumbering) {
  const opc::Package package = serialize::buildPackage(model::Doc());
  bool has_numbering = false;
  for (const opc::Part& part : package.parts) has_numbering |= part.name == "word/numbering.xml";
  EXPECT_TRUE(has_numbering);
  const auto& rels = package.partRelationships("word/document.xml");
  // ASSERT stops the test before rels[2] could be read out of range. The four links are settings,
  // font table, numbering and styles.
  ASSERT_EQ(rels.size(), 4u);
  EXPECT_EQ(rels[2].id, "rId2");
  EXPECT_EQ(rels[2].type, kRel + "numbering");
}

TEST(PackageAssembly, HyperlinksTakeCountedIdsBeforeNumberingAndStyles) {
  model::Doc doc;
  doc.appendParagraph().appendHyperlink("one", "https://example.com/a");
  doc.appendParagraph().appendHyperlink("two", "https://example.com/b?x=1&y=2");
  const opc::Package package = serialize::buildPackage(doc);
  const auto& rels = package.partRelationships("word/document.xml");
  // Counting runs on past the links: settings takes rId1, the two hyperlinks rId2 and rId3, then
  // numbering rId4 and styles rId5. A third hyperlink would push numbering to rId5, so code must
  // not rely on fixed ids for these parts.
  const std::vector<std::string> expected_ids = {"rId1", "rIdFontTable", "rId2",
                                                 "rId3", "rId4",         "rId5"};
  std::vector<std::string> ids;
  for (const auto& rel : rels) ids.push_back(rel.id);
  EXPECT_EQ(ids, expected_ids);
  EXPECT_EQ(rels[2].type, kRel + "hyperlink");
  EXPECT_EQ(rels[4].type, kRel + "numbering");
  EXPECT_EQ(rels[5].type, kRel + "styles");
}

}  // namespace
}  // namespace razizov::testing::package_assembly_cases
