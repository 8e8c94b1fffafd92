/*
 * Registers numberings in a document model and compares the numbering XML written for them, mostly
 * as exact strings. Numberings come from a built-in index, a symbol or a set of custom levels, and
 * each registered one gets the next id from 1. The XML is produced from the document afterwards,
 * so registration must come first. Expected strings are put together from a shared opening, a
 * shared layout and the levels of the case at hand.
 */
#include "docx/writer/numbering_xml.h"

#include <gtest/gtest.h>

#include <string>

#include "docx/model/document.h"
#include "docx/writer/wingdings_map.h"
#include "docx_test_support.h"

namespace razizov::testing::numbering_xml {
namespace {

using nimbel::common::LevelNumFmt;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListNumberingStyle;

// UTF-8 for U+2022, which is also the text written for a bullet level that has none of its own.
const std::string kBullet = "\xE2\x80\xA2";
const std::string kDefaultLayout =
    R"(<w:pPr><w:ind w:left="720" w:hanging="360"/><w:jc w:val="left"/></w:pPr>)"
    R"(<w:rPr><w:rFonts w:ascii="Arial" w:hAnsi="Arial" w:hint="default" w:eastAsia="Arial" w:cs="Arial"/>)"
    R"(<w:color w:val="000000"/><w:w w:val="100"/><w:sz w:val="24"/><w:szCs w:val="24"/></w:rPr>)";

// Leaves the abstractNum element open, so the caller appends the levels and the closing tag. The
// id here counts from 0 and is one below the w:numId that refers to it.
std::string shell(int id) {
  return R"(<w:abstractNum w:abstractNumId=")" + std::to_string(id) +
         R"(" w15:restartNumberingAfterBreak="0"><w:multiLevelType w:val="hybridMultilevel"/><w:tmpl w:val="8604E5B8"/>)";
}

// The numbering part without its declaration and root attributes.
std::string body_of(const model::Doc& doc) {
  const std::string xml = serialize::detail::build_numbering_xml(doc);
  // With no numberings the root closes itself: start is then the end of the string, the closing
  // tag is not found, and substr cuts the oversized length down to an empty result.
  const std::size_t start = xml.find('>', xml.find("<w:numbering")) + 1;
  return xml.substr(start, xml.rfind("</w:numbering>") - start);
}

ListLevelStyle level(LevelNumFmt format, std::string text) {
  ListLevelStyle out;
  out.num_fmt = format;
  out.level_text = std::move(text);
  return out;
}

TEST(NumberingXml, BuiltInNumberingsByIndex) {
  model::Doc doc;
  // Indexes 0 and 19 are out of range; they return -2 and register nothing, so index 1 below still
  // gets id 1.
  EXPECT_EQ(doc.insertNumbering(0), -2);
  EXPECT_EQ(doc.insertNumbering(19), -2);
  EXPECT_EQ(doc.numbering.definitionCount(), 0);
  EXPECT_EQ(body_of(doc), "");
  EXPECT_EQ(doc.insertNumbering(1), 1);
  EXPECT_EQ(doc.insertNumbering(7), 2);
  // The schema wants every abstractNum before the first num, so the definitions come first and the
  // references follow in the same order.
  EXPECT_EQ(body_of(doc),
            shell(0) + R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="bullet"/><w:lvlText w:val=")" +
                kBullet + R"("/><w:lvlJc w:val="left"/>)" + kDefaultLayout + "</w:lvl></w:abstractNum>" +
                shell(1) +
                R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="upperRoman"/><w:lvlText w:val="%1."/><w:lvlJc w:val="left"/>)" +
                kDefaultLayout + "</w:lvl></w:abstractNum>" +
                R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num><w:num w:numId="2"><w:abstractNumId w:val="1"/></w:num>)");
}

