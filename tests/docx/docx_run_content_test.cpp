// Runs of converted documents: bold and italic runs, a link, bulleted and numbered lists that a
// word processor shows with the source's text, and run fonts named by families it can match.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../api/scratch_folder.h"
#include "fixtures/font_fixtures.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/raw_pdf.h"
#include "fixtures/rich_text_fixtures.h"
#include "fixtures/shell_command.h"
#include "fixtures/zip_reader.h"

namespace {

using morvent::fixtures::have_tool;
using morvent::fixtures::RawPdf;
using morvent::fixtures::ref;
using morvent::fixtures::run_command;
using morvent::testing::ScratchFolder;

// Converts with the `morvent` host beside this test binary, as a host application does; true
// when the package was written.
bool convert(const std::string& pdf, const std::string& docx) {
  const std::string host = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvent").string();
  run_command("'" + host + "' convert --to docx '" + pdf + "' '" + docx + "' >/dev/null 2>&1");
  return std::filesystem::exists(docx);
}

std::string text_of(const pugi::xml_node& node) {
  std::string text;
  for (const auto& t : node.select_nodes(".//w:t")) text += t.node().text().get();
  return text;
}

std::vector<std::string> texts(const pugi::xml_document& xml, const char* xpath) {
  std::vector<std::string> out;
  for (const auto& node : xml.select_nodes(xpath)) out.push_back(text_of(node.node()));
  return out;
}

// Words with runs of white space between them as one space.
std::string squeezed(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string word; in >> word;) out += (out.empty() ? "" : " ") + word;
  return out;
}

class DocxRichTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string pdf = morvent::fixtures::rich_text_pdf();
    ASSERT_FALSE(pdf.empty());
    docx_ = scratch_.file("rich.docx");
    ASSERT_TRUE(convert(pdf, docx_));
    parts_ = morvent::fixtures::zip_entries(docx_);
    ASSERT_TRUE(document_.load_string(parts_["word/document.xml"].c_str()));
    ASSERT_TRUE(numbering_.load_string(parts_["word/numbering.xml"].c_str()));
  }

  // The number format of a numbered paragraph's level.
  std::string number_format(const pugi::xml_node& paragraph) const {
    const pugi::xml_node num_pr = paragraph.child("w:pPr").child("w:numPr");
    const std::string id = num_pr.child("w:numId").attribute("w:val").value();
    const std::string level = num_pr.child("w:ilvl").attribute("w:val").value();
    const std::string abstract = numbering_.select_node(("//w:num[@w:numId='" + id + "']/w:abstractNumId").c_str())
                                     .node()
                                     .attribute("w:val")
                                     .value();
    return numbering_
        .select_node(
            ("//w:abstractNum[@w:abstractNumId='" + abstract + "']/w:lvl[@w:ilvl='" + level + "']/w:numFmt").c_str())
        .node()
        .attribute("w:val")
        .value();
  }

  ScratchFolder scratch_;
  std::string docx_;
  std::map<std::string, std::string> parts_;
  pugi::xml_document document_;
  pugi::xml_document numbering_;
};

TEST_F(DocxRichTextTest, BoldItalicAndLinkedWordsKeepTheirRuns) {
  EXPECT_OOXML_VALID(docx_);
  EXPECT_EQ(texts(document_, "//w:r[w:rPr/w:b][not(w:rPr/w:i)]"),
            (std::vector<std::string>{"Release notes", "bold words"}));
  EXPECT_EQ(texts(document_, "//w:r[w:rPr/w:i][not(w:rPr/w:b)]"), std::vector<std::string>{"italic words"});

  const auto links = document_.select_nodes("//w:hyperlink");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(squeezed(text_of(links[0].node())), "project site");
  pugi::xml_document rels;
  ASSERT_TRUE(rels.load_string(parts_["word/_rels/document.xml.rels"].c_str()));
  const std::string id = links[0].node().attribute("r:id").value();
  const pugi::xml_node rel = rels.select_node(("//*[@Id='" + id + "']").c_str()).node();
  EXPECT_STREQ(rel.attribute("Target").value(), morvent::fixtures::kRichTextLink);
  EXPECT_STREQ(rel.attribute("TargetMode").value(), "External");
}

