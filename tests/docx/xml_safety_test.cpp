/*
 * Fills documents with random bytes wherever a string is accepted and checks that the packaged
 * text stays acceptable to XML readers. The checker, xml_fault, works on characters and numeric
 * references and not on tags, and has a test of its own because the random test is worth only as
 * much as it is. The random test builds a document, resolves its font table, packages it and runs
 * the checker over the parts and the main document's relationships.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "docx/maker/font_table_entries.h"
#include "docx/model/document.h"
#include "docx/writer/package_assembly.h"
#include "docx_test_support.h"
#include "fixtures/ooxml_validate.h"

namespace razizov::testing {
namespace {

// Why `text` is not XML 1.0 that every consumer accepts, or empty when it is: invalid
// UTF-8, a forbidden character, or a character reference to one.
std::string xml_fault(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Lead bytes 0x80 to 0xC1 get length 0: they are continuation bytes, or could only begin an
    // overlong pair.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > text.size()) return "bad lead byte at " + std::to_string(i);
    // The shift leaves just the payload bits of the lead byte. For C3 A9 the mask is 0x1F, giving
    // 3, and the next byte makes it (3 << 6) | 0x29 = 0xE9.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto byte = static_cast<unsigned char>(text[i + k]);
      if ((byte & 0xC0) != 0x80) return "bad continuation at " + std::to_string(i);
      cp = (cp << 6) | (byte & 0x3F);
    }
    // Pairs need no test here, since a lead of 0xC2 or more already rules out overlong ones.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return "bad sequence";
    if ((cp < 0x20 && cp != 9 && cp != 10 && cp != 13) || cp == 0xFFFE || cp == 0xFFFF) {
      return "forbidden character at " + std::to_string(i);
    }
    i += length;
  }
  // A reference is plain ASCII, so the pass above accepts it even when it names a forbidden
  // character; hence this second scan, for decimal and hex forms.
  for (std::size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", at + 2)) {
    const std::size_t end = text.find(';', at);
    const std::string digits = text.substr(at + 2, end - at - 2);
    const long value = digits.rfind('x', 0) == 0 ? std::stol(digits.substr(1), nullptr, 16)
                                                 : std::stol(digits);
    if (value < 0x20 && value != 9 && value != 10 && value != 13) {
      return "reference to a forbidden character: &#" + digits + ";";
    }
  }
  return {};
}

// Draws one number per byte from the caller's generator, so each call also changes what later
// calls return.
std::string random_bytes(std::mt19937& random, std::size_t length) {
  std::string bytes(length, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Covers both reference forms, a raw control character, a cut-off sequence and a noncharacter,
// then text that has to pass.
TEST(XmlSafety, CheckerFindsTheFaults) {
  EXPECT_NE(xml_fault("a&#1;b"), "");
  EXPECT_NE(xml_fault("a&#x1F;b"), "");
  EXPECT_NE(xml_fault("a\x01"), "");
  EXPECT_NE(xml_fault("\xC3"), "");
  EXPECT_NE(xml_fault("\xEF\xBF\xBF"), "");  // U+FFFF
  EXPECT_EQ(xml_fault("a&#10;&#9;\t\xC3\xA9"), "");
}

TEST(XmlSafety, HostileDocumentStringsNeverBreakAPart) {
  // The fixed seed makes a failing round repeatable. The order in which two junk() arguments are
  // evaluated is up to the compiler, so another one may swap their strings.
  std::mt19937 random(20261217);
  for (int round = 0; round < 40; ++round) {
    // Lengths run from 1 to 40, so no string is empty.
    auto junk = [&] { return random_bytes(random, 1 + random() % 40); };
    model::Doc doc;
    model::Paragraph& p = doc.appendParagraph();
    p.style.styleId = junk();
    p.appendTabStop(100, nimbel::common::CatalogueTabType::kDot, junk());
    p.setTopBorder(nimbel::common::CellBorderStyle::kSingle, 1, junk());
    model::RunStyle style;
    style.ascii = junk();
    style.eastAsia = junk();
    style.hint = junk();
    style.color = junk();
    style.lang = junk();
    style.underlineColor = junk();
    style.highlightColor = junk();
    style.shadingFill = junk();
    style.alpha = 0.3;
    p.emplaceInline<model::Text>(junk(), style).syms.push_back({junk(), junk()});
    p.appendHyperlink(junk(), junk());
    p.appendBookmarkHyperlink(junk(), junk());
    doc.appendBookmark(p, junk());
    p.appendBookmarkStart(junk(), 7);
    p.emplaceInline<model::PageNumber>(std::nullopt, junk(), style);
    p.appendMathFraction(junk(), junk(), junk(), junk(), style);
    doc.backgroundColor = junk();
    doc.addVars({{junk(), junk()}});
    doc.setDefaultLanguage(junk());
    doc.upsertParagraphStyle(junk(), junk(), junk(), model::ParagraphStyle(), style);
    // This entry is handed over as ready-made XML, so its bad references and lone lead byte sit in
    // markup and not in a plain string.
    doc.upsertStyleXml("<w:style w:styleId=\"x\"><w:name w:val=\"&#1;&#xB;" + std::string("\xC3") +
                       "\"/></w:style>");
    // Resolved after the strings are set, because it works from the document as it then stands.
    doc.fontTable = morvent::conversion::docx::resolve_font_table(doc);
    const opc::Package package = serialize::buildPackage(doc);
    for (const opc::Part& part : package.parts) {
      const std::string text(part.data.begin(), part.data.end());
      EXPECT_EQ(xml_fault(text), "") << part.name << " in round " << round;
    }
    // The relationships are built by a call of their own, so the loop over the parts doesn't stand
    // in for this check.
    const auto rels = package.buildPartRelsXml("word/document.xml");
    ASSERT_TRUE(rels.has_value());
    EXPECT_EQ(xml_fault(*rels), "") << "document relationships in round " << round;
  }
}

}  // namespace
}  // namespace razizov::testing
