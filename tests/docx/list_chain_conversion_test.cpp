// A numbered list that a page break interrupts goes on as one Word numbering: its items on both
// pages share one numbering instance, and a word processor prints the source's numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "../api/scratch_folder.h"
#include "docx_conversion_support.h"
#include "fixtures/docx_text.h"
#include "fixtures/fixture_paths.h"
#include "fixtures/list_fixtures.h"
#include "fixtures/shell_command.h"
#include "pdf/reader_test_support.h"

namespace {

using morvent::testing::ScratchFolder;

struct NumberedParagraph {
  std::string num_id;
  std::string text;
};

std::vector<NumberedParagraph> numbered_paragraphs(const std::map<std::string, std::string>& parts) {
  pugi::xml_document document;
  morvent::testing::parse_part(parts, "word/document.xml", document);
  std::vector<NumberedParagraph> out;
  for (const pugi::xpath_node& p : document.select_nodes("//w:p[w:pPr/w:numPr/w:numId]")) {
    NumberedParagraph paragraph{p.node().select_node("w:pPr/w:numPr/w:numId").node().attribute("w:val").value(), ""};
    for (const pugi::xpath_node& t : p.node().select_nodes(".//w:t")) paragraph.text += t.node().text().get();
    out.push_back(paragraph);
  }
  return out;
}

// The texts of the numbered paragraphs, in order.
std::vector<std::string> numbered_texts(const std::map<std::string, std::string>& parts) {
  std::vector<std::string> texts;
  for (const NumberedParagraph& p : numbered_paragraphs(parts)) texts.push_back(p.text);
  return texts;
}

// The text LibreOffice prints for the package, empty when it printed nothing.
std::string rendered_text(const ScratchFolder& scratch, const std::string& docx) {
  const std::string profile = "file://" + scratch.file("profile");
  morvent::fixtures::run_command("timeout 180 soffice -env:UserInstallation=" + profile +
                                 " --headless --norestore --convert-to pdf --outdir '" + scratch.path() + "' '" +
                                 docx + "' 2>&1");
  const std::string pdf = docx.substr(0, docx.size() - 4) + "pdf";
  return morvent::fixtures::run_command("pdftotext '" + pdf + "' - 2>/dev/null");
}

// True when `text` shows item `number` ("5.") right before its words.
bool shows_item(const std::string& text, int number, const std::string& words) {
  return std::regex_search(text, std::regex(std::to_string(number) + "\\.\\s+" + words));
}

class ListChainConversion : public morvent::base::testing::ReaderTest {};

TEST_F(ListChainConversion, AListInterruptedByAPageBreakKeepsCounting) {
  const std::string pdf = morvent::fixtures::list_across_pages_pdf();
  ASSERT_FALSE(pdf.empty());
  ScratchFolder scratch;
  const std::string docx = scratch.file("steps.docx");
  const auto parts = morvent::testing::convert_to_docx(pdf, docx);
  ASSERT_FALSE(parts.empty());
  const std::vector<NumberedParagraph> items = numbered_paragraphs(parts);
  ASSERT_EQ(items.size(), std::size(morvent::fixtures::kListAcrossPagesItems));
  std::set<std::string> ids;
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].text, morvent::fixtures::kListAcrossPagesItems[i]);
    ids.insert(items[i].num_id);
  }
  EXPECT_EQ(ids.size(), 1u) << "the items of both pages are one numbering";

  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const std::string text = rendered_text(scratch, docx);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_TRUE(shows_item(text, static_cast<int>(i) + 1, morvent::fixtures::kListAcrossPagesItems[i])) << text;
  }
}

// vntex-man numbers two items, "1. Tiếng Việt:" and "2. Tiếng Anh:", with a bulleted list nested
// under the first: the second item continues the numbering of the first.
TEST_F(ListChainConversion, CorpusNumberedListGoesOnAfterItsNestedBullets) {
  const std::filesystem::path pdf = morvent::fixtures::corpus_dir() / "vntex-man.pdf";
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(pdf);
  ScratchFolder scratch;
  const std::string docx = scratch.file("vntex-man.docx");
  const auto parts = morvent::testing::convert_to_docx(pdf.string(), docx);
  ASSERT_FALSE(parts.empty());
  std::vector<std::string> ids;
  for (const NumberedParagraph& p : numbered_paragraphs(parts)) {
    if (p.text == "Ti\u1EBFng Vi\u1EC7t:" || p.text == "Ti\u1EBFng Anh:") ids.push_back(p.num_id);
  }
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], ids[1]);

  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const std::string text = rendered_text(scratch, docx);
  EXPECT_TRUE(shows_item(text, 1, "Ti\u1EBFng Vi\u1EC7t:")) << text;
  EXPECT_TRUE(shows_item(text, 2, "Ti\u1EBFng Anh:")) << text;
}

// A contract's clauses and its sub-clauses 3.1 to 3.3 under clause 3 are all numbered
// paragraphs, and a word processor prints the sub-clauses' dotted numbers.
TEST_F(ListChainConversion, SubClausesAreNumberedUnderTheirClause) {
  const std::string pdf = morvent::fixtures::numbered_clauses_pdf();
  ASSERT_FALSE(pdf.empty());
  ScratchFolder scratch;
  const std::string docx = scratch.file("lease.docx");
  const auto parts = morvent::testing::convert_to_docx(pdf, docx);
  ASSERT_FALSE(parts.empty());
  std::vector<std::string> expected(std::begin(morvent::fixtures::kNumberedClauses),
                                    std::end(morvent::fixtures::kNumberedClauses));
  expected.insert(expected.end(), std::begin(morvent::fixtures::kNumberedSubClauses),
                  std::end(morvent::fixtures::kNumberedSubClauses));
  EXPECT_EQ(numbered_texts(parts), expected);

  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const std::string text = rendered_text(scratch, docx);
  for (std::size_t i = 0; i < std::size(morvent::fixtures::kNumberedSubClauses); ++i) {
    const std::string number = "3\\." + std::to_string(i + 1);
    EXPECT_TRUE(std::regex_search(text, std::regex(number + "\\s+" + morvent::fixtures::kNumberedSubClauses[i])))
        << text;
  }
}

// Lines that begin with "19th", "2nd", "3D", "1960s" or "10,000" keep their words as plain text
// (no numbering prints their number a second time), while the real list beside them is numbered
// and each item's marker is gone from its text.
TEST_F(ListChainConversion, NumbersThatBeginAWordStayText) {
  const std::string pdf = morvent::fixtures::leading_number_words_pdf();
  ASSERT_FALSE(pdf.empty());
  ScratchFolder scratch;
  const std::string docx = scratch.file("words.docx");
  const auto parts = morvent::testing::convert_to_docx(pdf, docx);
  ASSERT_FALSE(parts.empty());
  const std::vector<std::string> items(std::begin(morvent::fixtures::kLeadingNumberWordItems),
                                       std::end(morvent::fixtures::kLeadingNumberWordItems));
  EXPECT_EQ(numbered_texts(parts), items);
  const std::string text = morvent::fixtures::docx_text(docx);
  for (const char* line : morvent::fixtures::kLeadingNumberWordLines) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
}

}  // namespace
