// A page of Arabic drawn in visual order, as typesetters draw it, keeps its words in reading
// order in the text, Word and HTML outputs, and the Word and HTML paragraphs read right to left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "fixtures/docx_text.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/right_to_left_fixtures.h"
#include "fixtures/shell_command.h"
#include "fixtures/xml_parse.h"
#include "fixtures/zip_reader.h"

namespace right_to_left_conversion {
namespace {

using morvent::fixtures::docx_text;
using morvent::fixtures::right_to_left_lines;
using morvent::fixtures::run_command;
using morvent::testing::ScratchFolder;

// Converts with the `morvent` host beside this test binary; true when the output was written.
bool convert(const std::string& format, const std::string& pdf, const std::string& out) {
  const std::string host = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvent").string();
  run_command("'" + host + "' convert --to " + format + " '" + pdf + "' '" + out + "' >/dev/null 2>&1");
  return std::filesystem::exists(out);
}

// Words with runs of white space between them as one space.
std::string squeezed(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string word; in >> word;) out += (out.empty() ? "" : " ") + word;
  return out;
}

class RightToLeftConversionTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(morvent::fixtures::write_right_to_left_pdf(pdf)); }

  void expect_lines_in_reading_order(const std::string& text) {
    const std::string words = squeezed(text);
    for (const std::string& line : right_to_left_lines()) EXPECT_NE(words.find(line), std::string::npos) << line;
  }

  const ScratchFolder scratch;
  const std::string pdf = scratch.file("arabic.pdf");
};

TEST_F(RightToLeftConversionTest, TextOutputReadsEveryLineInOrder) {
  const std::string txt = scratch.file("arabic.txt");
  ASSERT_TRUE(convert("txt", pdf, txt));
  std::ifstream in(txt);
  expect_lines_in_reading_order(std::string(std::istreambuf_iterator<char>(in), {}));
}

TEST_F(RightToLeftConversionTest, WordDocumentReadsEveryLineInOrder) {
  const std::string docx = scratch.file("arabic.docx");
  ASSERT_TRUE(convert("docx", pdf, docx));
  EXPECT_OOXML_VALID(docx);
  expect_lines_in_reading_order(docx_text(docx));
}

TEST_F(RightToLeftConversionTest, WordParagraphsAndArabicRunsReadRightToLeft) {
  const std::string docx = scratch.file("arabic.docx");
  ASSERT_TRUE(convert("docx", pdf, docx));
  pugi::xml_document document;
  const std::string part = morvent::fixtures::zip_entries(docx)["word/document.xml"];
  ASSERT_TRUE(document.load_string(part.c_str(), morvent::fixtures::kKeepBlanks));
  std::size_t arabic_paragraphs = 0;
  for (const auto& found : document.select_nodes("//w:body//w:p[.//w:t]")) {
    const pugi::xml_node paragraph = found.node();
    ++arabic_paragraphs;
    EXPECT_TRUE(paragraph.select_node("w:pPr/w:bidi")) << docx_text(docx);
    // Runs of Arabic letters are marked; the runs of the number and the Latin word are not.
    for (const auto& run : paragraph.select_nodes(".//w:r[w:t]")) {
      const std::string text = run.node().child("w:t").text().get();
      const bool latin_or_digits = text.find_first_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") !=
                                   std::string::npos;
      if (text.find_first_not_of(' ') == std::string::npos) continue;
      EXPECT_EQ(static_cast<bool>(run.node().select_node("w:rPr/w:rtl")), !latin_or_digits) << text;
    }
  }
  EXPECT_GT(arabic_paragraphs, 0u);
}

TEST_F(RightToLeftConversionTest, HtmlParagraphsReadRightToLeftInOrder) {
  const std::string html = scratch.file("arabic.html");
  ASSERT_TRUE(convert("html", pdf, html));
  std::ifstream in(html);
  const std::string page(std::istreambuf_iterator<char>(in), {});
  std::string text;
  std::size_t paragraphs = 0;
  for (std::size_t at = page.find("<p"); at != std::string::npos; at = page.find("<p", at + 1)) {
    const std::size_t end = page.find("</p>", at);
    if (page.compare(at, 3, "<p ") != 0 && page.compare(at, 3, "<p>") != 0) continue;
    ++paragraphs;
    const std::string tag = page.substr(at, page.find('>', at) - at);
    EXPECT_NE(tag.find("dir=\"rtl\""), std::string::npos) << tag;
    // The text between the tags of the paragraph; the line breaks and indents that lay out
    // the markup are no text (the paragraph's font size is 0).
    for (std::size_t k = page.find('>', at); k != std::string::npos && k < end; k = page.find('>', k + 1)) {
      const std::string piece = page.substr(k + 1, page.find('<', k) - k - 1);
      if (piece.find('\n') == std::string::npos || piece.find_first_not_of(" \t\n") != std::string::npos) text += piece;
    }
    text += '\n';
  }
  EXPECT_GT(paragraphs, 0u);
  expect_lines_in_reading_order(text);
}

}  // namespace
}  // namespace right_to_left_conversion