TEST(NumberingXml, RootDeclaresThePartNamespaces) {
  const std::string xml = serialize::detail::build_numbering_xml(model::Doc());
  EXPECT_NE(xml.find(R"( xmlns:w16="http://schemas.microsoft.com/office/word/2018/wordml" xmlns:w16du=")"),
            std::string::npos);
  // The "/>" right after the attribute also shows that a document without numberings writes a
  // self-closed root.
  EXPECT_NE(xml.find(R"(mc:Ignorable="w14 w15 w16se w16cid w16 w16cex w16sdtdh w16du wp14"/>)"),
            std::string::npos);
}

TEST(NumberingXml, SymbolNumberingsShareBySymbolText) {
  model::Doc doc;
  const int first = doc.insertCustomSymbolNumbering("\xE2\x97\x8F", "Wingdings", "SimSun", "#ff0000");
  // The symbol text alone is the key: another font and colour still return the first numbering,
  // whose font and colour stay in force.
  EXPECT_EQ(doc.insertCustomSymbolNumbering("\xE2\x97\x8F", "Arial", "", ""), first);
  const int empty = doc.insertCustomSymbolNumbering("", "", "", "#");
  EXPECT_EQ(doc.insertCustomSymbolNumbering("", "Symbol", "", ""), empty);
  EXPECT_EQ(doc.numbering.definitionCount(), 2);
  const std::string xml = body_of(doc);
  // The symbol was registered as U+25CF but is written as U+F06C, its place in the Wingdings font.
  // The colour loses its "#".
  EXPECT_NE(xml.find(R"(<w:numFmt w:val="bullet"/><w:lvlText w:val=")" "\xEF\x81\xAC" R"("/>)"), std::string::npos)
      << xml;
  EXPECT_NE(xml.find(R"(<w:rFonts w:ascii="Wingdings" w:hAnsi="Wingdings" w:hint="default" w:eastAsia="SimSun"/><w:color w:val="ff0000"/>)"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find(R"(<w:lvlText w:val=")" + kBullet + R"("/>)"), std::string::npos);
  // A colour of just "#" has no digits left and is written as black.
  EXPECT_NE(xml.find(R"(<w:rFonts/><w:color w:val="000000"/>)"), std::string::npos);
}

TEST(NumberingXml, CustomLevelsWithStartsIndentsAndRunProperties) {
  ListNumberingStyle style;
  ListLevelStyle first = level(LevelNumFmt::kBullet, "\xE2\x97\x8F");
  first.ascii_font = "WINGDINGS 3";
  // Lengths are given in points and written in twips, so 18 becomes 360 and 36 becomes 720.
  first.tab_position = 18;
  first.indent_left = 36;
  first.hanging = 18;
  // Hanging and first-line indents exclude each other; with both set, only the hanging one is
  // written.
  first.first_line = 9;
  first.bold = true;
  first.underline = true;
  // Half-point sizes are cut, not rounded: 21.7 is written as 21.
  first.size_half_points = 21.7f;
  first.color = {0, 0, 0, 255};
  ListLevelStyle second = level(LevelNumFmt::kDecimal, "");
  // This is the start value and not the depth. The depth comes from the position in levels, hence
  // w:ilvl 1 with start 3 below.
  second.level = 3;
  second.alignment = nimbel::common::AlignmentType::kCenter;
  // A negative left indent and a zero first line are both dropped, which leaves an empty w:ind.
  second.indent_left = -5;
  second.first_line = 0;
  // Without an ASCII font this name is not written, so w:rFonts holds the East Asian font alone.
  second.h_ansi_font = "Symbol";
  second.east_asia_font = "SimSun";
  // An unset colour and a zero scale leave their elements out instead of writing defaults.
  second.color_unset = true;
  second.scale_percent = 0;
  style.levels = {first, second};
  model::Doc doc;
  // Registration also writes the new id and a name back into the style that is passed in.
  const model::List list = doc.appendCustomNumbering(style);
  EXPECT_EQ(list.numberingId, 1);
  EXPECT_EQ(style.id, 1);
  EXPECT_EQ(style.name, "multilevel");
  // The level is not checked against the definition: it has levels 0 and 1, yet 2 is stored as
  // given.
  EXPECT_EQ(list.appendParagraph(2).numbering->ilvl, 2);

  // The second level starts at 3 and gets a startOverride in the num element; the first starts at
  // 1 and gets none.
  EXPECT_EQ(body_of(doc),
            shell(0) +
                R"(<w:lvl w:ilvl="0"><w:start w:val="1"/><w:numFmt w:val="bullet"/><w:suff w:val="tab"/>)"
                R"(<w:lvlText w:val=")" "\xEF\x81\xAC" R"("/><w:lvlJc w:val="left"/>)"
                R"(<w:pPr><w:tabs><w:tab w:val="left" w:pos="360"/></w:tabs><w:ind w:left="720" w:hanging="360"/><w:jc w:val="left"/></w:pPr>)"
                R"(<w:rPr><w:rFonts w:ascii="WINGDINGS 3" w:hAnsi="WINGDINGS 3" w:hint="default"/><w:b w:val="1"/>)"
                R"(<w:color w:val="000000"/><w:w w:val="100"/><w:sz w:val="21"/><w:szCs w:val="21"/><w:u/></w:rPr></w:lvl>)"
                R"(<w:lvl w:ilvl="1"><w:start w:val="3"/><w:numFmt w:val="decimal"/><w:suff w:val="nothing"/>)"
                R"(<w:lvlText w:val="%1."/><w:lvlJc w:val="center"/><w:pPr><w:ind/><w:jc w:val="left"/></w:pPr>)"
                R"(<w:rPr><w:rFonts w:eastAsia="SimSun"/></w:rPr></w:lvl></w:abstractNum>)"
                R"(<w:num w:numId="1"><w:abstractNumId w:val="0"/><w:lvlOverride w:ilvl="1"><w:startOverride w:val="3"/></w:lvlOverride></w:num>)")
      << "xml";
}

// A level's font hint is written only when it has one; a marker run without a hint leaves the
// attribute out instead of writing an empty value the schema rejects.
TEST(NumberingXml, LevelFontHintOnlyWhenSet) {
  for (const std::string hint : {"", "eastAsia"}) {
    ListNumberingStyle style;
    ListLevelStyle first = level(LevelNumFmt::kDecimal, "%1.");
    // The ASCII name alone is enough: it is written for w:hAnsi as well.
    first.ascii_font = "Helvetica";
    first.font_hint = hint;
    style.levels = {first};
    model::Doc doc;
    doc.appendCustomNumbering(style);
    const std::string expected = hint.empty() ? R"(<w:rFonts w:ascii="Helvetica" w:hAnsi="Helvetica"/>)"
                                              : R"(<w:rFonts w:ascii="Helvetica" w:hAnsi="Helvetica" w:hint="eastAsia"/>)";
    EXPECT_NE(body_of(doc).find(expected), std::string::npos) << "hint '" << hint << "': " << body_of(doc);
  }
}

TEST(NumberingXml, CustomRegistrationNamesAndLimits) {
  model::Doc doc;
  ListNumberingStyle none;
  // A style without levels is refused with -1, in the result and in its own id, and adds no
  // definition. That is why the bullet style below is definitions[0].
  EXPECT_EQ(doc.numbering.appendCustomNumbering(none), -1);
  EXPECT_EQ(none.id, -1);
  ListNumberingStyle bullet;
  bullet.levels = {level(LevelNumFmt::kBullet, "")};
  doc.numbering.appendCustomNumbering(bullet);
  EXPECT_EQ(bullet.name, "bullet");
  ListNumberingStyle deep;
  // Twelve levels test the cap, and format 60 has no name of its own, so it is written as "none"
  // with the default text "%1.".
  deep.levels.assign(12, level(static_cast<LevelNumFmt>(60), ""));
  doc.numbering.appendCustomNumbering(deep);
  EXPECT_EQ(deep.name, "multilevel");
  const auto& definitions = doc.numbering.definitions();
  EXPECT_EQ(definitions[0].levels[0].levelText, kBullet);
  ASSERT_EQ(definitions[1].levels.size(), 9u) << "levels capped at nine";
  EXPECT_EQ(definitions[1].levels[0].formatName, "none");
  EXPECT_EQ(definitions[1].levels[0].levelText, "%1.");
}

TEST(NumberingXml, WingdingsMapping) {
  using serialize::detail::map_wingdings_lvl_text_if_needed;
  const std::string dot = "\xE2\x97\x8F";  // U+25CF
  const std::string mapped = "\xEF\x81\xAC";  // U+F06C
  EXPECT_EQ(map_wingdings_lvl_text_if_needed(dot, "Wingdings", ""), mapped);
  // Either font name can trigger the mapping, and its case does not matter. The next check shows
  // that a "-Regular" suffix prevents it.
  EXPECT_EQ(map_wingdings_lvl_text_if_needed(dot, "", "WINGDINGS 3"), mapped);
  EXPECT_EQ(map_wingdings_lvl_text_if_needed(dot, "Wingdings-Regular", "Arial"), dot);
  // A character that is already mapped and one without a mapping both pass through unchanged.
  EXPECT_EQ(map_wingdings_lvl_text_if_needed(mapped + "a", "wingdings", ""), mapped + "a");
  EXPECT_EQ(map_wingdings_lvl_text_if_needed("\xE2\x97", "wingdings", ""), "\xE2\x97")
      << "cut-short sequence copied byte by byte";
  // A four-byte character, U+1F58A, maps to the three-byte U+F021.
  EXPECT_EQ(map_wingdings_lvl_text_if_needed("\xF0\x9F\x96\x8A", "wingdings", ""), "\xEF\x80\xA1");
  EXPECT_TRUE(serialize::detail::is_charset_symbol_font("Zapf Dingbats"));
  EXPECT_FALSE(serialize::detail::is_charset_symbol_font(""));
}

TEST(NumberingXml, WingdingsSymbolEntriesOfARun) {
  model::Text run;
  // Each character becomes a symbol entry whose code is F000 plus its value: "a" is 61 in
  // hexadecimal, hence F061.
  run.appendWingdingsChar("ab");
  ASSERT_EQ(run.syms.size(), 2u);
  EXPECT_EQ(run.syms[0].font, "Wingdings");
  EXPECT_EQ(run.syms[0].code, "F061");
  EXPECT_EQ(run.syms[1].code, "F062");
  // A character outside that range goes into the run's plain text and adds no symbol entry.
  run.appendWingdingsChar("\xC3\xA9");
  EXPECT_EQ(run.text, "\xC3\xA9");
  EXPECT_EQ(run.syms.size(), 2u);
}

TEST(NumberingXml, ListHandleNumbersItsParagraphs) {
  model::Doc doc;
  const model::List list = doc.appendSymbolNumbering("-", "", "", "");
  const model::Paragraph& item = list.appendParagraph();
  ASSERT_TRUE(item.numbering);
  EXPECT_EQ(item.numbering->numId, 1);
  EXPECT_EQ(item.numbering->ilvl, 0);
  // A handle with a failed id still creates paragraphs, but they carry no numbering.
  const model::List failed{&doc, -2, 0};
  EXPECT_FALSE(failed.appendParagraph().numbering);
}

}  // namespace
}  // namespace razizov::testing::numbering_xml
