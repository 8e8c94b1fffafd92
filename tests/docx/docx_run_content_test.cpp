// Runs of converted documents: bold and italic runs, a link, bulleted and numbered lists that a
// word processor shows with the source's text, and run fonts named by families it can match.
#include <gtest/gtest.h>

#include <cctype>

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
#include "font/curated_font_policy.h"
#include "font/font_names.h"
#include "fixtures/docx_runs.h"
#include "fixtures/font_fixtures.h"
#include "fixtures/named_font_fixtures.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/raw_pdf.h"
#include "fixtures/rich_text_fixtures.h"
#include "fixtures/shell_command.h"
#include "fixtures/test_font_set.h"
#include "fixtures/type1c_font_fixtures.h"
#include "fixtures/xml_parse.h"
#include "fixtures/zip_reader.h"

namespace docx_run_content {
namespace {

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

// The texts of the runs `xpath` selects, runs that follow one another joined.
std::vector<std::string> texts(const pugi::xml_document& xml, const char* xpath) {
  return morvent::fixtures::joined_run_texts(xml.select_nodes(xpath));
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
    ASSERT_TRUE(document_.load_string(parts_["word/document.xml"].c_str(), morvent::fixtures::kKeepBlanks));
    ASSERT_TRUE(numbering_.load_string(parts_["word/numbering.xml"].c_str()));
  }

  // The numbering level of a numbered paragraph.
  pugi::xml_node level_of(const pugi::xml_node& paragraph) const {
    const pugi::xml_node num_pr = paragraph.child("w:pPr").child("w:numPr");
    const std::string id = num_pr.child("w:numId").attribute("w:val").value();
    const std::string level = num_pr.child("w:ilvl").attribute("w:val").value();
    const std::string abstract = numbering_.select_node(("//w:num[@w:numId='" + id + "']/w:abstractNumId").c_str())
                                     .node()
                                     .attribute("w:val")
                                     .value();
    return numbering_
        .select_node(("//w:abstractNum[@w:abstractNumId='" + abstract + "']/w:lvl[@w:ilvl='" + level + "']").c_str())
        .node();
  }

