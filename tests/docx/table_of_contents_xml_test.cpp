/*
 * Tests how table of contents entries, and the content control around them, become paragraphs. An
 * entry is written as a title, a tab and a page number, with title and tab inside a hyperlink when
 * a bookmark is given. The title can come from plain text, from title runs or from ordered parts,
 * and the ordered parts take precedence over the runs. Exact comparisons fix the overall layout,
 * while searches for fragments cover the variants.
 */
#include "docx/writer/menu_paragraph_xml.h"

#include <gtest/gtest.h>

#include <string>

#include "docx/model/menu_paragraph.h"
#include "docx/model/table_of_contentsdt.h"
#include "drawing_test_support.h"

namespace razizov::testing {
namespace {

using model::MenuParagraph;
using serialize::detail::kEmitAllFlow;

// A new harness for each call keeps counters from one entry out of the next.
std::string entry_xml(const MenuParagraph& entry) {
  return WriterHarness().write(entry, kEmitAllFlow);
}

// The page number's run stands after the hyperlink, so title and tab are linked but the number is
// not. The right tab stop at 8296 is in twentieths of a point, about 414.8 pt, and hyphen is the
// default leader.
TEST(TableOfContentsXml, EntryLinksTheTitleAndWritesTheTabAndPageNumber) {
  EXPECT_EQ(entry_xml(MenuParagraph("_Toc1", "Intro", 3)), compact_xml(R"(
    <w:p><w:pPr><w:tabs><w:tab w:pos="8296" w:val="right" w:leader="hyphen"/></w:tabs></w:pPr>
      <w:hyperlink w:history="true" w:anchor="_Toc1">
        <w:r><w:rPr/><w:t xml:space="preserve">Intro</w:t></w:r>
        <w:r><w:rPr/><w:tab/></w:r>
      </w:hyperlink>
      <w:r><w:rPr/><w:t xml:space="preserve">3</w:t></w:r></w:p>)"));
}

TEST(TableOfContentsXml, EntryWithoutABookmarkIsNoLink) {
  EXPECT_EQ(entry_xml(MenuParagraph("", "Intro", 3)), compact_xml(R"(
    <w:p><w:pPr><w:tabs><w:tab w:pos="8296" w:val="right" w:leader="hyphen"/></w:tabs></w:pPr>
      <w:r><w:rPr/><w:t xml:space="preserve">Intro</w:t></w:r>
      <w:r><w:rPr/><w:tab/></w:r>
      <w:r><w:rPr/><w:t xml:space="preserve">3</w:t></w:r></w:p>)"));
}

TEST(TableOfContentsXml, EntryPropertiesAreTheListedOnesInSchemaOrder) {
  // Page number 0 means no number: the last run is still written, but without text.
  MenuParagraph entry("_Toc2", "T", 0);
  entry.style.styleId = "TOC1";
  // The same value 2 gives "end" here, whereas a paragraph style writes it as "right".
  entry.style.jc = 2;
  entry.style.autoSpaceDE = false;
  entry.style.spacingBefore = 60;
  entry.style.indentLeft = 420;
  entry.style.widowControl = true;     // not an entry property
  entry.style.indentFirstLine = 100;   // not an entry property
  // A leader value without a name in the output leaves the w:leader attribute out.
  entry.leader = nimbel::common::CatalogueTabType{5};
  // Formats just the run that holds the tab; the title and number runs keep empty properties.
  entry.tabRunStyle.bold = true;
  EXPECT_EQ(entry_xml(entry), compact_xml(R"(
    <w:p><w:pPr><w:pStyle w:val="TOC1"/><w:tabs><w:tab w:pos="8296" w:val="right"/></w:tabs>
      <w:autoSpaceDE w:val="0"/><w:spacing w:before="60"/><w:ind w:left="420"/>
      <w:jc w:val="end"/></w:pPr>
      <w:hyperlink w:history="true" w:anchor="_Toc2">
        <w:r><w:rPr/><w:t xml:space="preserve">T</w:t></w:r>
        <w:r><w:rPr><w:b/></w:rPr><w:tab/></w:r>
      </w:hyperlink>
      <w:r><w:rPr/></w:r></w:p>)"));
}

TEST(TableOfContentsXml, TitleRunsKeepTabsAndDropOtherControls) {
  struct Case {
    const char* name;
    std::string title;
    std::string run;
  };
  // In the second case the literal is split after \x01, because a hex escape takes in all hex
  // digits that follow and would swallow the b.
  const Case cases[] = {
      {"tab kept", "a\tb", "<w:r><w:rPr/><w:t xml:space=\"preserve\">a\tb</w:t></w:r>"},
      {"control dropped", "a\x01" "b", "<w:r><w:rPr/><w:t xml:space=\"preserve\">ab</w:t></w:r>"},
      {"controls only", "\x01\x02", "<w:r><w:rPr/></w:r>"},
  };
  for (const Case& c : cases) {
    const std::string xml = entry_xml(MenuParagraph("a", c.title, 1));
    // The pattern starts at the end of the anchor attribute and runs into the tab's run, so the
    // title must be exactly one run, directly between the two.
    EXPECT_NE(xml.find("\"a\">" + c.run + "<w:r><w:rPr/><w:tab/>"), std::string::npos)
        << c.name << ": " << xml;
  }
}

TEST(TableOfContentsXml, TitlePartsEndInReadingOrderAndOrderedPartsReplaceThem) {
  MenuParagraph entry("a");
  // Each call puts its run in front of the earlier ones, so B followed by A reads as A, B.
  entry.appendTitlePartRun().text = "B";
  entry.appendTitlePartRun().text = "A";
  std::string xml = entry_xml(entry);
  EXPECT_LT(xml.find(">A<"), xml.find(">B<")) << xml;

  // As soon as one ordered part exists, the title runs are no longer written, though they stay in
  // the entry.
  entry.appendOrderedTitleText("1.");
  xml = entry_xml(entry);
  EXPECT_EQ(xml.find(">A<"), std::string::npos);
  EXPECT_NE(xml.find("<w:t>1.</w:t>"), std::string::npos) << xml;

  // With every title source empty, an empty run still holds the title's place before the tab.
  entry.orderedTitleParts.clear();
  entry.titleRuns.clear();
  EXPECT_NE(entry_xml(entry).find("\"a\"><w:r><w:rPr/></w:r><w:r><w:rPr/><w:tab/>"),
            std::string::npos);
}

TEST(TableOfContentsXml, ATitleTabStopStandsBeforeThePageNumberStop) {
  MenuParagraph entry("_Toc1", "", 4);
  entry.appendOrderedTitleText("6.1");
  entry.appendOrderedTitleTab();
  entry.appendOrderedTitleText("Fonts");
  // The extra left stop is written when it lies before the page number's stop: 1000 is below 8296,
  // while 9000 further down is not and is left out.
  entry.titleTabPosition = 1000;
  const std::string xml = entry_xml(entry);
  EXPECT_NE(xml.find(R"(<w:tabs><w:tab w:pos="1000" w:val="left"/><w:tab w:pos="8296" w:val="right" w:leader="hyphen"/></w:tabs>)"),
            std::string::npos)
      << xml;
  // Tab stops carry attributes, so the bare <w:tab/> matches just tabs in runs. The first of them
  // must separate 6.1 from Fonts.
  EXPECT_LT(xml.find(">6.1<"), xml.find("<w:tab/>")) << xml;
  EXPECT_LT(xml.find("<w:tab/>"), xml.find(">Fonts<")) << xml;

  entry.titleTabPosition = 9000;  // beyond the page number's stop
  EXPECT_EQ(entry_xml(entry).find(R"(w:val="left")"), std::string::npos);
}

// The replacement of 0 by the hyphen happens while appending to the model, so it can be read from
// the returned entry before anything is written.
TEST(TableOfContentsXml, LeaderZeroKeepsHyphen) {
  model::TableOfContentSDT toc;
  EXPECT_EQ(toc.appendMenuParagraph("a", "t", nimbel::common::CatalogueTabType{0}, 1).leader,
            nimbel::common::CatalogueTabType::kHyphen);
  EXPECT_EQ(toc.appendMenuParagraph("a", "t", nimbel::common::CatalogueTabType::kDot, 1).leader,
            nimbel::common::CatalogueTabType::kDot);
}

TEST(TableOfContentsXml, ContentControlHoldsEntriesAndParagraphsWithoutFieldCode) {
  model::TableOfContentSDT toc;
  toc.appendParagraph("Contents");
  toc.appendMenuParagraph("_Toc1", "Intro", 1);
  WriterHarness harness;
  pugi::xml_node holder = harness.xml.append_child("holder");
  serialize::detail::append_table_of_contents_sdt(harness.ctx, holder, toc);
  const std::string xml = WriterHarness::children_xml(holder);
  EXPECT_EQ(xml.substr(0, xml.find("<w:sdtContent>")), compact_xml(R"(
    <w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val="Table of Contents"/>
      <w:docPartUnique/></w:docPartObj></w:sdtPr><w:sdtEndPr/>)"));
  EXPECT_NE(xml.find("<w:sdtContent><w:p><w:pPr/><w:r><w:rPr/><w:t xml:space=\"preserve\">"
                     "Contents</w:t></w:r></w:p><w:p><w:pPr><w:tabs>"),
            std::string::npos);
  // Both elements of a complex field must be absent, so the entries stand as plain content and not
  // as a field result.
  EXPECT_EQ(xml.find("fldChar"), std::string::npos);
  EXPECT_EQ(xml.find("instrText"), std::string::npos);
}

TEST(TableOfContentsXml, EntriesAreWrittenOnlyWhereTheMaskAdmitsThem) {
  WriterHarness harness;
  const MenuParagraph entry("a", "t", 1);
  // The mask is tested from both sides: a mask for ordinary paragraphs yields nothing for an
  // entry, and the entry's own mask yields output.
  EXPECT_EQ(harness.write(entry, serialize::detail::kEmitParagraph), "");
  EXPECT_NE(harness.write(entry, serialize::detail::kEmitMenuParagraph), "");
}

}  // namespace
}  // namespace razizov::testing
