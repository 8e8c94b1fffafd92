// A generated document converted to DOCX and laid out again by a word processor: its lines
// must break before the same words, with the source's widths, on as many pages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "../api/scratch_folder.h"
#include "docx_conversion_support.h"
#include "fixtures/fixture_paths.h"
#include "fixtures/line_fitting_fixtures.h"
#include "fixtures/pdf_word_boxes.h"
#include "fixtures/shell_command.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"

namespace {

using morvent::fixtures::PageWords;

// One text line of a page as pdftotext reads it.
struct ShownLine {
  std::string last_word;
  double left = 0;
  double right = 0;
};

std::vector<std::vector<ShownLine>> shown_lines(const std::string& pdf) {
  std::vector<std::vector<ShownLine>> pages;
  for (int p = 1;; ++p) {
    const PageWords page = morvent::fixtures::pdf_page_words(pdf, p);
    if (page.words.empty()) break;
    std::vector<ShownLine>& lines = pages.emplace_back();
    int current = -1;
    for (const auto& word : page.words) {
      if (word.line != current) {
        lines.push_back({word.text, word.left, word.right});
        current = word.line;
      }
      lines.back().last_word = word.text;
      lines.back().right = word.right;
    }
  }
  return pages;
}

// The first line, in document order, whose last word differs, as "n: source / rendered".
std::string first_moved_line_end(const std::vector<ShownLine>& want, const std::vector<ShownLine>& got) {
  for (std::size_t l = 0; l < want.size() && l < got.size(); ++l) {
    if (got[l].last_word != want[l].last_word) {
      return std::to_string(l) + ": " + want[l].last_word + " / " + got[l].last_word;
    }
  }
  return "none";
}

// The words of every page of `pdf` in reading order.
std::vector<std::string> shown_words(const std::string& pdf) {
  std::vector<std::string> words;
  for (int p = 1;; ++p) {
    const PageWords page = morvent::fixtures::pdf_page_words(pdf, p);
    if (page.words.empty()) break;
    for (const auto& word : page.words) words.push_back(word.text);
  }
  return words;
}

// The body's runs of visible text written with a w:w below `lowest_scale` or a w:spacing beyond
// `spacing_cap` twips either way, one "text: w, spacing" line each; empty when there is none.
std::string distorted_runs(const std::map<std::string, std::string>& parts, int lowest_scale, int spacing_cap) {
  pugi::xml_document document;
  morvent::testing::parse_part(parts, "word/document.xml", document);
  std::string found;
  for (const pugi::xpath_node& r : document.select_nodes("//w:body//w:r[w:t]")) {
    std::string text;
    for (const pugi::xpath_node& t : r.node().select_nodes("w:t")) text += t.node().text().get();
    if (text.find_first_not_of(' ') == std::string::npos) continue;
    const int scale = r.node().select_node("w:rPr/w:w").node().attribute("w:val").as_int(100);
    const int spacing = r.node().select_node("w:rPr/w:spacing").node().attribute("w:val").as_int(0);
    if (scale < lowest_scale || std::abs(spacing) > spacing_cap) {
      found += text + ": " + std::to_string(scale) + ", " + std::to_string(spacing) + "\n";
    }
  }
  return found;
}

class DocxLineFittingRenderTest : public morvent::base::testing::ReaderTest {};

TEST_F(DocxLineFittingRenderTest, AWordProcessorBreaksEveryLineWhereTheSourceDoes) {
  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const std::string source = morvent::fixtures::liberation_paragraphs_pdf();
  if (source.empty()) GTEST_SKIP() << morvent::fixtures::missing_face_message("Liberation Sans");
  morvent::testing::ScratchFolder scratch;
  const std::string docx = scratch.file("paragraphs.docx");
  CConvertOptions options{};
  options.layout_mode = 1;
  ASSERT_EQ(Zorv_StartPDFToWord(source.c_str(), "", docx.c_str(), options, nullptr), 0);
  const std::string profile = "file://" + scratch.file("profile");
  morvent::fixtures::run_command("timeout 180 soffice -env:UserInstallation=" + profile +
                                 " --headless --norestore --convert-to pdf --outdir '" + scratch.path() + "' '" + docx +
                                 "' 2>&1");
  const auto expected = shown_lines(source);
  const auto rendered = shown_lines(scratch.file("paragraphs.pdf"));
  ASSERT_EQ(expected.size(), 3u);
  ASSERT_EQ(rendered.size(), expected.size()) << "page count";
  // Lines are compared in document order, so a page that ends one line early shifts nothing.
  std::vector<ShownLine> want;
  std::vector<ShownLine> got;
  for (const auto& page : expected) want.insert(want.end(), page.begin(), page.end());
  for (const auto& page : rendered) got.insert(got.end(), page.begin(), page.end());
  ASSERT_EQ(got.size(), want.size()) << "line count; first line ending elsewhere: " << first_moved_line_end(want, got);
  std::size_t same_end = 0;
  std::size_t same_width = 0;
  for (std::size_t l = 0; l < want.size(); ++l) {
    if (got[l].last_word == want[l].last_word) ++same_end;
    const double width = want[l].right - want[l].left;
    if (std::fabs((got[l].right - got[l].left) - width) <= 0.01 * width) ++same_width;
  }
  const double ends = static_cast<double>(same_end) / static_cast<double>(want.size());
  const double widths = static_cast<double>(same_width) / static_cast<double>(want.size());
  std::printf("line ends kept %.3f, widths within 1%% %.3f over %zu lines\n", ends, widths, want.size());
  // Every line ends on the source's word; some rendered widths still differ by more than 1 %
  // (0.905 of the lines were within 1 % when measured).
  EXPECT_EQ(same_end, want.size()) << first_moved_line_end(want, got);
  EXPECT_GE(widths, 0.85);
}

// A face far wider than its source is not squeezed to the source's widths: its runs keep at least
// 80 % of their width and at most 8 % of the size as spacing (floor(0.08 x 11 x 20) = 17 twips),
// and the word processor wraps the paragraph again onto more lines, printing every word.
TEST_F(DocxLineFittingRenderTest, AFaceFarWiderThanItsSourceRewrapsInsteadOfSqueezing) {
  const std::string source = morvent::fixtures::squeezed_paragraph_pdf();
  ASSERT_FALSE(source.empty());
  morvent::testing::ScratchFolder scratch;
  const std::string docx = scratch.file("squeezed.docx");
  const auto parts = morvent::testing::convert_to_docx(source, docx);
  ASSERT_FALSE(parts.empty());
  EXPECT_EQ(distorted_runs(parts, 80, 17), "");

  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const std::string profile = "file://" + scratch.file("profile");
  morvent::fixtures::run_command("timeout 180 soffice -env:UserInstallation=" + profile +
                                 " --headless --norestore --convert-to pdf --outdir '" + scratch.path() + "' '" + docx +
                                 "' 2>&1");
  const std::string rendered = scratch.file("squeezed.pdf");
  const auto source_lines = shown_lines(source);
  const auto rendered_lines = shown_lines(rendered);
  ASSERT_EQ(source_lines.size(), 1u);
  ASSERT_EQ(rendered_lines.size(), 1u) << "page count";
  EXPECT_GT(rendered_lines[0].size(), source_lines[0].size()) << "the paragraph wraps onto more lines";
  std::istringstream in(morvent::fixtures::kSqueezedParagraph);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  EXPECT_EQ(shown_words(rendered), words);
}

}  // namespace