  std::string number_format(const pugi::xml_node& paragraph) const {
    return level_of(paragraph).child("w:numFmt").attribute("w:val").value();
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

// Each item: the marker is the level's text and hangs before the body, a tab suffix follows it,
// and the paragraph's runs hold the body alone.
TEST_F(DocxRichTextTest, ListItemsKeepTheirMarkerTabAndBody) {
  const auto items = document_.select_nodes("//w:p[w:pPr/w:numPr]");
  ASSERT_EQ(items.size(), 6u);
  for (const auto& item : items) {
    const pugi::xml_node paragraph = item.node();
    const pugi::xml_node level = level_of(paragraph);
    const std::string body = squeezed(text_of(paragraph));
    ASSERT_FALSE(body.empty());
    const std::string marker = level.child("w:lvlText").attribute("w:val").value();
    EXPECT_FALSE(marker.empty()) << body;
    const std::string suffix = level.child("w:suff").attribute("w:val").value();
    EXPECT_TRUE(suffix.empty() || suffix == "tab") << body << ": suffix " << suffix;
    EXPECT_TRUE(paragraph.select_nodes(".//w:r/w:tab").empty()) << body;
    const pugi::xml_node indent = paragraph.child("w:pPr").child("w:ind");
    EXPECT_GT(indent.attribute("w:hanging").as_int(), 0) << body << ": the marker hangs before the body";
    EXPECT_EQ(body.rfind("\u2022", 0), std::string::npos) << body;
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(body.front()))) << body;
  }
}

TEST_F(DocxRichTextTest, AWordProcessorShowsTheSourceText) {
  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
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

// Embedded Type1C subsets named as TeX names its fonts, each over the CFF program of an
// installed face that states another weight: the name decides. CMR10's descriptor says
// ForceBold with a heavy stem and its program is a bold face, yet its text is plain; CMCSC10's
// lower-case letters are small capitals, and so are those of a program that draws capitals'
// shapes at their code points.
TEST(DocxSourceFontStyleTest, TexFontNamesGiveTheRunsTheirWeightSlantAndSmallCapitals) {
  const std::string regular = "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf";
  const std::string bold = "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Bold.otf";
  const std::string capitals = "/usr/share/texmf/fonts/opentype/public/lm/lmromancaps10-regular.otf";
  for (const std::string& face : {regular, bold, capitals}) {
    if (!std::filesystem::exists(face)) GTEST_SKIP() << "not installed: " << face;
  }
  const std::string pdf = morvent::fixtures::type1c_fonts_pdf(
      "tex_font_styles.pdf", {{"ABCDEF+CMR10", bold, "/Flags 262148 /ItalicAngle 0 /StemV 150", "Plain roman words"},
                              {"ABCDEG+CMTI10", regular, "/Flags 4 /ItalicAngle 0 /StemV 68", "Text italic words"},
                              {"ABCDEH+CMBX9", regular, "/Flags 4 /ItalicAngle 0 /StemV 117", "Bold extended words"},
                              {"ABCDEI+CMSL10", regular, "/Flags 4 /ItalicAngle -9 /StemV 79", "Slanted roman words"},
                              {"ABCDEJ+CMBXTI10", regular, "/Flags 4 /ItalicAngle 0 /StemV 0", "Bold italic words"},
                              {"ABCDEK+CMCSC10", regular, "/Flags 4 /ItalicAngle 0 /StemV 69",
                               "Caps and small capitals"},
                              {"ABCDEL+Foo", regular, "/Flags 4 /ItalicAngle 0 /StemV 150", "Program regular words"},
                              {"ABCDEM+LMRomanCaps10-Regular", capitals, "/Flags 4 /ItalicAngle 0 /StemV 69",
                               "Shapes of capitals"}});
  ASSERT_FALSE(pdf.empty());
  const ScratchFolder scratch;
  const std::string docx = scratch.file("tex_font_styles.docx");
  ASSERT_TRUE(convert(pdf, docx));
  EXPECT_OOXML_VALID(docx);
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(morvent::fixtures::zip_entries(docx)["word/document.xml"].c_str(),
                                   morvent::fixtures::kKeepBlanks));
  EXPECT_EQ(texts(document, "//w:r[w:rPr/w:b][not(w:rPr/w:i)]"), std::vector<std::string>{"Bold extended words"});
  EXPECT_EQ(texts(document, "//w:r[w:rPr/w:i][not(w:rPr/w:b)]"),
            (std::vector<std::string>{"Text italic words", "Slanted roman words"}));
  EXPECT_EQ(texts(document, "//w:r[w:rPr/w:b][w:rPr/w:i]"), std::vector<std::string>{"Bold italic words"});
  EXPECT_EQ(texts(document, "//w:r[w:rPr/w:smallCaps]"),
            (std::vector<std::string>{"Caps and small capitals", "Shapes of capitals"}));
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One line in Helvetica and one in an embedded TrueType font whose PDF name,
// "ABCDEF+LMRoman10-Regular", names no installed family (its program is an installed face's,
// its declared widths all 600).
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

// The body and the font table of a converted package.
struct FontParts {
  std::map<std::string, std::string> parts;
  pugi::xml_document document;
  pugi::xml_document table;

  bool load(const std::string& docx) {
    parts = morvent::fixtures::zip_entries(docx);
    return parts.contains("word/document.xml") && parts.contains("word/fontTable.xml") &&
           document.load_string(parts.at("word/document.xml").c_str(), morvent::fixtures::kKeepBlanks) &&
           table.load_string(parts.at("word/fontTable.xml").c_str());
  }
};

// Which families the runs name hangs on the installed faces: the test font set has those of the
// Word families Arial, Times New Roman, Courier New, Cambria and Calibri, none of the fonts these
// documents name.
using DocxRunFontsInTestFontsTest = morvent::fixtures::InTestFonts<>;

TEST_F(DocxRunFontsInTestFontsTest, RunsAndTheFontTableNameInstalledWordFamilies) {
  const ScratchFolder scratch;
  const std::string pdf = scratch.file("fonts.pdf");
  const std::string docx = scratch.file("fonts.docx");
  ASSERT_TRUE(write_two_font_pdf(pdf));
  ASSERT_TRUE(convert(pdf, docx));
  EXPECT_OOXML_VALID(docx);

  FontParts package;
  ASSERT_TRUE(package.load(docx));
  const pugi::xml_document& document = package.document;
  const pugi::xml_document& table = package.table;
  std::set<std::string> run_fonts;
  for (const auto& node : document.select_nodes("//w:r[w:t]/w:rPr/w:rFonts/@w:ascii")) {
    run_fonts.insert(node.attribute().value());
  }
  std::set<std::string> listed;
  for (const auto& node : table.select_nodes("/w:fonts/w:font/@w:name")) listed.insert(node.attribute().value());
  // Helvetica is written as the family Word uses for it; the embedded font, which no installed
  // face carries, by its replacement: its widths are all 600, so a monospaced Word family.
  EXPECT_EQ(run_fonts, (std::set<std::string>{"Arial", "Courier New"}));
  for (const std::string& font : run_fonts) EXPECT_EQ(listed.count(font), 1u) << font;
}

// Fonts no installed face carries, named the way TeX and Japanese documents name them. Each run
// names a curated Word family instead (the serif ones a serif family), never the PostScript name
// split at its case changes ("Te X Gyre Pagella X"), and the font table gives each its class.
TEST_F(DocxRunFontsInTestFontsTest, UninstalledSourceFontsAreWrittenAsCuratedFamiliesWithTheirClass) {
  const char* serif_widths = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
  const std::string pdf = morvent::fixtures::named_fonts_pdf(
      "uninstalled_fonts.pdf", {{"TeXGyrePagellaX-Regular", 34, serif_widths, "Pagella words here"},
                                {"IPAexMincho", 34, serif_widths, "Mincho words here"},
                                {"CMR10", 34, serif_widths, "Computer Modern words here"}});
  const ScratchFolder scratch;
  const std::string docx = scratch.file("uninstalled.docx");
  ASSERT_TRUE(convert(pdf, docx));
  EXPECT_OOXML_VALID(docx);

  FontParts package;
  ASSERT_TRUE(package.load(docx));
  std::map<std::string, std::string> font_of_text;
  for (const auto& paragraph : package.document.select_nodes("//w:p[w:r/w:t]")) {
    const std::string text = squeezed(text_of(paragraph.node()));
    std::set<std::string> fonts;
    for (const auto& run : paragraph.node().select_nodes("w:r[w:t]")) {
      fonts.insert(run.node().select_node("w:rPr/w:rFonts/@w:ascii").attribute().value());
    }
    EXPECT_EQ(fonts.size(), 1u) << text << ": every run of the line names one family";
    font_of_text[text] = *fonts.begin();
  }
  EXPECT_EQ(font_of_text["Computer Modern words here"], "Times New Roman") << "the curated mapping of cmr";
  for (const auto& [text, font] : font_of_text) {
    EXPECT_TRUE(font::CuratedFontPolicy::is_word_safe_family(morvent::base::normalize_name(font))) << text << ": " << font;
    const std::string xpath = "/w:fonts/w:font[@w:name='" + font + "']/w:family/@w:val";
    EXPECT_STREQ(package.table.select_node(xpath.c_str()).attribute().value(), "roman") << font;
  }
  for (const char* split : {"Te X Gyre", "IP Aex", "CMR 10"}) {
    EXPECT_EQ(package.parts.at("word/document.xml").find(split), std::string::npos) << split;
    EXPECT_EQ(package.parts.at("word/fontTable.xml").find(split), std::string::npos) << split;
  }
}

}  // namespace
}  // namespace docx_run_content
