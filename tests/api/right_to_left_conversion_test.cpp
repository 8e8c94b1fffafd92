// A page of Arabic drawn in visual order, as typesetters draw it, keeps its words in reading
// order in the text and Word outputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/right_to_left_fixtures.h"
#include "fixtures/shell_command.h"
#include "fixtures/zip_reader.h"

namespace {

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

std::string docx_text(const std::string& docx) {
  pugi::xml_document document;
  if (!document.load_string(morvent::fixtures::zip_entries(docx)["word/document.xml"].c_str())) return {};
  std::string text;
  for (const auto& paragraph : document.select_nodes("//w:body//w:p")) {
    for (const auto& t : paragraph.node().select_nodes(".//w:t")) text += t.node().text().get();
    text += '\n';
  }
  return text;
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

}  // namespace
