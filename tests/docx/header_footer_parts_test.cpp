/*
 * Headers and footers are checked from the outside: a document is written as a package, the
 * references in its section properties are resolved through the main part's relationships, and the
 * parts they lead to are compared with the expected XML. Sections that share a header object must
 * share one part, and a section repeats a reference only when it differs from the section before
 * it. The remaining tests cover a lone footer, no header or footer at all, raw XML, and the
 * numbering inside a part.
 */
#include "docx/writer/header_footer_parts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "docx/model/document.h"
#include "docx/model/text_frame.h"
#include "docx_test_support.h"
#include "fixtures/ooxml_validate.h"

namespace razizov::testing::header_footer_parts {
namespace {

using model::Doc;
using model::Footer;
using model::Header;

const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The references of every w:sectPr of the main part, in document order, as
// "header default=header1.xml" lines resolved through the main part's relationships.
std::vector<std::string> section_references(std::map<std::string, std::string>& entries) {
  pugi::xml_document rels;
  rels.load_string(entries["word/_rels/document.xml.rels"].c_str());
  std::map<std::string, std::string> targets;
  for (pugi::xml_node rel : rels.child("Relationships").children("Relationship")) {
    // Ids are resolved to file names so that the expectations do not depend on how the
    // relationships are numbered.
    targets[rel.attribute("Id").value()] = rel.attribute("Target").value();
  }
  pugi::xml_document document;
  document.load_string(entries["word/document.xml"].c_str());
  std::vector<std::string> sections;
  for (pugi::xpath_node found : document.select_nodes("//w:sectPr")) {
    // A section without references still adds an empty line, so the position in the result is the
    // number of the section.
    std::string line;
    for (pugi::xml_node ref : found.node().children()) {
      const std::string name = ref.name();
      if (name != "w:headerReference" && name != "w:footerReference") continue;
      if (!line.empty()) line += ", ";
      // Both "w:headerReference" and "w:footerReference" have a six-letter word after the prefix,
      // so substr(2, 6) gives "header" or "footer". An id with no relationship would show as an
      // empty target.
      line += name.substr(2, 6) + " " + ref.attribute("w:type").value() + "=" +
              targets[ref.attribute("r:id").value()];
    }
    sections.push_back(line);
  }
  return sections;
}

// Three sections whose headers are given by letter; one footer shared by all of them.
std::map<std::string, std::string> write_sections(const std::string& letters, ScratchDir& dir) {
  Doc doc;
  // A std::map does not move its elements when others are added, so the pointers handed to the
  // document below stay valid, and a repeated letter gives the same Header object again.
  std::map<char, Header> headers;
  Footer footer;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    Header& header = headers[letters[i]];
    // Only the first use of a letter adds the text; for "AAB" the second A finds a block already
    // there and leaves it alone.
    if (header.blocks.empty()) header.appendParagraph(std::string("Head ") + letters[i]);
    doc.appendParagraph("Section " + std::to_string(i + 1));
    // A section break closes each section but the last, whose properties belong to the document
    // itself. For "AAB", indexes 0 and 1 append a break and index 2 takes the other branch.
    if (i + 1 < letters.size()) {
      doc.registerSectionForHeaderFooterReuse(&doc.appendSectionBreak(), &header, &footer);
    } else {
      doc.registerLastSectionForHeaderFooterReuse(&header, &footer);
    }
  }
  const std::string path = dir.file(letters + ".docx");
  auto entries = write_and_read(doc, path);
  EXPECT_OOXML_VALID(path);
  return entries;
}

// A header shown again after another one (alternating odd and even pages) references the part
// written for it the first time.
TEST(HeaderFooterParts, EachHeaderIsOnePartThatLaterSectionsInheritOrReference) {
  struct Case {
    std::string letters;
    std::vector<std::string> references;
    std::vector<std::string> header_texts;  // of header1.xml, header2.xml, ...
  };
  // In "AAB" the second section has the same header and footer as the first, so it inherits both
  // and its line is empty. In "ABA" the third section must name header1.xml again, since it would
  // otherwise inherit B from the second. The shared footer is referenced once, by the first
  // section.
  const Case cases[] = {
      {"AAB",
       {"header default=header1.xml, footer default=footer1.xml", "",
        "header default=header2.xml"},
       {"Head A", "Head B"}},
      {"ABA",
       {"header default=header1.xml, footer default=footer1.xml", "header default=header2.xml",
        "header default=header1.xml"},
       {"Head A", "Head B"}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    auto entries = write_sections(c.letters, dir);
    EXPECT_EQ(section_references(entries), c.references) << c.letters;
    for (std::size_t i = 0; i < c.header_texts.size(); ++i) {
      const std::string name = "word/header" + std::to_string(i + 1) + ".xml";
      EXPECT_NE(entries[name].find(c.header_texts[i]), std::string::npos) << name;
      // The relationships part is expected even though these headers refer to nothing.
      EXPECT_TRUE(entries.count("word/_rels/header" + std::to_string(i + 1) + ".xml.rels"));
    }
    // One number past the expected texts: with two headers, header3.xml must not exist, which
    // would show that a repeated header was written twice.
    EXPECT_FALSE(entries.count("word/header" + std::to_string(c.header_texts.size() + 1) +
                               ".xml"));
    EXPECT_FALSE(entries.count("word/footer2.xml")) << c.letters;
  }
}

TEST(HeaderFooterParts, TitlePageSectionGetsDefaultAndFirstReferences) {
  ScratchDir dir;
  Doc doc;
  doc.appendParagraph("Body");
  // The first page gets references of its own, but they lead to the same parts as the default
  // ones. Only a header is filled here, and the footer part is written along with it.
  doc.titlePage = true;
  doc.header().appendParagraph("Top");
  const std::string path = dir.file("title.docx");
  auto entries = write_and_read(doc, path);
  EXPECT_EQ(section_references(entries),
            std::vector<std::string>{"header default=header1.xml, header first=header1.xml, "
                                     "footer default=footer1.xml, footer first=footer1.xml"});
  EXPECT_OOXML_VALID(path);
}

TEST(HeaderFooterParts, DocumentFooterAloneStillWritesTheEmptyHeader) {
  ScratchDir dir;
  Doc doc;
  doc.appendParagraph("Body");
  doc.footer().appendParagraph("Bottom");
  auto entries = write_and_read(doc, dir.file("footer.docx"));
  EXPECT_EQ(section_references(entries),
            std::vector<std::string>{"header default=header1.xml, footer default=footer1.xml"});
  // The end of the root's start tag; what follows it is the whole content of the part.
  const std::string kRootEnd = "wp14\">\n";
  const std::string header = entries["word/header1.xml"];
  // An empty header still needs a block inside w:hdr, so it gets one paragraph. Its exact line
  // height of 1, a twentieth of a point, and zero spacing keep it from taking room on the page.
  EXPECT_EQ(header.substr(header.find(kRootEnd) + kRootEnd.size()),
            "  <w:p>\n    <w:pPr>\n      <w:spacing w:lineRule=\"exact\" w:line=\"1\" "
            "w:before=\"0\" w:after=\"0\" />\n    </w:pPr>\n  </w:p>\n</w:hdr>\n");
  const std::string kEmptyRels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\" />\n";
  EXPECT_EQ(entries["word/_rels/header1.xml.rels"], kEmptyRels);
  EXPECT_NE(entries["[Content_Types].xml"].find(
                "<Override PartName=\"/word/footer1.xml\" ContentType=\"application/"
                "vnd.openxmlformats-officedocument.wordprocessingml.footer+xml\"/>"),
            std::string::npos);
}

TEST(HeaderFooterParts, DocumentWithoutHeadersOrFootersWritesNoPart) {
  ScratchDir dir;
  Doc doc;
  doc.appendParagraph("Body");
  auto entries = write_and_read(doc, dir.file("plain.docx"));
  EXPECT_FALSE(entries.count("word/header1.xml"));
  EXPECT_FALSE(entries.count("word/footer1.xml"));
  // One section with no references, which is a list holding one empty string and not an empty
  // list.
  EXPECT_EQ(section_references(entries), std::vector<std::string>{""});
}

// The body of a part: everything after the root's start tag, compacted.
std::string part_body(const std::string& xml) {
  // The first "<w:" after the XML declaration is the root, and the next '>' ends its start tag.
  // The closing tag stays in the result, so expected strings end with it too.
  const std::size_t root = xml.find("<w:", xml.find("?>"));
  return compact_xml(xml.substr(xml.find('>', root) + 1));
}

TEST(HeaderFooterParts, FirstParagraphMergesWithTheTemplateAndLaterOnesAreBodyParagraphs) {
  ScratchDir dir;
  Doc doc;
  Header& header = doc.header();
  header.rawXml = "<w:p><w:r><w:t>raw</w:t></w:r></w:p>";
  model::Paragraph& first = header.appendParagraph("One");
  first.style.styleId = "Header";
  // Only the spacing before is set, so 120 twips (6 pt) replaces the template's 0 while its line
  // rule, line height and spacing after remain. The second paragraph has an empty w:pPr, which
  // shows that the template reaches the first one only.
  first.setBeforeSpacingTwip(120);
  first.style.jc = 1;
  header.appendParagraph("Two").appendHyperlink("site", "https://example.com/");
  auto entries = write_and_read(doc, dir.file("merge.docx"));
  EXPECT_EQ(part_body(entries["word/header1.xml"]), compact_xml(R"(
    <w:p><w:r><w:t>raw</w:t></w:r></w:p>
    <w:p><w:pPr><w:pStyle w:val="Header"/>
      <w:spacing w:lineRule="exact" w:line="1" w:before="120" w:after="0"/><w:jc w:val="center"/>
    </w:pPr><w:r><w:rPr/><w:t xml:space="preserve">One</w:t></w:r></w:p>
    <w:p><w:pPr/><w:r><w:rPr/><w:t xml:space="preserve">Two</w:t></w:r>
      <w:hyperlink r:id="rId1"><w:r><w:rPr/><w:t>site</w:t></w:r></w:hyperlink></w:p></w:hdr>)"));
  // The header's relationships count from rId1, apart from the main part's.
  EXPECT_NE(entries["word/_rels/header1.xml.rels"].find(
                "Id=\"rId1\" Type=\"" + kRel + "hyperlink\""),
            std::string::npos)
      << entries["word/_rels/header1.xml.rels"];
}

TEST(HeaderFooterParts, MalformedRawXmlIsDroppedAndFooterFramesKeepPartCounters) {
  ScratchDir dir;
  Doc doc;
  // The tags are never closed, so this cannot be parsed; the package must come out valid without
  // it.
  doc.header().rawXml = "<w:p><broken>";
  model::TextFrame& frame =
      doc.footer().appendParagraph().appendTextFrame({0, 0, 12700, 12700}, false, "", "", false);
  frame.appendParagraph("In footer");
  const std::string path = dir.file("counters.docx");
  auto entries = write_and_read(doc, path);
  EXPECT_EQ(entries["word/header1.xml"].find("broken"), std::string::npos);
  const std::string& footer = entries["word/footer1.xml"];
  // Z is 251658240, the base that a floating picture with z order 0 gets as its height.
  EXPECT_NE(footer.find("relativeHeight=\"487333888\""), std::string::npos)  // 235675648 + Z
      << footer;
  // The number is the first value of the drawing id counter.
  EXPECT_NE(footer.find("name=\"Textbox 1000\""), std::string::npos);
  EXPECT_EQ(footer.find("mc:Fallback"), std::string::npos);
  EXPECT_OOXML_VALID(path);
}

}  // namespace
}  // namespace razizov::testing::header_footer_parts
