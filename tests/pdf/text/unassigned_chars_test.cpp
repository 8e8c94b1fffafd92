#include "pdf/text/unassigned_chars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/two_column_fixtures.h"
#include "model/result_type.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::base {
namespace {

using fixtures::kerned_line_operands;

std::string without_trailing_spaces(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The page's span texts without their trailing spaces, sorted.
std::vector<std::string> sorted_span_texts(const std::string& pdf) {
  EXPECT_EQ(PDFManager::load_document(pdf, ""), kReaderSuccess);
  EXPECT_NE(PDFManager::load_page(0), nullptr);
  nimbel::common::Page page;
  nimbel::common::Document document;
  PDFManager::get_page_text(page, document);
  std::vector<std::string> texts;
  for (const nimbel::common::TextSpan& s : page.spans) texts.push_back(without_trailing_spaces(s.text));
  std::sort(texts.begin(), texts.end());
  return texts;
}

std::string helvetica_line(double x, double y, const std::string& operands) {
  return "BT /F1 9.96 Tf " + std::to_string(x) + " " + std::to_string(y) + " Td " + operands + " TJ ET\n";
}

class GeneratedSpaceTest : public testing::ReaderTest {};

// The spaces the text page generates for TJ kerns in Helvetica at 9.96 pt (its threshold: half
// the 278 / 1000 em space, 1.38 pt) go between the words of their own line.
TEST_F(GeneratedSpaceTest, KernsWiderThanHalfASpaceSeparateTheWordsOfTheirOwnLine) {
  // A code line in Courier from x = 72 to 407, over the start of a line of the next column on
  // its baseline that the page draws after it.
  const std::string code = "@efr@hook{#1}% keeps the room that it needs for its hook";
  const std::string code_line = "BT /F2 9.96 Tf 72 700 Td (" + code + ") Tj ET\n";
  const std::string beside = "The actual words of the next column";
  struct Case {
    const char* name;
    const char* file;
    std::string content;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a kern of -344 / 1000 em, 3.4 pt",
       "generated_space_kern_word_gap.pdf",
       helvetica_line(72, 700, kerned_line_operands("The actual", -344)),
       {"The actual"}},
      {"a kern of -100 / 1000 em inside a word, 1 pt",
       "generated_space_kern_inside_word.pdf",
       helvetica_line(72, 700, "[(ac)-100(tual)]"),
       {"actual"}},
      {"a line beside another column's line on one baseline",
       "generated_space_beside_code_line.pdf",
       code_line + helvetica_line(311.5, 700, kerned_line_operands(beside, -344)),
       {code, beside}},
      // The mark lies within the box of the first line, which takes it: that line's char indices
      // then run past the whole line beside it.
      {"a line beside one that takes a mark drawn after both",
       "generated_space_beside_marked_line.pdf",
       helvetica_line(72, 700, kerned_line_operands("The left line", -344)) +
           helvetica_line(311.5, 700, kerned_line_operands(beside, -344)) + "BT /F1 6 Tf 88 704 Td (*) Tj ET\n",
       {" left line", "*", "The", beside}},
  };
  for (const Case& c : cases) {
    const std::string pdf = fixtures::helvetica_and_courier_page(c.file, c.content);
    ASSERT_FALSE(pdf.empty()) << c.name;
    EXPECT_EQ(sorted_span_texts(pdf), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace morvent::base
