#include "docx/writer/body_flush.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "docx/model/document.h"
#include "docx/writer/document_xml.h"
#include "docx/writer/header_footer_parts.h"
#include "docx/writer/package_assembly.h"

namespace razizov::testing {
namespace {

struct MainPart {
  std::string xml;
  std::size_t body_nodes_before_save = 0;  // children the body's tree still held
};

// The main part of `doc` with the body's settled children written every `batch` blocks, header
// and footer references added as a package build adds them.
MainPart main_part(const model::Doc& doc, std::size_t batch) {
  opc::Package package;
  serialize::detail::SerializationState state;
  auto body = serialize::detail::build_document_xml(package, doc, state, batch);
  serialize::detail::emit_document_header_footer_parts(package, doc, state, body->sectPr,
                                                       body->sectionNodes);
  MainPart out;
  for (pugi::xml_node child : body->document.document_element().child("w:body").children()) {
    (void)child;
    ++out.body_nodes_before_save;
  }
  serialize::detail::emit_document_main_part(package, *body);
  for (const opc::Part& part : package.parts) {
    if (part.name == "word/document.xml") out.xml.assign(part.data.begin(), part.data.end());
  }
  return out;
}

// Sections with their own headers, a section break right after a table (it goes into the
// paragraph before the table), two breaks in a row, a contents block and a table at the end.
void fill_sectioned_document(model::Doc& doc, std::map<int, model::Header>& headers) {
  for (int section = 0; section < 6; ++section) {
    headers[section].appendParagraph("Head " + std::to_string(section));
    for (int i = 0; i < 7; ++i) doc.appendParagraph("Section " + std::to_string(section) + " line " + std::to_string(i));
    if (section % 2 == 1) doc.appendTable(2, 3);
    if (section == 3) doc.appendTableOfContentSDT();
    doc.registerSectionForHeaderFooterReuse(&doc.appendSectionBreak(), &headers[section], nullptr);
    if (section == 4) doc.appendSectionBreak();
  }
  doc.appendParagraph("Last section");
  doc.appendTable(1, 1);
}

TEST(BodyFlushTest, MainPartIsTheSameWhateverTheBatch) {
  std::map<int, model::Header> headers;
  model::Doc doc;
  fill_sectioned_document(doc, headers);
  const MainPart whole = main_part(doc, 0);
  ASSERT_NE(whole.xml.find("Section 5 line 6"), std::string::npos);
  ASSERT_NE(whole.xml.find("w:headerReference"), std::string::npos);
  EXPECT_EQ(whole.xml.find("<?morvent"), std::string::npos) << "a marker left in the part";
  for (const std::size_t batch : {1u, 2u, 5u, 64u}) {
    const MainPart flushed = main_part(doc, batch);
    EXPECT_EQ(flushed.xml, whole.xml) << "batch " << batch;
    if (batch == 1) {
      // What stays: one marker per run, the seven section paragraphs and the last lines.
      EXPECT_LT(flushed.body_nodes_before_save * 2, whole.body_nodes_before_save);
    }
  }
}

TEST(BodyFlushTest, SpliceReplacesTheMarkersInOrder) {
  struct Case {
    const char* name;
    std::string xml;
    std::vector<std::string> segments;
    std::string expected;
  };
  const Case cases[] = {
      {"none", "<a><b/></a>", {}, "<a><b/></a>"},
      {"two", "<a><?morvent-flushed?><s/><?morvent-flushed?></a>", {"<p>1</p>", "<p>2</p>"},
       "<a><p>1</p><s/><p>2</p></a>"},
      {"other instruction kept", "<?xml version=\"1.0\"?><a><?other?><?morvent-flushed?></a>",
       {"<p/>"}, "<?xml version=\"1.0\"?><a><?other?><p/></a>"},
  };
  const serialize::detail::RawXmlPieces no_pieces;
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> spliced = serialize::detail::splice_flushed_body(c.xml, c.segments, no_pieces);
    EXPECT_EQ(std::string(spliced.begin(), spliced.end()), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace razizov::testing
