// Two-column pages converted to DOCX: a Word section of two columns whose text reads in the
// source's order.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "../api/scratch_folder.h"
#include "docx_conversion_support.h"
#include "fixtures/corpus_text.h"
#include "fixtures/layout_page_fixtures.h"
#include "pdf/reader_test_support.h"

namespace {

using morvent::testing::ScratchFolder;

struct ConvertedBody {
  bool two_column_section = false;  // some w:sectPr has w:cols w:num="2"
  std::string text;                 // every w:t of the body, without white space
};

// Converts the PDF with the host's DOCX defaults (text flows in the body) and reads the body.
ConvertedBody convert_body(const std::string& input, const ScratchFolder& scratch) {
  const auto parts = morvent::testing::convert_to_docx(input, scratch.file("columns.docx"));
  ConvertedBody body;
  pugi::xml_document xml;
  morvent::testing::parse_part(parts, "word/document.xml", xml);
  body.two_column_section = !xml.select_nodes("//w:sectPr/w:cols[@w:num='2']").empty();
  for (const auto& node : xml.select_nodes("//w:body//w:t")) {
    for (const char c : std::string(node.node().text().get())) {
      if (std::isspace(static_cast<unsigned char>(c)) == 0) body.text.push_back(c);
    }
  }
  return body;
}

// Each phrase (without white space) is found after the one before it.
void expect_in_order(const std::string& text, const std::vector<std::string>& phrases) {
  std::size_t previous = 0;
  for (const std::string& phrase : phrases) {
    const std::size_t at = text.find(phrase, previous);
    EXPECT_NE(at, std::string::npos) << "\"" << phrase << "\" missing or out of order in " << text;
    if (at != std::string::npos) previous = at + phrase.size();
  }
}

class TwoColumnConversionTest : public morvent::base::testing::ReaderTest {};

// Two columns of two paragraphs each: the left column's paragraphs, then the right column's.
TEST_F(TwoColumnConversionTest, AGeneratedTwoColumnPageKeepsItsColumnsAndReadingOrder) {
  const ScratchFolder scratch;
  const std::string input = scratch.file("columns.pdf");
  ASSERT_TRUE(morvent::fixtures::write_layout_page(input, morvent::fixtures::LayoutPage::kTwoColumns));
  const ConvertedBody body = convert_body(input, scratch);
  EXPECT_TRUE(body.two_column_section);
  expect_in_order(body.text, {"Anarrowcolumn", "Anarrowcolumn", "Wordsoftherighthandcolumn", "Wordsoftherighthandcolumn"});
}

class CorpusTwoColumnConversionTest : public morvent::base::testing::ReaderTest {};

// The first page of a two-column journal article: the left column (the introduction) is read
// before the right one.
TEST_F(CorpusTwoColumnConversionTest, AJournalArticleKeepsItsColumnsAndReadingOrder) {
  const std::filesystem::path input = morvent::fixtures::corpus_dir() / "tb88henderson.pdf";
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(input);
  const ScratchFolder scratch;
  const ConvertedBody body = convert_body(input.string(), scratch);
  EXPECT_TRUE(body.two_column_section);
  expect_in_order(body.text, {"Individualsthatuse", "Toaccompany", "Approximatelytenyearslater",
                              "itaccommodatesdatastructures", "circlesmultipletimes",
                              "alsodeliveragracefulmechanism", "NetworkGraphics"});
}

}  // namespace
