// LibreOffice Impress opens the written packages and shows each slide's text.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../../api/scratch_folder.h"
#include "../markup/markup_test_support.h"
#include "fixtures/corpus_text.h"
#include "fixtures/named_font_fixtures.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/rendered_lines.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/shell_command.h"
#include "fixtures/word_f1.h"
#include "fixtures/zip_reader.h"
#include "morvent/error_code.h"
#include "pptx_test_support.h"
#include "writers/presentation/pptx_converter.h"

namespace morvent::conversion::ppt::pptx_render {
namespace {

using markup::testing::image_of;
using markup::testing::object_of;
using markup::testing::page_of;
using markup::testing::table_of;
using markup::testing::text_of;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using morvent::testing::ScratchFolder;
using Converter = markup::testing::PagesConverter<Pptx>;
using fixtures::run_command;

// Impress's PDF of the package, beside it; empty when none came out.
std::string render(const ScratchFolder& scratch, const std::string& pptx) {
  // HOME points into the scratch folder because soffice keeps its user profile under HOME, so a
  // run neither reads nor locks the profile of the person running the tests. The paths are quoted
  // so that blanks in them survive the shell. After 300 seconds timeout ends a hanging soffice,
  // and the test then fails on the empty result instead of blocking.
  run_command("cd '" + scratch.path() + "' && HOME='" + scratch.path() + "' timeout 300 soffice --headless " +
              "--convert-to pdf --outdir '" + scratch.path() + "' '" + pptx + "' >/dev/null 2>&1");
  // soffice names its output after the input's stem, so deck.pptx gives deck.pdf in the output
  // folder.
  const std::string pdf =
      (std::filesystem::path(scratch.path()) / std::filesystem::path(pptx).stem()).string() + ".pdf";
  // The output of soffice is thrown away and its status is not looked at, so the PDF's existence
  // is the only sign of success. A PDF of that name left from an earlier run would pass for a new
  // one.
  return std::filesystem::exists(pdf) ? pdf : std::string();
}

// The text of one page, counted from 1. Giving the same number as first and last page limits
// pdftotext to it, and the lone dash sends the text to standard output, where run_command picks it
// up.
std::string page_text(const std::string& pdf, int page) {
  return run_command("pdftotext -q -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf +
                     "' - 2>/dev/null");
}

// Reads the count from pdfinfo's report. It is 0 when the report has no such line, for instance
// because pdfinfo could not open the file.
int page_count(const std::string& pdf) {
  std::istringstream info(run_command("pdfinfo '" + pdf + "' 2>/dev/null"));
  for (std::string line; std::getline(info, line);) {
    // Matches only at the start of the line. For "Pages:  2" the substring after the colon is "
    // 2", and stoi skips the leading blanks.
    if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
  }
  return 0;
}

// One object of each of four kinds, none overlapping another, so that a missing word points to the
// kind that failed. The list items are passed without numbers; the test looks for "1." and "2." as
// well.
std::vector<PageObject> first_slide() {
  std::vector<PageObject> objects;
  objects.push_back(object_of(text_of(ObjectType::kTitle, "Quarterly results summary", {40, 30, 400, 60})));
  objects.push_back(object_of(image_of(16, 16, {420, 30, 520, 130})));
  nimbel::common::TableObject table = table_of(2, 2, {"alpha", "beta", "gamma", "delta"});
  // The frame agrees with the grid: 340 - 40 = 300 is two columns of 150, and 210 - 150 = 60 is
  // two rows of 30. Change them together.
  table.rect = {40, 150, 340, 210};
  table.width_of_cols = {150, 150};
  table.height_of_rows = {30, 30};
  objects.push_back(object_of(table));
  objects.push_back(object_of(velppt::testing::numbered_list({40, 240, 400, 290}, {"opening remark", "closing remark"})));
  return objects;
}

// Covers a turned text box and a paragraph whose last span is a link.
std::vector<PageObject> second_slide() {
  std::vector<PageObject> objects;
  nimbel::common::TextObject turned = text_of(ObjectType::kParagraph, "Sideways", {20, 100, 40, 300});
  // A quarter turn in radians; the box is accordingly narrow and tall, 20 by 200.
  turned.rotation = 1.5707964f;
  objects.push_back(object_of(turned));
  nimbel::common::TextObject linked = text_of(ObjectType::kParagraph, "Visit", {100, 100, 300, 120});
  // The new span joins the line that text_of made, so "Visit" and " website" form one line. The
  // reference stays valid only until another span is added, and the span is filled in before the
  // object is built from the text.
  nimbel::common::TextSpan& link = linked.lines[0].spans.emplace_back();
  link.text = " website";
  link.style.hyperlink = true;
  link.style.link_target = "https://example.org/";
  objects.push_back(object_of(linked));
  return objects;
}

// Drives the converter class directly with hand-made pages, so a failure here lies in writing the
// slides and not in reading a PDF.
TEST(PptxRenderTest, ImpressShowsEverySlideWithItsText) {
  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const ScratchFolder scratch;
  {
    // The converter lives only in this inner block, so it is already destroyed when the package is
    // validated and rendered.
    base::InternalConvertOptions options{};
    options.extract_images = true;
    Converter converter("deck.pdf", "", scratch.path(), options);
    converter.add_page(page_of(1, first_slide()));
    converter.add_page(page_of(2, second_slide()));
    ASSERT_EQ(converter.save_document(), base::kSuccess);
  }
  const std::string pptx = scratch.file("deck.pptx");
  EXPECT_OOXML_VALID(pptx);
  const std::string pdf = render(scratch, pptx);
  // These two checks stop the test, because the text of a page means nothing without a PDF of two
  // pages.
  ASSERT_FALSE(pdf.empty()) << "soffice wrote no PDF";
  ASSERT_EQ(page_count(pdf), 2);
  const std::string first = page_text(pdf, 1);
  // The words come from the title, the first and last table cell and both list items. The two
  // numbers must be drawn by Impress from the list's numbering.
  for (const char* word : {"Quarterly", "summary", "alpha", "delta", "opening", "closing", "1.", "2."}) {
    EXPECT_NE(first.find(word), std::string::npos) << word << " in: " << first;
  }
  const std::string second = page_text(pdf, 2);
  for (const char* word : {"Sideways", "Visit", "website"}) {
    EXPECT_NE(second.find(word), std::string::npos) << word << " in: " << second;
  }
}

// The exit status of the `morvent` host beside this test binary.
int run_host(const std::string& arguments) {
  // On Linux /proc/self/exe links to the running binary, so the host is found whatever the working
  // directory is. It has to be in the same folder as the test binary.
  const std::string host = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvent").string();
  // run_command returns what the shell prints, so the host's own output is discarded and echo
  // prints its status as the only text. With nothing printed the result is -1, which no caller
  // takes for success.
  const std::string status = run_command("'" + host + "' " + arguments + " >/dev/null 2>&1; echo $?");
  return status.empty() ? -1 : std::stoi(status);
}

// Two columns of a paragraph each in a font the document names and does not embed, with the
// widths of a narrow face: any installed stand-in sets the text wider than the source.
std::string narrow_columns_pdf() {
  const std::vector<std::string> left = {
      "Widows and orphans are the lines that a page", "break leaves alone at the top or the foot of",
      "a column, apart from the rest of their own", "paragraph; careful setting avoids them by",
      "stretching or shrinking the page a little,", "or by moving a line to the next column."};
  const std::vector<std::string> right = {
      "The second column starts at the top of the", "page again and carries on with the text of",
      "the first one, so a reader takes the whole", "left column before this one; a converter",
      "has to keep the two apart and in the order", "in which they are meant to be read."};
  // The document names Quattrocento-Regular, while the font file given here is Liberation Sans
  // Narrow, the source of the narrow widths. The columns are passed in reading order, left before
  // right.
  return fixtures::named_font_columns_pdf(
      "narrow_columns.pdf",
      {"Quattrocento-Regular", 34, "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf", ""},
      {left, right});
}

// Slides of generated pages render with no line printed over another: a text box holds its
// text in the face the slide names, and a table cell its words.
TEST(PptxRenderTest, FixtureSlidesRenderWithoutOverprintedLines) {
  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  struct Case {
    const char* name;
    std::string pdf;
  };
  // Built after the tool check, so that a skipped run does not generate the fixtures.
  const std::vector<Case> cases = {
      {"two columns in a narrow font", narrow_columns_pdf()},
      {"contents with dot leaders", fixtures::contents_pdf()},
      {"ruled table", fixtures::ruled_table_pdf()},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.pdf.empty()) << c.name;
    // Each case gets a folder of its own. The file names repeat from case to case, and render
    // accepts whatever slides.pdf it finds.
    const ScratchFolder scratch;
    const std::string pptx = scratch.file("slides.pptx");
    ASSERT_EQ(run_host("convert --to pptx '" + c.pdf + "' '" + pptx + "'"), 0) << c.name;
    EXPECT_OOXML_VALID(pptx);
    const std::string pdf = render(scratch, pptx);
    ASSERT_FALSE(pdf.empty()) << c.name << ": soffice wrote no PDF";
    const auto pages = fixtures::rendered_lines(pdf);
    // Without a page the loop below would check nothing and the case would pass.
    ASSERT_FALSE(pages.empty()) << c.name;
    for (std::size_t page = 0; page < pages.size(); ++page) {
      // A slide that lost all its text has no overlapping lines either, so the next check alone
      // would let it through.
      EXPECT_FALSE(pages[page].empty()) << c.name << " slide " << page + 1;
      EXPECT_EQ(fixtures::overlapping_lines(pages[page]), 0) << c.name << " slide " << page + 1;
    }
  }
}

// The slide decks of the corpus: one slide per page, each rendered with its page's text. The
// figures are printed for the record; the bound is a floor well under them.
class PptxCorpusDeckTest : public ::testing::TestWithParam<const char*> {};

// Checks the slide count twice, in the package and in the rendered PDF, and then compares the text
// page by page.
TEST_P(PptxCorpusDeckTest, RendersOneSlidePerPageWithThePageText) {
  const std::string input = (fixtures::corpus_dir() / GetParam()).string();
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(input);
  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const ScratchFolder scratch;
  const std::string pptx = scratch.file("deck.pptx");
  ASSERT_EQ(run_host("convert --to pptx '" + input + "' '" + pptx + "'"), 0);
  EXPECT_OOXML_VALID(pptx);
  const int pages = page_count(input);
  const auto entries = fixtures::zip_entries(pptx);
  // Slide parts are numbered from 1, so a deck of 3 pages must have slide3.xml and must not have
  // slide4.xml.
  EXPECT_TRUE(entries.count("ppt/slides/slide" + std::to_string(pages) + ".xml"));
  EXPECT_FALSE(entries.count("ppt/slides/slide" + std::to_string(pages + 1) + ".xml"));
  const std::string pdf = render(scratch, pptx);
  ASSERT_FALSE(pdf.empty()) << "soffice wrote no PDF";
  ASSERT_EQ(page_count(pdf), pages);
  // Decks listed as exceptions are scored by characters instead of words, on every page.
  const bool by_chars = fixtures::corpus_text_exceptions().count(GetParam()) > 0;
  double total = 0;
  for (int page = 1; page <= pages; ++page) {
    const std::string source = page_text(input, page);
    const std::string shown = page_text(pdf, page);
    const std::optional<double> f1 = by_chars ? fixtures::char_f1(source, shown) : fixtures::word_f1(source, shown);
    // A page for which no score can be given counts as 1.0, so it passes and also raises the mean.
    const double score = f1.value_or(1.0);
    std::printf("%s page %d: %s F1 %.3f\n", GetParam(), page, by_chars ? "char" : "word", score);
    // The bound is exclusive. A page under it does not end the loop, so the figures of the
    // remaining pages are still printed.
    EXPECT_GT(score, 0.7) << GetParam() << " page " << page;
    total += score;
  }
  std::printf("%s: mean %s F1 %.3f over %d slides\n", GetParam(), by_chars ? "char" : "word", total / pages, pages);
}

// GoogleTest allows only letters, digits and underscores in these names, so the file names cannot
// serve as they are. Every deck that does not begin with LXfonts is called firamath; a third deck
// needs a name of its own, since duplicates are rejected.
INSTANTIATE_TEST_SUITE_P(Decks, PptxCorpusDeckTest, ::testing::Values("LXfonts-demo.pdf", "firamath-demo.pdf"),
                         [](const auto& info) { return std::string(info.param).substr(0, 7) == "LXfonts" ? "LXfonts" : "firamath"; });

}  // namespace
}  // namespace morvent::conversion::ppt::pptx_render
