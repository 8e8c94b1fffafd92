/*
 * Compares the XML the document writer makes from model objects with exact expected strings, so
 * attribute order, element order and even empty elements count. The inline tests send a model node
 * through the dispatch with InlineHarness and read back what landed in the holder. A harness keeps
 * its package and counters between writes, so tests of ids and relationships reuse one harness,
 * while the two run helpers take a fresh one per call. Later tests call the paragraph, body and
 * root namespace writers directly, and the last one saves a whole file and validates it against
 * the schemas.
 */
#include "docx/writer/document_xml.h"

#include <gtest/gtest.h>

#include <string>

#include "docx/model/document.h"
#include "docx/writer/flow_dispatch.h"
#include "docx/writer/paragraph_xml.h"
#include "docx/writer/root_namespaces.h"
#include "docx_test_support.h"
#include "fixtures/ooxml_validate.h"

namespace razizov::testing {
namespace {

using model::Paragraph;
using model::RunStyle;
using model::Text;

// The context writes for this part, and the hyperlink test looks relationships up under the same
// name, so both must use this constant.
const std::string kMainPart = "word/document.xml";

// Writes inline nodes into a w:p through the dispatch, with the package and counters kept.
struct InlineHarness {
  InlineHarness() : ctx(package, kMainPart, state) { p = xml.append_child("w:p"); }

  std::string write(const model::InlineNode& node) {
    // A new holder per call keeps the output of earlier writes out of the result, while ids and
    // relationships carry on counting across calls.
    pugi::xml_node holder = p.append_child("holder");
    serialize::detail::append_inline_node(ctx, holder, node);
    std::string text;
    // One inline can become several siblings, such as the five runs of a field, so the children
    // are joined with nothing between them. A node that writes nothing gives an empty string.
    for (pugi::xml_node child : holder.children()) text += node_xml(child);
    return text;
  }

