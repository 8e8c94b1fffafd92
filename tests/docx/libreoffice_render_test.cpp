/*
 * Documents are rendered by a real word processor and judged by what the PDF shows: text through
 * pdftotext, table rules and pictures through a page raster, and heights through word boxes. Some
 * tests fill a document model and write it, others hand laid-out pages to the document maker, but
 * both leave render.docx in the scratch directory, where the conversion expects it. The fixture
 * owns that directory and skips the test before any conversion when a tool is missing.
 */
#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "analysis/page_layout/page_layout.h"
#include "docx/maker/docx_maker.h"
#include "docx/model/document.h"
#include "docx_test_support.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/pdf_word_boxes.h"
#include "fixtures/shell_command.h"
#include "floating_content_support.h"
#include "maker/docx_maker_test_support.h"
#include "maker/docx_table_test_support.h"
#include "utils/image_codecs.h"

namespace razizov::testing {
namespace {

using morvent::fixtures::run_command;

// The program's full path when it is on PATH, else empty.
std::string find_on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string_view rest(path);
  while (!rest.empty()) {
    // For "/usr/bin:/bin" the colon is at 8, so the first candidate lies in "/usr/bin" and nine
    // characters are dropped; the second round finds no colon, tries "/bin" as a whole and stops.
    const std::size_t colon = rest.find(':');
    const std::filesystem::path candidate =
        std::filesystem::path(std::string(rest.substr(0, colon))) / program;
    std::error_code error;
    // The overload with an error code returns false for a directory that cannot be read, where the
    // other one would throw and end the search.
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

// Writes the package of `doc` and converts it with LibreOffice; the PDF path, or empty when
// the tools are missing (the caller skips) or no PDF came out.
struct RenderedDocument {
  // The package, the LibreOffice profile, the PDF and the page images all go in here.
  ScratchDir dir;
  std::string pdf;
  std::string pdftotext;
};

// Converts the package at out.dir/render.docx.
void convert(RenderedDocument& out) {
  const std::string docx = out.dir.file("render.docx");
  const std::string profile = "file://" + out.dir.file("profile");
  // The time limit ends a conversion that hangs. Neither that nor an error exit is looked at here;
  // the check below for the PDF catches both.
  run_command("timeout 180 '" + find_on_path("soffice") + "' -env:UserInstallation=" + profile +
      " --headless --norestore --convert-to pdf --outdir '" + out.dir.path.string() + "' '" +
      docx + "' 2>&1");
  out.pdf = out.dir.file("render.pdf");
  ASSERT_TRUE(std::filesystem::exists(out.pdf)) << "soffice wrote no PDF";
}

void render(const model::Doc& doc, RenderedDocument& out) {
  ASSERT_FALSE(write_and_read(doc, out.dir.file("render.docx")).empty());
  convert(out);
}

std::string pdf_text(const RenderedDocument& rendered) {
  // With -layout, text standing side by side on the page stays on one line, which the table checks
  // below depend on. The lone dash sends the text to standard output.
  return run_command("'" + rendered.pdftotext + "' -layout '" + rendered.pdf + "' - 2>&1");
}

// Every test renders through LibreOffice and reads the PDF back; skipped without the tools.
class LibreOfficeRender : public ::testing::Test {
 protected:
  void SetUp() override {
    MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
    rendered.pdftotext = find_on_path("pdftotext");
  }

  RenderedDocument rendered;
};

TEST_F(LibreOfficeRender, ConvertedPdfShowsTheDocumentText) {
  model::Doc doc;
  model::Paragraph& title = doc.appendParagraph();
  title.appendRun("Quarterly report", 18, "Arial", "");
  title.style.jc = 1;
  model::Paragraph& body = doc.appendParagraph();
  body.appendText("First\tcolumn and ");
  body.appendHyperlink("a link", "https://example.com/?a=1&b=2");
  body.setFontSize(11);
  doc.appendPageBreak();
  doc.appendParagraph().appendText("Page ");
  // The page number has to join the paragraph that already holds "Page ", which is the last block,
  // so the cast to Paragraph fits. After the page break it must show as 2.
  static_cast<model::Paragraph&>(*doc.blocks.back())
      .emplaceInline<model::PageNumber>(model::PageNumberFormat::kDecimal, "", std::nullopt);

  render(doc, rendered);
  const std::string text = pdf_text(rendered);
  EXPECT_NE(text.find("Quarterly report"), std::string::npos) << text;
  // The phrase spans a text run and the hyperlink, and starts after the tab, whose gap has no
  // fixed width in the extracted text.
  EXPECT_NE(text.find("column and a link"), std::string::npos) << text;
  EXPECT_NE(text.find("Page 2"), std::string::npos) << text;
}

// Text naming an encoding in quotes once made the reader guess the parts' encoding from it
// and refuse the file: every part declares UTF-8.
TEST_F(LibreOfficeRender, TextNamingAnEncodingStillLoads) {
  model::Doc doc;
  doc.appendParagraph().appendText(
      "The font encoding has two values at present: 'WinAnsiEncoding' and 'MacRomanEncoding'.");
  render(doc, rendered);
  EXPECT_NE(pdf_text(rendered).find("WinAnsiEncoding"), std::string::npos);
}

// Rows of the page raster holding a dark run longer than a quarter of the page width (table
// rules; text never makes such runs), and the count of pure red pixels (the picture).
struct PageMarks {
  int longRules = 0;
  int redPixels = 0;
};

PageMarks page_marks(const cv::Mat& page) {
  PageMarks marks;
  for (int y = 0; y < page.rows; ++y) {
    int run_length = 0;
    bool rule = false;
    for (int x = 0; x < page.cols; ++x) {
      const cv::Vec3b pixel = page.at<cv::Vec3b>(y, x);  // BGR
      const bool dark = pixel[0] < 100 && pixel[1] < 100 && pixel[2] < 100;
      run_length = dark ? run_length + 1 : 0;
      // On a raster 400 pixels wide the limit is 100, so the 101st dark pixel in a row marks it.
      // The flag stays set for the rest of the row, and a row counts once however many runs it
      // has.
      rule = rule || run_length > page.cols / 4;
      // The limits leave room for slight colour changes from scaling and rendering.
      if (pixel[2] > 200 && pixel[1] < 60 && pixel[0] < 60) ++marks.redPixels;
    }
    // Pixel rows are counted, not lines, so a rule two pixels thick adds 2; callers should compare
    // with a minimum.
    if (rule) ++marks.longRules;
  }
  return marks;
}

// Page 1 holds a table and a picture, the pages after it every floating kind (header,
// footer, contents, frames, shapes, path and drawing groups, VML) and a numbered list.
TEST_F(LibreOfficeRender, EveryKindShowsItsTextTableAndPicture) {
  MORVENT_SKIP_WITHOUT_TOOLS("pdftoppm");
  const std::string pdftoppm = find_on_path("pdftoppm");
  model::Image::FileData picture{{}, "png"};
  // Channels are in BGR order, so this is pure red, which page_marks looks for.
  const cv::Mat red(40, 40, CV_8UC3, cv::Scalar(0, 0, 255));
  ASSERT_TRUE(morvent::utils::ImageCodecs::encode(".png", red, picture.bytes));
  model::Doc doc;
  doc.appendParagraph("Before the table");
  model::Table& table = doc.appendTable(2, 2);
  table.setTableColumnWidthsPt({200, 200});
  table.row(0).cell(0).appendParagraph("North cell");
  table.row(0).cell(1).appendParagraph("East cell");
  table.row(1).cell(0).appendParagraph("South cell");
  table.row(1).cell(1).appendParagraph("West cell");
  doc.appendParagraph().appendImage(std::move(picture), model::RectEmu{0, 0, 914400, 914400}, 0, "embedded", true);
  doc.appendPageBreak();
  nimbel::common::ListNumberingStyle list;
  // One level is enough for the single item; it counts in decimal numbers.
  list.levels.resize(1);
  list.levels[0].num_fmt = nimbel::common::LevelNumFmt::kDecimal;
  doc.appendCustomNumbering(list).appendParagraph().appendText("Numbered item");
  // Added after the page break, so that page 1, the only one rasterised below, keeps just the
  // table and the picture in its body.
  build_floating_content_document(doc);

  render(doc, rendered);
  const std::string text = pdf_text(rendered);
  for (const char* words :
       {"Before the table", "Numbered item", "Running head", "Folio line", "Footer frame",
        "Contents", "Introduction", "Introduction body", "Framed words"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << " missing in:\n" << text;
  }
  const std::size_t north = text.find("North cell");
  const std::size_t south = text.find("South cell");
  ASSERT_NE(north, std::string::npos) << text;
  ASSERT_NE(south, std::string::npos) << text;
  const std::size_t north_line_end = text.find('\n', north);
  // A row of the table is one line of the extracted text. A missing word gives npos, the largest
  // value, so the comparison fails for that as well.
  EXPECT_LT(text.find("East cell"), north_line_end) << "cells of a row side by side\n" << text;
  EXPECT_GT(south, north_line_end);
  EXPECT_LT(text.find("West cell"), text.find('\n', south)) << text;

  // At 50 dpi the one inch picture covers about 50 by 50 pixels, some 2500, well above the 300
  // asked for below. pdftoppm pads page numbers to the digits of the page count, so the name
  // page-1.png holds while the document has fewer than ten pages.
  run_command("'" + pdftoppm + "' -r 50 -png -f 1 -l 1 '" + rendered.pdf + "' '" +
      rendered.dir.file("page") + "' 2>&1");
  const cv::Mat page = morvent::utils::ImageCodecs::read(rendered.dir.file("page-1.png"), cv::IMREAD_COLOR);
  ASSERT_FALSE(page.empty()) << "pdftoppm wrote no page image";
  const PageMarks marks = page_marks(page);
  // Two rows have a rule above, between and below them.
  EXPECT_GE(marks.longRules, 3) << "the table's three horizontal rules";
  EXPECT_GT(marks.redPixels, 300) << "the picture";
}

// A ruled table object written by the document maker: each row's cells side by side.
TEST_F(LibreOfficeRender, AMadeTableShowsItsCellsRowByRow) {
  using morvent::conversion::docx::testing::grid_table;
  nimbel::common::TableObject table = grid_table(3, 4);
  nimbel::common::CellBorderInfo ruled;
  for (auto* side : {&ruled.left, &ruled.right, &ruled.top, &ruled.bottom}) {
    side->width = 1.0f;
    side->style = nimbel::common::CellBorderStyle::kSingle;
  }
  // One entry for each of the 3 * 4 cells, each with all four sides ruled.
  table.col_borders.assign(12, ruled);
  nimbel::common::Page page;
  page.number = 1;
  page.page_width = 595;
  page.page_height = 842;
  page.objects.push_back(morvent::conversion::docx::testing::table_object(table));
  std::vector<nimbel::common::Page> pages;
  pages.push_back(std::move(page));
  morvent::conversion::docx::DocxMaker maker;
  maker.set_pages(pages);
  ASSERT_TRUE(maker.save(rendered.dir.file("render.docx"), "en-US"));
  convert(rendered);
  const std::string text = pdf_text(rendered);
  for (int r = 1; r <= 3; ++r) {
    // The expected cell texts count rows and columns from 1, as in "r1c1".
    const std::size_t first = text.find("r" + std::to_string(r) + "c1");
    ASSERT_NE(first, std::string::npos) << text;
    const std::size_t line_end = text.find('\n', first);
    for (int c = 2; c <= 4; ++c) {
      EXPECT_LT(text.find("r" + std::to_string(r) + "c" + std::to_string(c)), line_end) << text;
    }
  }
}

// A page that follows one with a much larger top margin fills its own body: its 60 exact
// 12 pt lines (720 pt) fit below its 20 pt top margin, not below the 200 pt one of page 1.
TEST_F(LibreOfficeRender, APageWithItsOwnMarginsKeepsItsContentOnOnePage) {
  using morvent::conversion::docx::testing::page_of;
  using morvent::conversion::docx::testing::text_object;
  std::vector<nimbel::common::Page> pages;
  pages.push_back(page_of(1));
  pages.push_back(page_of(2));
  // Pages are reached by index from here on, after both are in the vector; an earlier reference
  // could dangle once it grows.
  pages[0].top_margin = 200;
  pages[0].objects.push_back(text_object("first"));
  pages[1].top_margin = 20;
  for (int n = 1; n <= 60; ++n) {
    nimbel::common::PageObject line = text_object("line" + std::to_string(n));
    // Exact spacing makes the height independent of the font: 60 lines end 740 pt from the top of
    // the page with the 20 pt margin, but would need 920 pt with the 200 pt one.
    line.get_text()->line_spacing_type = nimbel::common::TextLineSpacingType::kExact;
    line.get_text()->line_spacing = 12;
    line.get_text()->lines[0].spans[0].style.font_size = 10;
    pages[1].objects.push_back(std::move(line));
  }
  morvent::conversion::docx::DocxMaker maker;
  maker.set_pages(pages);
  ASSERT_TRUE(maker.save(rendered.dir.file("render.docx"), "en-US"));
  convert(rendered);
  const std::string text = pdf_text(rendered);
  // pdftotext ends each page with a form feed, so two of them mean two pages; a third would mean
  // that the lines ran over.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2) << text;
  const std::size_t second_page = text.find('\f') + 1;
  // The newline keeps "line10" to "line19" from matching.
  EXPECT_GE(text.find("line1\n"), second_page) << text;
  EXPECT_LT(text.find("line60"), text.find('\f', second_page)) << text;
}

// Blocks far apart on a page reach the word processor at their page heights: the flow pass
// turns the distances between them into spacer paragraphs of exact height.
TEST_F(LibreOfficeRender, FlowSpacersKeepBlocksAtTheirPageHeights) {
  using morvent::conversion::docx::testing::page_of;
  using morvent::conversion::docx::testing::text_object;
  const float tops[] = {130, 410, 705};
  std::vector<nimbel::common::Page> pages;
  pages.push_back(page_of(1));
  // The reference stays valid because no further page is added, and changes made through it reach
  // the maker with pages.
  nimbel::common::Page& page = pages.back();
  page.top_margin = 72;
  nimbel::common::Section& section = page.sections.emplace_back();
  section.rect = {72, 72, 559, 800};
  nimbel::common::Column& column = section.columns.emplace_back();
  column.rect = section.rect;
  float previous_bottom = page.top_margin;
  for (std::size_t i = 0; i < std::size(tops); ++i) {
    nimbel::common::PageObject block = text_object("Block" + std::to_string(i), {72, tops[i], 300, tops[i] + 12});
    nimbel::common::TextObject& text = *block.get_text();
    text.line_spacing_type = nimbel::common::TextLineSpacingType::kExact;
    text.line_spacing = 12;
    text.lines[0].spans[0].style.font_size = 10;
    // The gap is measured from the bottom of the block before, at first from the top margin: 130 -
    // 72 = 58, then 410 - 142 = 268, then 705 - 422 = 283. Text and object carry the same value.
    text.space_before = block.space_before = tops[i] - previous_bottom;
    previous_bottom = tops[i] + 12;
    // The move comes last, since text refers to an object inside block.
    column.objects.push_back(std::move(block));
  }
  // The pass reads the gaps set above and adds objects to the column, so it has to run after the
  // column is filled and before the maker is given the pages.
  morvent::core::PageLayout::materialize_docx_flow_spacers(page, {});
  ASSERT_GT(page.sections[0].columns[0].objects.size(), std::size(tops)) << "spacers between the blocks";

  morvent::conversion::docx::DocxMaker maker;
  maker.set_pages(pages);
  ASSERT_TRUE(maker.save(rendered.dir.file("render.docx"), "en-US"));
  EXPECT_OOXML_VALID(rendered.dir.file("render.docx"));
  convert(rendered);
  const auto shown = morvent::fixtures::pdf_page_words(rendered.pdf, 1);
  for (std::size_t i = 0; i < std::size(tops); ++i) {
    const std::string name = "Block" + std::to_string(i);
    const auto word = std::find_if(shown.words.begin(), shown.words.end(), [&](const auto& w) { return w.text == name; });
    ASSERT_NE(word, shown.words.end()) << name;
    // The 3 pt allowance covers the difference between a word's box, which depends on the font,
    // and the top of its 12 pt line.
    EXPECT_NEAR(word->top, tops[i], 3.0) << name;
  }
}

// Space before the first paragraph of a column section stays in the first column: the other
// columns start at the section's top, as in Word.
TEST_F(LibreOfficeRender, OnlyTheFirstColumnTakesItsSpaceBefore) {
  using morvent::conversion::docx::testing::page_of;
  using morvent::conversion::docx::testing::text_object;
  std::vector<nimbel::common::Page> pages;
  pages.push_back(page_of(1));
  nimbel::common::Page& page = pages.back();
  page.top_margin = 72;
  nimbel::common::Section& section = page.sections.emplace_back();
  section.rect = {72, 72, 540, 300};
  const struct {
    const char* name;
    float left;
    float right;
    float space_before;
  } columns[] = {{"LeftBlock", 72, 290, 40}, {"RightBlock", 310, 540, 0}};
  for (const auto& c : columns) {
    nimbel::common::Column& column = section.columns.emplace_back();
    column.rect = {c.left, 72, c.right, 300};
    // The rectangle already includes the space before, and its height of 12 matches the exact line
    // spacing.
    nimbel::common::PageObject block = text_object(c.name, {c.left, 72 + c.space_before, c.right, 84 + c.space_before});
    nimbel::common::TextObject& text = *block.get_text();
    text.line_spacing_type = nimbel::common::TextLineSpacingType::kExact;
    text.line_spacing = 12;
    text.lines[0].spans[0].style.font_size = 10;
    text.space_before = block.space_before = c.space_before;
    column.objects.push_back(std::move(block));
  }
  morvent::conversion::docx::DocxMaker maker;
  maker.set_pages(pages);
  ASSERT_TRUE(maker.save(rendered.dir.file("render.docx"), "en-US"));
  EXPECT_OOXML_VALID(rendered.dir.file("render.docx"));
  convert(rendered);
  const auto shown = morvent::fixtures::pdf_page_words(rendered.pdf, 1);
  for (const auto& c : columns) {
    const auto word = std::find_if(shown.words.begin(), shown.words.end(), [&](const auto& w) { return w.text == c.name; });
    ASSERT_NE(word, shown.words.end()) << c.name;
    // Both columns are measured from the section's top at 72, each with only its own space added.
    EXPECT_NEAR(word->top, 72 + c.space_before, 3.0) << c.name;
  }
}

}  // namespace
}  // namespace razizov::testing
