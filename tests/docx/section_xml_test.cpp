/*
 * Checks how page setups become w:sectPr elements and where these end up in the document. Some
 * tests apply a setup to a lone node and compare its print, which covers element order, limits on
 * page size and repeated use. Others build a whole body and look at the paragraphs that carry
 * sections and at the closing section. The last one writes a file and has it validated against the
 * schemas.
 */
#include "docx/writer/section_xml.h"

#include <gtest/gtest.h>

#include <string>

#include "docx/model/document.h"
#include "docx/writer/document_xml.h"
#include "docx_test_support.h"
#include "fixtures/ooxml_validate.h"

namespace razizov::testing {
namespace {

using model::SectionPageSetup;
using serialize::detail::apply_section_page_setup;

// What a setup with untouched defaults gives. compact_xml takes out the layout whitespace, so the
// text can be compared with a raw print.
const std::string kDefaultSectPr = compact_xml(R"(<w:sectPr>
    <w:type w:val="continuous"/>
    <w:pgSz w:w="11906" w:h="16838"/>
    <w:pgMar w:top="1440" w:right="1800" w:bottom="1440" w:left="1800" w:header="851"
      w:footer="992" w:gutter="0"/>
    <w:cols w:space="425"/>
  </w:sectPr>)");

struct Body {
  explicit Body(const model::Doc& doc)
      : result(serialize::detail::build_document_xml(package, doc, state)) {}
  pugi::xml_node body() const { return result->document.document_element().child("w:body"); }
  std::string children() const {
    std::string text;
    // Paragraph content may be held as numbered markers, so each child is printed together with
    // the pieces of the same build; a plain print would show the markers.
    for (pugi::xml_node child : body().children()) text += main_part_node_xml(child, result->rawRuns);
    return text;
  }