TEST_F(DocxRichTextTest, ListItemsBecomeBulletedAndDecimalNumbering) {
  std::vector<std::pair<std::string, std::string>> items;
  for (const auto& node : document_.select_nodes("//w:p[w:pPr/w:numPr]")) {
    items.emplace_back(number_format(node.node()), squeezed(text_of(node.node())));
  }
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"bullet", "Apples are red"}, {"bullet", "Pears are green"},     {"bullet", "Plums are purple"},
      {"decimal", "Open the box"},  {"decimal", "Take out the parts"}, {"decimal", "Follow the guide"}};
  EXPECT_EQ(items, expected);
}

TEST_F(DocxRichTextTest, AWordProcessorShowsTheSourceText) {
  if (!have_tool("soffice") || !have_tool("pdftotext")) GTEST_SKIP() << "LibreOffice or pdftotext not installed";
  run_command("cd '" + scratch_.path() + "' && HOME='" + scratch_.path() +
              "' soffice --headless --convert-to pdf --outdir '" + scratch_.path() + "' '" + docx_ +
              "' >/dev/null 2>&1");
  const std::string rendered = scratch_.file("rich.pdf");
  ASSERT_TRUE(std::filesystem::exists(rendered));
  const std::string text = squeezed(run_command("pdftotext -layout '" + rendered + "' - 2>/dev/null"));
  for (const char* line :
       {"Release notes", "Plain words, bold words and italic words in one line.", "See the project site for details.",
        "1. Open the box", "2. Take out the parts", "3. Follow the guide"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  for (const char* item : {"Apples are red", "Pears are green", "Plums are purple"}) {
    EXPECT_NE(text.find(std::string("\u2022 ") + item), std::string::npos) << item << "\n" << text;
  }
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One line in Helvetica and one in an embedded TrueType font whose PDF name,
// "ABCDEF+LMRoman10-Regular", names no installed family (its program is an installed face's).
bool write_two_font_pdf(const std::string& path) {
  const std::string program = file_bytes(morvent::fixtures::kBaseFontPath);
  if (program.empty()) return false;
  RawPdf pdf;
  morvent::fixtures::add_one_page_start(pdf);
  const int descriptor = morvent::fixtures::add_truetype_descriptor(
      pdf, program, "ABCDEF+LMRoman10-Regular",
      "/Flags 32 /FontBBox [-1021 -463 1793 1232] /ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80");
  std::string widths;
  for (int code = 32; code <= 126; ++code) widths += "600 ";
  const int embedded = pdf.add(
      "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+LMRoman10-Regular /FirstChar 32 "
      "/LastChar 126 /Widths [" +
      widths + "] /Encoding /WinAnsiEncoding /FontDescriptor " + ref(descriptor) + " >>");
  const int helvetica = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  const int contents = pdf.add_stream(
      "BT /F1 12 Tf 72 700 Td (Standard font words here) Tj ET\n"
      "BT /F2 12 Tf 72 600 Td (Embedded font words here) Tj ET\n");
  pdf.objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 " + ref(helvetica) +
                   " /F2 " + ref(embedded) + " >> >> /Contents " + ref(contents) + " >>";
  return pdf.save(path);
}

TEST(DocxRunFontsTest, RunsAndTheFontTableNameTheSourceFamilies) {
  const ScratchFolder scratch;
  const std::string pdf = scratch.file("fonts.pdf");
  const std::string docx = scratch.file("fonts.docx");
  ASSERT_TRUE(write_two_font_pdf(pdf));
  ASSERT_TRUE(convert(pdf, docx));
  EXPECT_OOXML_VALID(docx);

  const auto parts = morvent::fixtures::zip_entries(docx);
  pugi::xml_document document;
  pugi::xml_document table;
  ASSERT_TRUE(document.load_string(parts.at("word/document.xml").c_str()));
  ASSERT_TRUE(table.load_string(parts.at("word/fontTable.xml").c_str()));
  std::set<std::string> run_fonts;
  for (const auto& node : document.select_nodes("//w:r[w:t]/w:rPr/w:rFonts/@w:ascii")) {
    run_fonts.insert(node.attribute().value());
  }
  std::set<std::string> listed;
  for (const auto& node : table.select_nodes("/w:fonts/w:font/@w:name")) listed.insert(node.attribute().value());
  // Helvetica is written as the family Word uses for it; the embedded font by its family.
  EXPECT_EQ(run_fonts, (std::set<std::string>{"Arial", "LM Roman 10"}));
  EXPECT_TRUE(listed.count("Arial") == 1 && listed.count("LM Roman 10") == 1);
  EXPECT_EQ(listed.count("lmromanregular"), 0u);
}

}  // namespace
