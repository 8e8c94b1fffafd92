// A generated document converted to DOCX and laid out again by a word processor: its lines
// must break before the same words, with the source's widths, on as many pages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../api/scratch_folder.h"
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

class DocxLineFittingRenderTest : public morvent::base::testing::ReaderTest {};

TEST_F(DocxLineFittingRenderTest, AWordProcessorBreaksEveryLineWhereTheSourceDoes) {
  if (!morvent::fixtures::have_tool("soffice") || !morvent::fixtures::have_tool("pdftotext")) {
    GTEST_SKIP() << "soffice or pdftotext not installed (libreoffice-writer, poppler-utils)";
  }
  const std::string source = morvent::fixtures::liberation_paragraphs_pdf();
  if (source.empty()) GTEST_SKIP() << "Liberation fonts not installed (fonts-liberation2)";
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
  for (std::size_t p = 0; p < expected.size(); ++p) {
    ASSERT_EQ(rendered[p].size(), expected[p].size()) << "lines of page " << p + 1;
    for (std::size_t l = 0; l < expected[p].size(); ++l) {
      const ShownLine& want = expected[p][l];
      const ShownLine& got = rendered[p][l];
      EXPECT_EQ(got.last_word, want.last_word) << "page " << p + 1 << " line " << l + 1;
      const double width = want.right - want.left;
      EXPECT_NEAR(got.right - got.left, width, 0.01 * width) << "page " << p + 1 << " line " << l + 1;
    }
  }
}

}  // namespace