  // package and state are used by the initializer of result, so they must be declared before it.
  // This also keeps them alive until result is gone.
  opc::Package package;
  serialize::detail::SerializationState state;
  std::unique_ptr<serialize::detail::DocumentXmlBuildResult> result;
};

std::string sect_pr_of(const SectionPageSetup& setup) {
  pugi::xml_document xml;
  pugi::xml_node sectPr = xml.append_child("w:sectPr");
  apply_section_page_setup(setup, sectPr);
  return node_xml(sectPr);
}

// A new setup already has page size, margins, distances, column space and section type. With these
// reset, a test prints only what it sets itself, and an empty optional can be told from a default.
SectionPageSetup bare() {
  SectionPageSetup setup;
  setup.pageWidth.reset();
  setup.pageHeight.reset();
  setup.marginTop.reset();
  setup.marginRight.reset();
  setup.marginBottom.reset();
  setup.marginLeft.reset();
  setup.headerDistance.reset();
  setup.footerDistance.reset();
  setup.gutter.reset();
  setup.columnSpace.reset();
  setup.sectionType.reset();
  return setup;
}

TEST(SectionXml, NewDocumentHasOnlyTheClosingParagraphAndDefaultSection) {
  model::Doc doc;
  Body body(doc);
  // The closing paragraph takes almost no room: an exact line of 1 twentieth of a point, and a
  // font size of 2 half-points, which is 1 pt.
  EXPECT_EQ(body.children(), compact_xml(R"(<w:p><w:pPr>
      <w:spacing w:lineRule="exact" w:line="1" w:before="0" w:after="0"/>
      <w:rPr><w:sz w:val="2"/><w:szCs w:val="2"/></w:rPr></w:pPr></w:p>)") + kDefaultSectPr);
  EXPECT_EQ(node_xml(body.result->sectPr), kDefaultSectPr);
}

TEST(SectionXml, PageSetupsInSchemaOrder) {
  struct Case {
    const char* name;
    SectionPageSetup setup;
    std::string expected;
  };
  // Landscape only adds w:orient here; the sides are printed as given, so the setup has to bring
  // them already turned, 16838 wide and 11906 high.
  SectionPageSetup landscape = bare();
  landscape.orientation = model::PageOrientation::kLandscape;
  landscape.pageWidth = 16838;
  landscape.pageHeight = 11906;
  // A single explicit column needs no w:col: its width of 5000 and its own space of 200 are not
  // printed, and only the general space of 300 remains.
  SectionPageSetup one_column = bare();
  one_column.columnMode = 2;
  one_column.columnSpace = 300;
  one_column.columns = {{5000, 200, true}};
  // Each column prints the space after it except the last, which has nothing to its right, so its
  // 400 is dropped. The 300 on w:cols comes from columnSpace, not from the second column.
  SectionPageSetup three_columns = one_column;
  three_columns.columns = {{3000, 200, true}, {3000, 300, true}, {3000, 400, true}};
  SectionPageSetup equal = bare();
  equal.columnMode = 1;
  equal.columnCount = 3;
  SectionPageSetup single_equal = bare();
  single_equal.columnMode = 1;
  // This one starts from the defaults and not from bare(), so nearly all elements appear together.
  // The schema fixes their order, whatever the order in which the fields are set here.
  SectionPageSetup everything;
  everything.titlePage = true;
  everything.sectionType = model::SectionType::kNextPage;
  everything.pageNumberFormat = model::PageNumberFormat::kUpperRoman;
  everything.pageNumberStart = 3;
  everything.textDirection = model::PageTextDirection::kTbRl;
  // w:pgMar must have all its attributes under the schema. One margin is set, so the others are
  // filled with the default values: 720 at the top, then 1800, 1440, 1800, 851, 992 and 0.
  SectionPageSetup some_margins = bare();
  some_margins.marginTop = 720;
  const Case cases[] = {
      {"landscape", landscape,
       R"(<w:sectPr><w:pgSz w:w="16838" w:h="11906" w:orient="landscape"/></w:sectPr>)"},
      {"one explicit column", one_column, R"(<w:sectPr><w:cols w:space="300"/></w:sectPr>)"},
      {"three explicit columns", three_columns,
       compact_xml(R"(<w:sectPr><w:cols w:space="300" w:equalWidth="0" w:num="3">
           <w:col w:w="3000" w:space="200"/><w:col w:w="3000" w:space="300"/><w:col w:w="3000"/>
           </w:cols></w:sectPr>)")},
      {"three equal columns", equal,
       R"(<w:sectPr><w:cols w:equalWidth="1" w:num="3"><w:col/><w:col/><w:col/></w:cols></w:sectPr>)"},
      {"one equal column", single_equal, R"(<w:sectPr><w:cols/></w:sectPr>)"},
      {"every element", everything,
       compact_xml(R"(<w:sectPr>
           <w:type w:val="nextPage"/>
           <w:pgSz w:w="11906" w:h="16838"/>
           <w:pgMar w:top="1440" w:right="1800" w:bottom="1440" w:left="1800" w:header="851"
             w:footer="992" w:gutter="0"/>
           <w:pgNumType w:fmt="upperRoman" w:start="3"/>
           <w:cols w:space="425"/>
           <w:titlePg/>
           <w:textDirection w:val="tbRl"/>
         </w:sectPr>)")},
      {"required margins filled", some_margins,
       R"(<w:sectPr><w:pgMar w:top="720" w:right="1800" w:bottom="1440" w:left="1800" w:header="851" w:footer="992" w:gutter="0"/></w:sectPr>)"},
  };
  for (const Case& c : cases) EXPECT_EQ(sect_pr_of(c.setup), c.expected) << c.name;
}

// Word takes page sides of 144 to 31680 twips (0.1 to 22 inches); margins shrink in proportion
// until 144 twips are left between them.
TEST(SectionXml, PageSidesAreClampedToWordsRangeAndMarginsFitThem) {
  struct Case {
    const char* name;
    int width, height;
    std::string expected;
  };
  const Case cases[] = {
      // (1800 x 0, 1800 x 0): 0 twips wide gives 144, no room: both left and right margins 0.
      {"page of no width", 0, 16838,
       R"(<w:sectPr><w:pgSz w:w="144" w:h="16838"/><w:pgMar w:top="1440" w:right="0" w:bottom="1440" w:left="0" w:header="851" w:footer="992" w:gutter="0"/></w:sectPr>)"},
      // 2000 wide leaves room for 1856 of the 3600 margin twips: 1800 x 1856 / 3600 = 928 each.
      {"narrow page", 2000, 16838,
       R"(<w:sectPr><w:pgSz w:w="2000" w:h="16838"/><w:pgMar w:top="1440" w:right="928" w:bottom="1440" w:left="928" w:header="851" w:footer="992" w:gutter="0"/></w:sectPr>)"},
      // 3024 high: 2880 for the margins, which already take exactly that.
      {"margins that just fit", 11906, 3024,
       R"(<w:sectPr><w:pgSz w:w="11906" w:h="3024"/><w:pgMar w:top="1440" w:right="1800" w:bottom="1440" w:left="1800" w:header="851" w:footer="992" w:gutter="0"/></w:sectPr>)"},
      {"huge page", 1000000, -5,
       R"(<w:sectPr><w:pgSz w:w="31680" w:h="144"/><w:pgMar w:top="0" w:right="1800" w:bottom="0" w:left="1800" w:header="851" w:footer="992" w:gutter="0"/></w:sectPr>)"},
  };
  // The last case meets both limits: 1000000 becomes 31680 and -5 becomes 144. The height then
  // leaves 144 - 144 = 0 twips for top and bottom, while the width has room for the full 3600 of
  // left and right. Header and footer distances are not shrunk with the margins.
  for (const Case& c : cases) {
    SectionPageSetup setup = bare();
    setup.pageWidth = c.width;
    setup.pageHeight = c.height;
    setup.marginTop = 1440;
    setup.marginBottom = 1440;
    setup.marginLeft = 1800;
    setup.marginRight = 1800;
    EXPECT_EQ(sect_pr_of(setup), c.expected) << c.name;
  }
}

TEST(SectionXml, ApplyingOverAnExistingSectionUpdatesInPlace) {
  pugi::xml_document xml;
  pugi::xml_node sectPr = xml.append_child("w:sectPr");
  SectionPageSetup first = bare();
  first.titlePage = true;
  first.pageNumberFormat = model::PageNumberFormat::kLowerRoman;
  first.pageNumberStart = 5;
  apply_section_page_setup(first, sectPr);
  // titlePage is a plain flag, so leaving it off removes the w:titlePg of the first setup. Format
  // and start are handled together: with a format given, a missing start means that the old 5 must
  // go.
  SectionPageSetup format_only = bare();
  format_only.pageNumberFormat = model::PageNumberFormat::kDecimal;
  apply_section_page_setup(format_only, sectPr);  // title page off, start dropped
  EXPECT_EQ(node_xml(sectPr), R"(<w:sectPr><w:pgNumType w:fmt="decimal"/></w:sectPr>)");

  // A setup with neither format nor start leaves the element alone.
  pugi::xml_node kept = xml.append_child("w:sectPr");
  kept.append_child("w:pgNumType").append_attribute("w:start") = "2";
  apply_section_page_setup(bare(), kept);
  EXPECT_EQ(node_xml(kept), R"(<w:sectPr><w:pgNumType w:start="2"/></w:sectPr>)");
}

TEST(SectionXml, FinalSectionTakesOverridesAndDocumentFlags) {
  model::Doc doc;
  // Only the width is set in the override, so 12240 replaces the document's 11906, while the
  // height, margins, columns and type that it leaves empty still come from the document's own
  // setup.
  doc.finalPageSetup = bare();
  doc.finalPageSetup->pageWidth = 12240;
  doc.pageSetup.titlePage = true;
  doc.titlePage = true;
  // The direction is taken from the document, and the printed name differs from the enumerator:
  // kTbLr is written as "tbLrV".
  doc.textDirection = model::PageTextDirection::kTbLr;
  Body body(doc);
  EXPECT_EQ(node_xml(body.result->sectPr), compact_xml(R"(<w:sectPr>
      <w:type w:val="continuous"/>
      <w:pgSz w:w="12240" w:h="16838"/>
      <w:pgMar w:top="1440" w:right="1800" w:bottom="1440" w:left="1800" w:header="851"
        w:footer="992" w:gutter="0"/>
      <w:cols w:space="425"/>
      <w:titlePg/>
      <w:textDirection w:val="tbLrV"/>
    </w:sectPr>)"));
}

TEST(SectionXml, SectionBreaksAttachToTheLastParagraph) {
  model::Doc doc;
  // The build result finds section nodes by the address of their break, so these references must
  // stay valid while more content is added to the document.
  const model::SectionBreak& at_start = doc.appendSectionBreak();
  doc.appendParagraph("one");
  const model::SectionBreak& after_one = doc.appendSectionBreak();
  const model::SectionBreak& again = doc.appendSectionBreak();
  Body body(doc);
  // Just the start of a section is compared. rfind with position 0 can match only at the very
  // beginning, so the section must open the properties of the first paragraph.
  const std::string section = R"(<w:sectPr><w:type w:val="continuous"/><w:pgSz w:w="11906" w:h="16838"/>)";
  const std::string children = body.children();
  // An empty body gets a paragraph of its own, the paragraph "one" carries the second
  // section, and the third, with no paragraph since, gets a new empty one.
  EXPECT_EQ(children.rfind("<w:p><w:pPr>" + section, 0), 0u) << children;
  pugi::xml_node p = body.body().first_child();
  // Two node handles are compared, not two prints: the map must lead to the very node in the tree,
  // since sections with equal settings would print the same.
  EXPECT_EQ(body.result->sectionNodes.at(&at_start), p.child("w:pPr").child("w:sectPr"));
  p = p.next_sibling();
  EXPECT_EQ(body.result->sectionNodes.at(&after_one), p.child("w:pPr").child("w:sectPr"));
  EXPECT_NE(main_part_node_xml(p, body.result->rawRuns).find(R"(<w:r><w:rPr/><w:t xml:space="preserve">one</w:t></w:r>)"),
            std::string::npos);
  p = p.next_sibling();
  EXPECT_EQ(body.result->sectionNodes.at(&again), p.child("w:pPr").child("w:sectPr"));
  // First and last child are the same node, so the new paragraph holds its w:pPr and no run.
  EXPECT_EQ(p.first_child(), p.last_child()) << "only the properties";
}

TEST(SectionXml, ReferencesComeFirstAndCoverTheTitlePage) {
  pugi::xml_document xml;
  pugi::xml_node sectPr = xml.append_child("w:sectPr");
  SectionPageSetup setup;
  setup.titlePage = true;
  // insert_reference_node is given the node but no setup, so the title page has to be in the node
  // before the references are added.
  apply_section_page_setup(setup, sectPr);
  // The footer is added first on purpose of order: headers added later must still come before it,
  // and both before w:type.
  serialize::detail::insert_reference_node(sectPr, "w:footerReference", "rId5");
  serialize::detail::insert_reference_node(sectPr, "w:headerReference", "rId4");
  // A second header replaces the first instead of joining it, so rId9 stands in both header
  // references and rId4 is gone.
  serialize::detail::insert_reference_node(sectPr, "w:headerReference", "rId9");
  // Without an element name nothing is added: in the expected text w:type follows the footer
  // references directly.
  serialize::detail::insert_reference_node(sectPr, nullptr, "rId1");
  const std::string text = node_xml(sectPr);
  EXPECT_EQ(text.rfind(compact_xml(R"(<w:sectPr>
      <w:headerReference r:id="rId9" w:type="default"/>
      <w:headerReference r:id="rId9" w:type="first"/>
      <w:footerReference r:id="rId5" w:type="default"/>
      <w:footerReference r:id="rId5" w:type="first"/>
      <w:type w:val="continuous"/>)"), 0), 0u) << text;
}

// Two breaks with different column modes, numbering and title page settings are put into one
// document, which tests combinations against the schemas that the string comparisons above look at
// one by one.
TEST(SectionXml, DocumentWithSectionsPassesTheSchemas) {
  model::Doc doc;
  doc.appendParagraph("first section");
  doc.pageSetup.columnMode = 2;
  doc.pageSetup.columns = {{4000, 400, true}, {4000, 0, false}};
  doc.pageSetup.pageNumberFormat = model::PageNumberFormat::kLowerLetter;
  doc.appendSectionBreak();
  doc.setPageOrientation(model::PageOrientation::kLandscape);
  doc.pageSetup.columnMode = 1;
  doc.pageSetup.columnCount = 2;
  doc.pageSetup.titlePage = true;
  doc.appendParagraph("second section").style.markRunStyle = model::RunStyle{};
  doc.appendSectionBreak();
  doc.appendParagraph("final section");
  doc.textDirection = model::PageTextDirection::kRlTb;
  ScratchDir dir;
  const std::string path = dir.file("sections.docx");
  // The validator needs a written file, so the test stops here if nothing could be read back.
  ASSERT_FALSE(write_and_read(doc, path).empty());
  EXPECT_OOXML_VALID(path);
}

}  // namespace
}  // namespace razizov::testing
