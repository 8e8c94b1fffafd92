// Converted documents as a word processor opens them: turned paragraphs stay turned, and every
// corpus document's DOCX, with a section break only where its pages really change, opens in
// LibreOffice (how long it takes is measured outside the tests: it depends on the machine).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <pugixml.hpp>

#include "../api/scratch_folder.h"
#include "fixtures/fixture_paths.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/pdf_word_boxes.h"
#include "fixtures/rotated_paragraph_fixture.h"
#include "fixtures/shell_command.h"
#include "fixtures/zip_reader.h"
#include "morvent/error_code.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"

namespace {

using morvent::fixtures::have_tool;
using morvent::fixtures::run_command;
using morvent::testing::ScratchFolder;

int convert_to_docx(const std::string& input, const std::string& output) {
  CConvertOptions options{};
  options.layout_mode = 1;
  return Zorv_StartPDFToWord(input.c_str(), "", output.c_str(), options, nullptr);
}

// LibreOffice's PDF of the DOCX; empty when none came out within 300 s.
std::string render(const ScratchFolder& scratch, const std::string& docx) {
  run_command("cd '" + scratch.path() + "' && HOME='" + scratch.path() + "' timeout 300 soffice -env:UserInstallation=file://" +
              scratch.path() + "/profile --headless --convert-to pdf --outdir '" + scratch.path() + "' '" + docx +
              "' >/dev/null 2>&1");
  const std::string pdf = (std::filesystem::path(scratch.path()) / std::filesystem::path(docx).stem()).string() + ".pdf";
  return std::filesystem::exists(pdf) ? pdf : std::string();
}

pugi::xml_document document_xml(const std::string& docx) {
  pugi::xml_document xml;
  const auto parts = morvent::fixtures::zip_entries(docx);
  if (parts.count("word/document.xml") != 0) xml.load_string(parts.at("word/document.xml").c_str());
  return xml;
}

class ExportSectionsConversionTest : public morvent::base::testing::ReaderTest {};

// The line turned by 90 degrees reaches Word in an upright text frame whose lines read upwards,
// and LibreOffice draws its words on their side: each word's box is taller than it is wide.
TEST_F(ExportSectionsConversionTest, AParagraphTurnedBy90DegreesStaysTurned) {
  const ScratchFolder scratch;
  const std::string input = scratch.file("turned.pdf");
  ASSERT_TRUE(morvent::fixtures::write_rotated_paragraph_pdf(input));
  const std::string docx = scratch.file("turned.docx");
  ASSERT_EQ(convert_to_docx(input, docx), morvent::base::kSuccess);
  EXPECT_OOXML_VALID(docx);
  const pugi::xml_document xml = document_xml(docx);
  bool turned_frame = false;
  for (const auto& found : xml.select_nodes("//wps:wsp[.//w:t[contains(., 'Turned')]]")) {
    turned_frame = turned_frame || std::string(found.node().child("wps:bodyPr").attribute("vert").value()) == "vert270";
  }
  EXPECT_TRUE(turned_frame) << "no text frame with upward lines holds the turned words";

  if (!have_tool("soffice") || !have_tool("pdftotext")) GTEST_SKIP() << "LibreOffice or pdftotext not installed";
  const std::string pdf = render(scratch, docx);
  ASSERT_FALSE(pdf.empty()) << "LibreOffice wrote no PDF";
  const auto words = morvent::fixtures::pdf_page_words(pdf, 1);
  bool seen = false;
  for (const auto& word : words.words) {
    if (word.text != "Turned" && word.text != "words") continue;
    seen = true;
    EXPECT_GT(word.bottom - word.top, 2.0 * (word.right - word.left)) << word.text << " is drawn upright";
  }
  EXPECT_TRUE(seen) << "the turned words are missing from the rendering";
}

class CorpusLibreOfficeOpening : public morvent::base::testing::ReaderTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(CorpusLibreOfficeOpening, LibreOfficeOpensTheDocx) {
  const std::filesystem::path input = morvent::fixtures::corpus_dir() / (std::string(GetParam()) + ".pdf");
  if (!std::filesystem::exists(input)) GTEST_SKIP() << input << " is not in the corpus";
  if (!have_tool("soffice")) GTEST_SKIP() << "LibreOffice not installed";
  const ScratchFolder scratch;
  const std::string docx = scratch.file(std::string(GetParam()) + ".docx");
  ASSERT_EQ(convert_to_docx(input.string(), docx), morvent::base::kSuccess);
  EXPECT_FALSE(render(scratch, docx).empty()) << "LibreOffice wrote no PDF within 300 s";
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusLibreOfficeOpening,
                         ::testing::Values("LXfonts-demo", "Sample", "beispiel-ab-formulare", "couverture", "eskdx",
                                           "exam_with_sexam_ar-DZ", "example-book", "firamath-demo", "hmtrump",
                                           "mkgrkindex", "reportlab-userguide", "tb133chernoff-widows", "tb88henderson",
                                           "thaispec", "vntex-man"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