  opc::Package package;
  serialize::detail::SerializationState state;
  // Built from package and state, so it must stay declared after them: members are initialised in
  // declaration order, whatever the initialiser list says.
  serialize::detail::EmitContext ctx;
  pugi::xml_document xml;
  pugi::xml_node p;
};

// The harness is a temporary that lives until the string has been returned, so no counter passes
// from one table case to the next.
std::string run_with_text(const std::string& text) { return InlineHarness().write(Text(text)); }

// The text is empty, so no w:t is written and the run holds nothing but its w:rPr.
std::string run_with_style(const RunStyle& style) {
  return InlineHarness().write(Text("", style));
}

// One text node stays one run: a tab or a soft hyphen (U+00AD, bytes C2 AD) ends the current w:t
// and becomes an element of its own, and no empty w:t is written before a leading tab. Control
// characters vanish, yet a line feed and 0x7F stay in the text. A byte that is not valid UTF-8
// turns into U+FFFD, bytes EF BF BD.
TEST(BodyXml, TextRunsCutAtTabsAndSoftHyphens) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  // Some literals are split in two because a hex escape takes in every hex digit that follows:
  // "\xFFb" would be read as one oversized escape, not as the byte FF and the letter b.
  const Case cases[] = {
      {"tab between", "a\tb",
       R"(<w:r><w:rPr/><w:t xml:space="preserve">a</w:t><w:tab/><w:t xml:space="preserve">b</w:t></w:r>)"},
      {"leading tab", "\tb", R"(<w:r><w:rPr/><w:tab/><w:t xml:space="preserve">b</w:t></w:r>)"},
      {"soft hyphen", "co\xC2\xADop",
       R"(<w:r><w:rPr/><w:t xml:space="preserve">co</w:t><w:softHyphen/><w:t xml:space="preserve">op</w:t></w:r>)"},
      {"line feed stays", "a\nb", "<w:r><w:rPr/><w:t xml:space=\"preserve\">a\nb</w:t></w:r>"},
      {"controls only", "\x01\x02\x1F", "<w:r><w:rPr/></w:r>"},
      {"controls dropped", "a\x0B" "b\x7F", "<w:r><w:rPr/><w:t xml:space=\"preserve\">ab\x7F</w:t></w:r>"},
      {"invalid UTF-8 replaced", "a\xFF" "b",
       "<w:r><w:rPr/><w:t xml:space=\"preserve\">a\xEF\xBF\xBD" "b</w:t></w:r>"},
      {"escaped", "x<y&z>", R"(<w:r><w:rPr/><w:t xml:space="preserve">x&lt;y&amp;z&gt;</w:t></w:r>)"},
  };
  for (const Case& c : cases) EXPECT_EQ(run_with_text(c.text), c.expected) << c.name;
}

// The order of elements inside w:rPr is fixed by the schema, so the expected strings pin it along
// with the converted values. The order in which a test sets the fields of RunStyle has no effect.
TEST(BodyXml, RunPropertiesInSchemaOrderWithPartValues) {
  struct Case {
    const char* name;
    RunStyle style;
    std::string expected_rPr;
  };
  // Sizes are written in half-points and a half rounds up: 10.25 pt is 20.5 and gives 21, 10.75 pt
  // is 21.5 and gives 22.
  auto sized = [](double pt) {
    RunStyle s;
    s.sizePt = pt;
    return s;
  };
  // The part stores transparency, the reverse of alpha, in thousandths of a percent: 0.25 gives (1
  // - 0.25) * 100000 = 75000. A negative alpha counts as 0 and gives 100000. At 0.999 the run
  // already passes for opaque and gets no w14:textFill. Without a run colour the fill is black,
  // 000000.
  auto transparent = [](double alpha) {
    RunStyle s;
    s.alpha = alpha;
    return s;
  };
  // Sets many properties at once to show their relative order and the values that differ from the
  // model: vertAlign 0 becomes superscript, highlight becomes yellow, and the text fill repeats
  // the run colour FF0000.
  RunStyle rich;
  rich.ascii = "Arial";
  rich.eastAsia = "SimSun";
  rich.color = "FF0000";
  rich.sizePt = 12;
  rich.bold = true;
  rich.italic = true;
  rich.smallCaps = true;
  rich.underline = true;
  rich.strike = true;
  rich.highlight = true;
  rich.shadingFill = "00FF00";
  rich.characterSpacing = -10;
  rich.scalePercent = 90;
  rich.position = 3;
  rich.vertAlign = 0;
  rich.rtl = true;
  rich.lang = "de-DE";
  rich.alpha = 0.25;
  RunStyle double_struck;
  double_struck.doubleStrike = true;
  double_struck.color = "000000";
  // The ASCII font normally fills the eastAsia slot too; this flag leaves that attribute out and
  // keeps hAnsi and cs.
  RunStyle no_east_asia;
  no_east_asia.ascii = "Arial";
  no_east_asia.noEastAsiaFont = true;
  const Case cases[] = {
      {"10.5pt", sized(10.5), R"(<w:sz w:val="21"/>)"},
      {"10.25pt", sized(10.25), R"(<w:sz w:val="21"/>)"},
      {"10.75pt", sized(10.75), R"(<w:sz w:val="22"/>)"},
      {"alpha 0.5", transparent(0.5),
       R"(<w14:textFill><w14:solidFill><w14:srgbClr w14:val="000000"><w14:alpha w14:val="50000"/></w14:srgbClr></w14:solidFill></w14:textFill>)"},
      {"alpha 0.999", transparent(0.999), ""},
      {"alpha 1", transparent(1.0), ""},
      {"alpha -0.2", transparent(-0.2),
       R"(<w14:textFill><w14:solidFill><w14:srgbClr w14:val="000000"><w14:alpha w14:val="100000"/></w14:srgbClr></w14:solidFill></w14:textFill>)"},
      {"double strike-through", double_struck, R"(<w:dstrike w:val="true"/><w:color w:val="000000"/>)"},
      {"no East Asian font", no_east_asia, R"(<w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:cs="Arial"/>)"},
      {"all properties", rich,
       compact_xml(R"(<w:rFonts w:ascii="Arial" w:eastAsia="SimSun" w:hAnsi="Arial" w:cs="Arial"/>
          <w:b/><w:bCs/><w:i/><w:iCs/><w:smallCaps/><w:strike w:val="true"/><w:color w:val="FF0000"/>
          <w:spacing w:val="-10"/><w:w w:val="90"/><w:position w:val="3"/><w:sz w:val="24"/><w:szCs w:val="24"/>
          <w:highlight w:val="yellow"/><w:u w:val="single"/>
          <w:shd w:val="clear" w:color="auto" w:fill="00FF00"/><w:vertAlign w:val="superscript"/>
          <w:rtl/><w:lang w:val="de-DE"/>
          <w14:textFill><w14:solidFill><w14:srgbClr w14:val="FF0000"><w14:alpha w14:val="75000"/>
          </w14:srgbClr></w14:solidFill></w14:textFill>)")},
  };
  for (const Case& c : cases) {
    // A run without properties still carries an empty w:rPr, printed as a self-closing tag, so
    // wrapping an empty string in an open and a close tag would not match.
    const std::string expected =
        c.expected_rPr.empty() ? "<w:r><w:rPr/></w:r>" : "<w:r><w:rPr>" + c.expected_rPr + "</w:rPr></w:r>";
    EXPECT_EQ(run_with_style(c.style), expected) << c.name;
  }
}

// Attribute values follow the same rules as run text: 01 and 1F are dropped, and the stray byte FF
// inside the colour becomes U+FFFD. The cleaned font name is also the one copied to the other
// three font slots.
TEST(BodyXml, AttributeValuesAreCleanedOfForbiddenCharacters) {
  RunStyle style;
  style.ascii = std::string("Ari\x01" "al");
  style.hint = "eastAsia\x1F";
  style.color = "FF\xFF" "00";
  EXPECT_EQ(run_with_style(style),
            "<w:r><w:rPr><w:rFonts w:ascii=\"Arial\" w:eastAsia=\"Arial\" w:hAnsi=\"Arial\""
            " w:cs=\"Arial\" w:hint=\"eastAsia\"/><w:color w:val=\"FF\xEF\xBF\xBD" "00\"/>"
            "</w:rPr></w:r>");
}

// A font name that is not valid UTF-8 is read as Latin-1 instead of getting U+FFFD: the single
// byte E9 becomes C3 A9. This differs from the colour value in the test above, where a bad byte is
// replaced.
TEST(BodyXml, LegacyEncodedFontNamesBecomeUtf8) {
  RunStyle style;
  style.ascii = std::string("Caf\xE9");  // one Latin-1 byte
  EXPECT_EQ(run_with_style(style),
            "<w:r><w:rPr><w:rFonts w:ascii=\"Caf\xC3\xA9\" w:eastAsia=\"Caf\xC3\xA9\""
            " w:hAnsi=\"Caf\xC3\xA9\" w:cs=\"Caf\xC3\xA9\"/></w:rPr></w:r>");
}

// A field is five runs: begin, instruction, separate, a stored result and end. The result has to
// suit the format, since it is what shows until the field is updated: "i" for lower roman, "1" for
// an ordinal text, which also adds no format switch to the instruction. Without a run style the
// runs have no w:rPr at all, unlike plain text runs.
TEST(BodyXml, PageFieldsShowTheirFormat) {
  const std::string roman = InlineHarness().write(
      model::PageNumber(model::PageNumberFormat::kLowerRoman, "", std::nullopt));
  EXPECT_EQ(roman, compact_xml(R"(
      <w:r><w:fldChar w:fldCharType="begin"/></w:r>
      <w:r><w:instrText xml:space="preserve"> PAGE  \* roman </w:instrText></w:r>
      <w:r><w:fldChar w:fldCharType="separate"/></w:r>
      <w:r><w:t>i</w:t></w:r>
      <w:r><w:fldChar w:fldCharType="end"/></w:r>)"));
  // A given style is repeated on each of the five runs, the field characters included.
  RunStyle bold;
  bold.bold = true;
  const std::string count = InlineHarness().write(
      model::NumPages(model::PageNumberFormat::kOrdinalText, "", bold));
  EXPECT_EQ(count, compact_xml(R"(
      <w:r><w:rPr><w:b/></w:rPr><w:fldChar w:fldCharType="begin"/></w:r>
      <w:r><w:rPr><w:b/></w:rPr><w:instrText xml:space="preserve"> NUMPAGES </w:instrText></w:r>
      <w:r><w:rPr><w:b/></w:rPr><w:fldChar w:fldCharType="separate"/></w:r>
      <w:r><w:rPr><w:b/></w:rPr><w:t>1</w:t></w:r>
      <w:r><w:rPr><w:b/></w:rPr><w:fldChar w:fldCharType="end"/></w:r>)"));
  // Only the stored result is checked here; it follows the case of the format, "I" against the "i"
  // above.
  EXPECT_NE(InlineHarness()
                .write(model::PageNumber(model::PageNumberFormat::kUpperRoman, "", std::nullopt))
                .find("<w:t>I</w:t>"),
            std::string::npos);
}

// The counter holds the next free number: starting at 7, the two links take rId7 and rId8 and
// leave it at 9. Inside a link, xml:space is written only where the text needs it, as for the
// leading space of " Link".
TEST(BodyXml, HyperlinksTakeCountedRelationshipsOfTheOwnerPart) {
  InlineHarness h;
  h.state.relationshipCounter = 7;
  model::Hyperlink first(model::Hyperlink::kExternal, "https://example.com/?a=1&b=2");
  first.emplaceChild<Text>("Link");
  model::Hyperlink second(model::Hyperlink::kExternal, "https://example.com/2");
  second.emplaceChild<Text>(" Link");
  // A link inside a link writes nothing and takes no relationship, which is why the counter ends
  // at 9 and the part has two relationships, not three.
  second.emplaceChild<model::Hyperlink>(model::Hyperlink::kExternal, "https://nested");
  EXPECT_EQ(h.write(first),
            R"(<w:hyperlink r:id="rId7"><w:r><w:rPr/><w:t>Link</w:t></w:r></w:hyperlink>)");
  EXPECT_EQ(h.write(second),
            R"(<w:hyperlink r:id="rId8"><w:r><w:rPr/><w:t xml:space="preserve"> Link</w:t></w:r></w:hyperlink>)");
  EXPECT_EQ(h.state.relationshipCounter, 9);
  const auto& rels = h.package.partRelationships(kMainPart);
  ASSERT_EQ(rels.size(), 2u);
  // The target is kept with its bare ampersand; escaping belongs to the moment the relationships
  // are written as XML.
  EXPECT_EQ(rels[0].target, "https://example.com/?a=1&b=2");
  EXPECT_TRUE(rels[0].external);

  // An internal link points at a bookmark name through w:anchor, so it needs no relationship.
  model::Hyperlink internal(model::Hyperlink::kInternal, "_Toc1");
  EXPECT_EQ(h.write(internal), R"(<w:hyperlink w:history="true" w:anchor="_Toc1"/>)");
  // A kind outside the enum gets no w:hyperlink element: the children are written as ordinary runs
  // and the target is ignored.
  model::Hyperlink plain(static_cast<model::Hyperlink::Kind>(5), "ignored");
  plain.emplaceChild<Text>("x");
  EXPECT_EQ(h.write(plain), R"(<w:r><w:rPr/><w:t xml:space="preserve">x</w:t></w:r>)");
  EXPECT_EQ(h.package.partRelationships(kMainPart).size(), 2u);
}

// A Bookmark writes its start, its children and its end with one id from the counter, which begins
// at 1. BookmarkStart and BookmarkEnd carry ids of their own, so after the fixed 50 the next
// counted bookmark gets 2, not 51.
TEST(BodyXml, BookmarksNumberFromTheCounterAndFixedIdsDoNotAdvanceIt) {
  InlineHarness h;
  model::Bookmark first("a");
  first.children.push_back(std::make_unique<Text>("x"));
  EXPECT_EQ(h.write(first), compact_xml(R"(<w:bookmarkStart w:name="a" w:id="1"/>
      <w:r><w:rPr/><w:t xml:space="preserve">x</w:t></w:r><w:bookmarkEnd w:id="1"/>)"));
  EXPECT_EQ(h.write(model::BookmarkStart("fixed", 50)),
            R"(<w:bookmarkStart w:name="fixed" w:id="50"/>)");
  EXPECT_EQ(h.write(model::Bookmark("b")),
            R"(<w:bookmarkStart w:name="b" w:id="2"/><w:bookmarkEnd w:id="2"/>)");
  EXPECT_EQ(h.write(model::BookmarkEnd(50)), R"(<w:bookmarkEnd w:id="50"/>)");
}

// A page break is the one break written without an empty w:rPr. The fraction has an opening
// delimiter but no closing one, and is then written bare, without m:d.
TEST(BodyXml, BreaksTabsAndFractions) {
  InlineHarness h;
  EXPECT_EQ(h.write(model::Break(model::Break::kPage)), R"(<w:r><w:br w:type="page"/></w:r>)");
  EXPECT_EQ(h.write(model::Break(model::Break::kLine)), "<w:r><w:rPr/><w:br/></w:r>");
  EXPECT_EQ(h.write(model::Break(model::Break::kColumn)),
            R"(<w:r><w:rPr/><w:br w:type="column"/></w:r>)");
  EXPECT_EQ(h.write(model::Tab()), "<w:r><w:rPr/><w:tab/></w:r>");
  EXPECT_EQ(h.write(model::SoftHyphen()), "<w:r><w:rPr/><w:softHyphen/></w:r>");
  RunStyle italic;
  italic.italic = true;
  EXPECT_EQ(h.write(model::MathFraction("1", "2", "(", "", italic)), compact_xml(R"(
      <m:oMath><m:f><m:fPr><m:type m:val="bar"/></m:fPr>
        <m:num><m:r><m:rPr><m:sty m:val="i"/></m:rPr><w:rPr><w:i/></w:rPr>
          <m:t xml:space="preserve">1</m:t></m:r></m:num>
        <m:den><m:r><m:rPr><m:sty m:val="i"/></m:rPr><w:rPr><w:i/></w:rPr>
          <m:t xml:space="preserve">2</m:t></m:r></m:den>
      </m:f></m:oMath>)"));
  // With both delimiters present the fraction is wrapped in m:d. Finding the prefix at position 0
  // makes this a starts-with check, so the rest of the fraction is not compared again.
  const std::string delimited = h.write(model::MathFraction("a", "b", "(", ")", RunStyle()));
  // The literal needs its own delimiter word because the text contains a closing parenthesis
  // followed by a quote, which would end a plain raw string early.
  EXPECT_EQ(delimited.rfind(compact_xml(R"xml(<m:oMath><m:d><m:dPr><m:begChr m:val="("/>
      <m:endChr m:val=")"/></m:dPr><m:e><m:f>)xml"), 0), 0u);
}

// Setters run in a different order from the expected elements: the bottom border is set before the
// left one but written after it, as the schema wants.
TEST(BodyXml, ParagraphPropertiesInSchemaOrder) {
  Paragraph paragraph;
  paragraph.style.styleId = "Body";
  paragraph.style.jc = 3;
  paragraph.style.autoSpaceDE = false;
  paragraph.style.bidi = true;
  paragraph.style.overflowPunct = true;
  paragraph.style.widowControl = true;
  paragraph.style.pageBreakBefore = true;
  paragraph.setBeforeSpacingAuto();
  // An explicit distance cancels the automatic one set just before, so the output has w:before but
  // no w:beforeAutospacing. The spacing after stays automatic.
  paragraph.setBeforeSpacingTwip(120);
  paragraph.setAfterSpacingAuto();
  // Multiples of a line are stored in 240ths: 1.15 * 240 = 276 with lineRule auto.
  paragraph.setLineSpacingLines(1.15);
  paragraph.style.indentLeft = 720;
  // Character indents are stored in hundredths of a character, so 2 becomes 200.
  paragraph.setHangingChars(2);
  paragraph.numbering = model::NumberingRef{3, 1};
  paragraph.appendTabStop(567, nimbel::common::CatalogueTabType::kNone, "left");
  paragraph.appendTabStop(9000, nimbel::common::CatalogueTabType::kDot, "right");
  // Border widths are eighths of a point, cut off and not rounded: 0.5 gives 4, 0.7 gives 5.6 and
  // so 5, and 0.1 gives 0.8 and so 0.
  paragraph.setTopBorder(nimbel::common::CellBorderStyle::kSingle, 0.5, "auto");
  paragraph.setBottomBorder(nimbel::common::CellBorderStyle::kDouble, 0.7, "FF0000");
  paragraph.setLeftBorder(nimbel::common::CellBorderStyle::kDotted, 0.1, "auto");
  // The style of the paragraph mark goes into a w:rPr at the end of w:pPr, after w:jc.
  RunStyle mark;
  mark.sizePt = 9;
  mark.bold = true;
  paragraph.style.markRunStyle = mark;

  pugi::xml_document xml;
  pugi::xml_node pPr = xml.append_child("w:pPr");
  serialize::detail::append_paragraph_pPr(pPr, paragraph);
  EXPECT_EQ(node_xml(pPr), compact_xml(R"(<w:pPr>
      <w:pStyle w:val="Body"/>
      <w:pageBreakBefore/>
      <w:widowControl w:val="1"/>
      <w:numPr><w:ilvl w:val="1"/><w:numId w:val="3"/></w:numPr>
      <w:pBdr>
        <w:top w:val="single" w:sz="4" w:color="auto"/>
        <w:left w:val="dotted" w:sz="0" w:color="auto"/>
        <w:bottom w:val="double" w:sz="5" w:color="FF0000"/>
      </w:pBdr>
      <w:tabs><w:tab w:pos="567" w:val="left"/><w:tab w:pos="9000" w:val="right" w:leader="dot"/></w:tabs>
      <w:overflowPunct w:val="1"/>
      <w:autoSpaceDE w:val="0"/>
      <w:bidi/>
      <w:spacing w:lineRule="auto" w:line="276" w:before="120" w:afterAutospacing="true"/>
      <w:ind w:left="720" w:hangingChars="200"/>
      <w:jc w:val="both"/>
      <w:rPr><w:b/><w:sz w:val="18"/><w:szCs w:val="18"/></w:rPr>
    </w:pPr>)"));
}

// An empty paragraph still gets its w:pPr. The final w:sectPr must be the last child of w:body,
// and the result hands out that node so that header and footer references can be added to it
// later.
TEST(BodyXml, BodyHoldsParagraphsThenTheFinalSection) {
  model::Doc doc;
  doc.appendParagraph();
  doc.backgroundColor = "FFFFCC";
  opc::Package package;
  serialize::detail::SerializationState state;
  auto result = serialize::detail::build_document_xml(package, doc, state);
  // The node handles point into the tree held by result, so they are valid only while result
  // lives.
  pugi::xml_node root = result->document.document_element();
  EXPECT_EQ(node_xml(root.child("w:background")), R"(<w:background w:color="FFFFCC"/>)");
  pugi::xml_node body = root.child("w:body");
  EXPECT_EQ(node_xml(body.first_child()), "<w:p><w:pPr/></w:p>");
  EXPECT_EQ(result->sectPr, body.last_child());
}

TEST(BodyXml, RootNamespacesOfDocumentHeaderAndFooterDiffer) {
  pugi::xml_document xml;
  pugi::xml_node document = xml.append_child("w:document");
  pugi::xml_node header = xml.append_child("w:hdr");
  pugi::xml_node footer = xml.append_child("w:ftr");
  serialize::detail::append_legacy_document_root_namespaces(document);
  serialize::detail::append_legacy_header_root_namespaces(header);
  serialize::detail::append_legacy_footer_root_namespaces(footer);
  // Joins names in document order with a space after each, so the expected strings end in a space
  // and a reordered declaration fails the test.
  auto names = [](pugi::xml_node node) {
    std::string joined;
    for (pugi::xml_attribute attr : node.attributes()) joined += std::string(attr.name()) + " ";
    return joined;
  };
  EXPECT_EQ(names(document),
            "xmlns:wpc xmlns:cx xmlns:cx1 xmlns:cx2 xmlns:cx3 xmlns:cx4 xmlns:cx5 xmlns:cx6 "
            "xmlns:cx7 xmlns:cx8 xmlns:mc xmlns:aink xmlns:am3d xmlns:o xmlns:oel xmlns:r "
            "xmlns:m xmlns:v xmlns:wp14 xmlns:wp xmlns:w10 xmlns:w xmlns:w14 xmlns:w15 "
            "xmlns:w16cex xmlns:w16cid xmlns:w16 xmlns:w16sdtdh xmlns:w16se xmlns:wpg xmlns:wpi "
            "xmlns:wne xmlns:wps mc:Ignorable ");
  // Each prefix listed here must also be declared on the same root, otherwise a reader may reject
  // the part; a prefix added to the list needs its xmlns as well.
  EXPECT_STREQ(document.attribute("mc:Ignorable").value(),
               "w14 w15 w16se w16cid w16 w16cex w16sdtdh wp14");
  EXPECT_STREQ(document.attribute("xmlns:w").value(),
               "http://schemas.openxmlformats.org/wordprocessingml/2006/main");
  EXPECT_EQ(names(header),
            "xmlns:wpc xmlns:mc xmlns:o xmlns:r xmlns:m xmlns:v xmlns:wp14 xmlns:wp xmlns:w10 "
            "xmlns:w xmlns:w14 xmlns:w15 xmlns:wpg xmlns:wpi xmlns:wne xmlns:wps "
            "xmlns:wpsCustomData mc:Ignorable ");
  EXPECT_STREQ(header.attribute("mc:Ignorable").value(), "w14 w15 wp14");
  EXPECT_EQ(names(footer),
            "xmlns:mc xmlns:ve xmlns:o xmlns:r xmlns:m xmlns:v xmlns:wp xmlns:w10 xmlns:w "
            "xmlns:wne xmlns:a xmlns:pic xmlns:wpg xmlns:wps xmlns:w14 mc:Ignorable ");
  // In the footer ve is a second prefix for the same namespace as mc.
  EXPECT_STREQ(footer.attribute("xmlns:ve").value(), footer.attribute("xmlns:mc").value());
}

// Puts awkward input into one file: a tab, a soft hyphen, a control character, a broken byte, a
// fractional size and a transparent run. The schemas then catch misplaced elements or bad values
// that a string comparison of a single node could miss.
TEST(BodyXml, DocumentWithEveryInlineKindPassesTheSchemas) {
  model::Doc doc;
  Paragraph& p = doc.appendParagraph();
  p.style.jc = 1;
  p.setLineSpacingExactly(300);
  p.appendTabStop(1000, nimbel::common::CatalogueTabType::kMiddleDot, "left");
  p.setBorders(nimbel::common::CellBorderStyle::kWave, 1.0, "0000FF");
  p.appendRun("Tab\there\xC2\xAD" "and a control\x01 char, bad \xFE byte", 10.25, "Arial", "");
  p.appendTab();
  p.appendSoftHyphen();
  p.appendLineBreak();
  p.appendColumnBreak();
  p.appendHyperlink("external", "https://example.com/?q=a&r=b");
  p.appendBookmarkHyperlink("internal", "mark");
  // Gives the internal link appended just before a target of the same name; the link may come
  // first in the text.
  doc.appendBookmark(p, "mark").children.push_back(std::make_unique<Text>("inside"));
  p.appendBookmarkStart("fixed", 90);
  p.appendBookmarkEnd(90);
  p.emplaceInline<model::PageNumber>(model::PageNumberFormat::kUpperRoman, "", std::nullopt);
  p.emplaceInline<model::NumPages>();
  p.appendMathFraction("1", "2", "(", ")", RunStyle());
  RunStyle faded;
  faded.alpha = 0.5;
  faded.color = "336699";
  faded.underlineVal = "double";
  faded.highlightColor = "cyan";
  faded.vertAlign = 1;
  p.emplaceInline<Text>("faded", faded).syms.push_back({"Wingdings", "F0A7"});
  doc.appendPageBreak();
  doc.appendParagraph("after");
  ScratchDir dir;
  const std::string path = dir.file("inlines.docx");
  // Stops the test if nothing could be read back, so the validator is not run on a missing or
  // empty document.
  ASSERT_FALSE(write_and_read(doc, path).empty());
  EXPECT_OOXML_VALID(path);
}

}  // namespace
}  // namespace razizov::testing
