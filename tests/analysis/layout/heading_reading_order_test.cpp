// Headings reach Word in reading order: a section number stays in front of its title whether
// the title is in the number's font or in another (a Korean title beside a Latin number), and a
// run-in heading stays at the head of its paragraph's first line.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "api/scratch_folder.h"
#include "fixtures/heading_fixtures.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/shell_command.h"
#include "fixtures/xml_parse.h"
#include "fixtures/zip_reader.h"

namespace heading_reading_order {
namespace {

using morvent::fixtures::FixtureHeading;

// Words with runs of white space between them as one space.
std::string squeezed(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string word; in >> word;) out += (out.empty() ? "" : " ") + word;
  return out;
}

// A body paragraph: its runs' text, tabs as spaces, white space squeezed, and whether Word
// numbers it (a list number is not in its text).
struct Paragraph {
  std::string text;
  bool numbered = false;
};

std::vector<Paragraph> paragraphs_of(const std::string& docx) {
  pugi::xml_document document;
  const std::string part = morvent::fixtures::zip_entries(docx)["word/document.xml"];
  if (!document.load_string(part.c_str(), morvent::fixtures::kKeepBlanks)) return {};
  std::vector<Paragraph> paragraphs;
  for (const auto& found : document.select_nodes("//w:body//w:p")) {
    std::string text;
    for (const auto& run : found.node().select_nodes(".//w:r")) {
      for (const pugi::xml_node child : run.node().children()) {
        const std::string name = child.name();
        text += name == "w:tab" ? " " : name == "w:t" ? child.text().get() : "";
      }
    }
    const bool numbered = found.node().select_node("w:pPr/w:numPr");
    if (!squeezed(text).empty()) paragraphs.push_back({squeezed(text), numbered});
  }
  return paragraphs;
}

// The paragraph reads `start` at its head, or Word numbers it and it reads `unnumbered`.
bool starts_with(const Paragraph& paragraph, const std::string& start, const std::string& unnumbered) {
  return paragraph.text.rfind(start, 0) == 0 || (paragraph.numbered && paragraph.text.rfind(unnumbered, 0) == 0);
}

TEST(HeadingReadingOrderTest, NumbersStayBeforeTitlesAndRunInHeadingsBeforeTheirText) {
  const std::string pdf = morvent::fixtures::headings_pdf();
  ASSERT_FALSE(pdf.empty()) << "the fixture cannot be written";
  const morvent::testing::ScratchFolder scratch;
  const std::string docx = scratch.file("headings.docx");
  const std::string host = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvent").string();
  morvent::fixtures::run_command("'" + host + "' convert --to docx '" + pdf + "' '" + docx + "' >/dev/null 2>&1");
  ASSERT_TRUE(std::filesystem::exists(docx));
  EXPECT_OOXML_VALID(docx);
  const std::vector<Paragraph> paragraphs = paragraphs_of(docx);
  std::string all;
  for (const Paragraph& paragraph : paragraphs) all += paragraph.text + "\n";

  // Each heading's paragraph reads number then title, and the body text follows: in the next
  // paragraph, or for a run-in heading in the same one.
  const std::string body = morvent::fixtures::fixture_heading_body_start();
  std::size_t next = 0;
  for (const FixtureHeading& heading : morvent::fixtures::fixture_headings()) {
    const bool run_in = heading.setting == FixtureHeading::Setting::kRunIn;
    const std::string title = heading.title + (run_in ? " " + body : "");
    std::size_t found = next;
    while (found < paragraphs.size() && !starts_with(paragraphs[found], heading.number + " " + title, title)) ++found;
    ASSERT_LT(found, paragraphs.size()) << heading.number << " " << title << "\n" << all;
    if (!run_in) {
      ASSERT_LT(found + 1, paragraphs.size()) << all;
      EXPECT_EQ(paragraphs[found + 1].text.rfind(body, 0), 0u) << heading.number << "\n" << all;
    }
    next = found + 1;
  }
}

}  // namespace
}  // namespace heading_reading_order
