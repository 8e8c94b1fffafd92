/*
 * Turns one generated PDF into each output format through the C conversion functions and checks
 * what comes out. A table pairs a function with its options and a check suited to the format: a
 * search for the sentence in the raw file, a package validation, a parse or a page count. The loop
 * passes the same PDF to each row, requires result 0, and only then runs the row's check on the
 * path that was written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "fixtures/ooxml_validate.h"
#include "fixtures/shell_command.h"
#include "fixtures/text_fixtures.h"
#include "fixtures/zip_reader.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"
#include "scratch_folder.h"

namespace long_document_formats_corpus {
namespace {

using ConversionFunction = int (*)(const char*, const char*, const char*, CConvertOptions,
                                   CConvertCallback*);

// Sets both the length of the generated PDF and the counts the checks expect, so the two stay in
// step when it changes.
constexpr int kPages = 300;
constexpr char kLineText[] = "The quick brown fox jumps over the lazy dog";

// A file that cannot be opened reads as an empty string, so the caller's search or parse then
// fails on it.
std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Braces balance (escaped ones skipped) and the document is one group.
bool balanced_rtf(const std::string& rtf) {
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '\\') {
      // Steps over the character after a backslash, so an escaped brace is not counted. An escaped
      // backslash is used up as a pair too: in \\{ the brace still opens a group.
      ++i;
    } else if (rtf[i] == '{') {
      ++depth;
    } else if (rtf[i] == '}' && --depth < 0) {
      // Stops at the first closing brace without an opener. The total alone would accept "}{",
      // which ends at 0.
      return false;
    }
  }
  // With position 0, rfind can match only at the start, which makes it a prefix test. It also
  // rejects an empty text, whose depth is 0.
  return depth == 0 && rtf.rfind("{\\rtf1", 0) == 0;
}

// A generated long text document (the fixture of the DOCX benchmarks, 300 pages) in every other
// format: each conversion succeeds and gives a well-formed output (holding the text, or one page
// for each source page). The times
// are measured in bench/long_document_formats_bench.cpp; the sanitizer build takes seconds per
// format, hence the corpus label.
class LongDocumentFormatsCorpusTest : public morvent::base::testing::ReaderTest {};

TEST_F(LongDocumentFormatsCorpusTest, EveryFormatFinishesWellFormed) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  struct Case {
    const char* name;
    ConversionFunction convert;
    CConvertOptions options;
    // Checks the output written to `path` in `folder`.
    std::function<void(const std::string& path, const morvent::testing::ScratchFolder& folder)> check;
  };
  // CSV text in one sheet, as the command-line host asks for it.
  CConvertOptions csv{};
  // The csv row calls the same function as the xlsx row; these options alone tell the two apart.
  csv.sheet_csv = true;
  csv.sheet_mode = 2;
  CConvertOptions small_png{};
  small_png.image_type = 3;
  small_png.image_scale = 0.5f;
  // The sentence must stand unbroken in the file's bytes; a tag or a line break inside it would
  // fail the search.
  const auto holds_text = [](const std::string& path, const morvent::testing::ScratchFolder&) {
    EXPECT_NE(read_text(path).find(kLineText), std::string::npos) << path;
  };
  // The text sits inside a zip archive, where a search of the raw bytes cannot be relied on, so
  // the package is validated instead.
  const auto valid_package = [](const std::string& path, const morvent::testing::ScratchFolder&) {
    EXPECT_OOXML_VALID(path);
  };
  const Case cases[] = {
      {"xlsx", Zorv_StartPDFToExcel, {}, valid_package},
      {"csv", Zorv_StartPDFToExcel, csv, holds_text},
      {"pptx", Zorv_StartPDFToPpt, {}, valid_package},
      {"html", Zorv_StartPDFToHtml, {}, holds_text},
      {"md", Zorv_StartPDFToMarkdown, {},
       [](const std::string& path, const morvent::testing::ScratchFolder&) {
         // No images: the Markdown file itself, not a package.
         EXPECT_NE(read_text(path).find(kLineText), std::string::npos) << path;
       }},
      {"json", Zorv_StartPDFToJson, {},
       [](const std::string& path, const morvent::testing::ScratchFolder&) {
         rapidjson::Document parsed;
         // Leaves only this check when the parse fails; the loop goes on to the next format.
         ASSERT_FALSE(parsed.Parse(read_text(path).c_str()).HasParseError());
         EXPECT_EQ(parsed["success_count"].GetInt(), kPages);
       }},
      {"rtf", Zorv_StartPDFToRtf, {},
       [](const std::string& path, const morvent::testing::ScratchFolder&) {
         const std::string rtf = read_text(path);
         EXPECT_TRUE(balanced_rtf(rtf));
         EXPECT_NE(rtf.find(kLineText), std::string::npos);
       }},
      {"txt", Zorv_StartPDFToTxt, {}, holds_text},
      {"pdf", Zorv_StartPDFToSearchablePDF, {},
       [](const std::string& path, const morvent::testing::ScratchFolder&) {
         // Error output is merged in, so a failed match shows pdfinfo's own message.
         const std::string info = morvent::fixtures::run_command("pdfinfo '" + path + "' 2>&1");
         // The newline ends the number: 300 matches, 3000 does not.
         EXPECT_THAT(info, ::testing::ContainsRegex("Pages: +" + std::to_string(kPages) + "\n"));
       }},
      {"ofd", Zorv_StartPDFToOfd, {},
       [](const std::string& path, const morvent::testing::ScratchFolder&) {
         int pages = 0;
         for (const auto& [name, content] : morvent::fixtures::zip_entries(path)) {
           // The slash restricts the count to Content.xml files inside a folder of the archive.
           if (!name.ends_with("/Content.xml")) continue;
           ++pages;
           pugi::xml_document page;
           EXPECT_TRUE(page.load_buffer(content.data(), content.size())) << name;
         }
         EXPECT_EQ(pages, kPages);
       }},
      {"image", Zorv_StartPDFToImage, small_png,
       [](const std::string& path, const morvent::testing::ScratchFolder&) {
         // For this format the output path is a folder, and its direct entries are counted. The
         // iterator is single-pass, so it serves for one count only.
         const auto files = std::filesystem::directory_iterator(path);
         EXPECT_EQ(std::distance(std::filesystem::begin(files), std::filesystem::end(files)), kPages);
       }},
  };
  const std::string pdf = morvent::fixtures::long_text_pdf(kPages);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each format, so one output is deleted before the next conversion begins.
    const morvent::testing::ScratchFolder folder;
    const std::string output = folder.file(std::string("out.") + c.name);
    // A nonzero result ends the whole test here, since the check would have no output to rely on.
    ASSERT_EQ(c.convert(pdf.c_str(), "", output.c_str(), c.options, nullptr), 0);
    c.check(output, folder);
  }
}

}  // namespace
}  // namespace long_document_formats_corpus
