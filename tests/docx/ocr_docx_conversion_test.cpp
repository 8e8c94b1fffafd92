// A scanned page end to end: a corpus page rendered at 300 dpi converts with OCR to a DOCX whose
// paragraphs each have one font size, whose words are the page's, and that a word processor
// lays out on one page.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <set>
#include <string>

#include "../api/scratch_folder.h"
#include "fixtures/fixture_paths.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/shell_command.h"
#include "fixtures/word_f1.h"
#include "fixtures/xml_parse.h"
#include "fixtures/zip_reader.h"

namespace {

using morvent::fixtures::run_command;
using morvent::testing::ScratchFolder;

constexpr const char* kDocument = "reportlab-userguide.pdf";
constexpr int kProsePage = 11;  // a chapter opening: headings and body paragraphs

std::string host() { return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvent").string(); }

// The paragraphs of the body that hold text with runs of more than one size.
int paragraphs_with_mixed_sizes(const std::string& docx, int& paragraphs) {
  pugi::xml_document xml;
  xml.load_string(morvent::fixtures::zip_entries(docx).at("word/document.xml").c_str(),
                  morvent::fixtures::kKeepBlanks);
  int mixed = 0;
  paragraphs = 0;
  for (const auto& found : xml.select_nodes("//w:body//w:p")) {
    std::set<std::string> sizes;
    for (const auto& run : found.node().select_nodes(".//w:r[w:t[normalize-space(.) != '']]")) {
      sizes.insert(run.node().select_node("w:rPr/w:sz/@w:val").attribute().value());
    }
    if (sizes.empty()) continue;
    ++paragraphs;
    if (sizes.size() > 1) ++mixed;
  }
  return mixed;
}

TEST(OcrDocxConversionTest, ScannedCorpusPageKeepsOneSizePerParagraph) {
  const std::filesystem::path source = morvent::fixtures::corpus_dir() / kDocument;
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(source);
  MORVENT_SKIP_WITHOUT_TOOLS("pdftoppm", "pdftotext", "soffice");
  const ScratchFolder scratch;
  const std::string page = std::to_string(kProsePage);
  run_command("pdftoppm -r 300 -f " + page + " -l " + page + " -png -singlefile '" + source.string() + "' '" +
              scratch.file("scan") + "'");
  const std::string scan = scratch.file("scan.png");
  ASSERT_TRUE(std::filesystem::exists(scan));
  const std::string docx = scratch.file("scan.docx");
  run_command("'" + host() + "' convert --to docx '" + scan + "' '" + docx + "' 2>&1");
  ASSERT_TRUE(std::filesystem::exists(docx));
  EXPECT_OOXML_VALID(docx);

  int paragraphs = 0;
  EXPECT_EQ(paragraphs_with_mixed_sizes(docx, paragraphs), 0);
  EXPECT_GE(paragraphs, 10);

  run_command("timeout 180 soffice -env:UserInstallation=file://" + scratch.file("profile") +
              " --headless --norestore --convert-to pdf --outdir '" + scratch.path() + "' '" + docx + "' 2>&1");
  const std::string rendered = scratch.file("scan.pdf");
  ASSERT_TRUE(std::filesystem::exists(rendered)) << "soffice wrote no PDF";
  EXPECT_NE(run_command("pdfinfo '" + rendered + "'").find("Pages:           1\n"), std::string::npos);
  const auto reference = run_command("pdftotext -f " + page + " -l " + page + " '" + source.string() + "' -");
  const auto words = morvent::fixtures::word_f1(reference, run_command("pdftotext '" + rendered + "' -"));
  ASSERT_TRUE(words.has_value());
  EXPECT_GE(*words, 0.9);
}

}  // namespace
