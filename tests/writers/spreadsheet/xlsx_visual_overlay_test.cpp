// The visual sheet, rendered to PDF by LibreOffice Calc, lies over its source page: the same
// words, on the same rows, in the same order across and down the page.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../../api/scratch_folder.h"
#include "fixtures/fixture_paths.h"
#include "fixtures/layout_page_fixtures.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/pdf_word_boxes.h"
#include "fixtures/shell_command.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"
#include "visual_overlay_support.h"

namespace morvent::testing {
namespace {

using fixtures::pdf_page_words;
using fixtures::run_command;

// Page `page` of `pdf` as a visual sheet of one worksheet per page; the conversion's result code.
int convert_visual(const std::string& pdf, int page, const std::string& xlsx) {
  CConvertOptions options{};
  options.sheet_visual_layout = true;
  options.sheet_mode = 1;
  std::snprintf(options.page_ranges, sizeof options.page_ranges, "%d", page);
  return Zorv_StartPDFToExcel(pdf.c_str(), "", xlsx.c_str(), options, nullptr);
}

// Calc's PDF of the workbook, each sheet on one page of its own size; empty when none came out.
std::string render_single_page_sheets(const ScratchFolder& scratch, const std::string& xlsx) {
  run_command("timeout 300 soffice -env:UserInstallation=file://" + scratch.file("profile") +
              " --headless --norestore --convert-to "
              "'pdf:calc_pdf_Export:{\"SinglePageSheets\":{\"type\":\"boolean\",\"value\":\"true\"}}'"
              " --outdir '" + scratch.path() + "' '" + xlsx + "' >/dev/null 2>&1");
  const std::string pdf =
      (std::filesystem::path(scratch.path()) / std::filesystem::path(xlsx).stem()).string() + ".pdf";
  return std::filesystem::exists(pdf) ? pdf : std::string();
}

void print(const char* name, const Overlay& overlay) {
  std::printf("%s: map x %.3f*x%+.1f y %.3f*y%+.1f; %d words matched, %d off the rendered page, "
              "%d missing, %d extra, %d misplaced; %d of %d lines whole, %d split, %d swapped\n",
              name, overlay.x.scale, overlay.x.shift, overlay.y.scale, overlay.y.shift, overlay.matched,
              overlay.off_page.count, overlay.missing.count, overlay.extra.count, overlay.misplaced.count,
              overlay.whole_lines, overlay.source_lines, overlay.split_rows.count, overlay.swapped.count);
}

class VisualOverlayTest : public base::testing::ReaderTest {
 protected:
  void SetUp() override {
    MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
    ReaderTest::SetUp();
  }

  // Converts and renders page `page` of `pdf`, then lays the rendered words over the source's.
  Overlay overlay_of(const std::string& pdf, int page, const OverlayTolerance& tolerance) {
    const std::string xlsx = scratch_.file("visual.xlsx");
    EXPECT_EQ(convert_visual(pdf, page, xlsx), 0);
    EXPECT_OOXML_VALID(xlsx);
    const std::string rendered = render_single_page_sheets(scratch_, xlsx);
    EXPECT_FALSE(rendered.empty()) << "soffice wrote no PDF";
    const fixtures::PageWords source_words = pdf_page_words(pdf, page);
    const fixtures::PageWords rendered_words = pdf_page_words(rendered, 1);
    EXPECT_FALSE(source_words.words.empty());
    return overlay_words(source_words, rendered_words, tolerance);
  }

  ScratchFolder scratch_;
};

void expect_overlay(const Overlay& overlay) {
  EXPECT_EQ(overlay.missing.count, 0) << overlay.missing.text();
  EXPECT_EQ(overlay.misplaced.count, 0) << overlay.misplaced.text();
  EXPECT_EQ(overlay.split_rows.count, 0) << overlay.split_rows.text();
  EXPECT_EQ(overlay.swapped.count, 0) << overlay.swapped.text();
}

// A heading, two labels on one line (the second alone inside a wide column) and a ruled table
// whose prices show as numbers: every word within half a line and, at the start of a line,
// 24 pt of where the map puts it.
TEST_F(VisualOverlayTest, GeneratedTableAndLabelsLieOverTheirPage) {
  const std::string pdf = scratch_.file("labelled.pdf");
  ASSERT_TRUE(fixtures::write_layout_page(pdf, fixtures::LayoutPage::kLabelledTable));
  const Overlay overlay = overlay_of(pdf, 1, {0.5, 24});
  print("generated", overlay);
  EXPECT_EQ(overlay.off_page.count, 0) << overlay.off_page.text();
  EXPECT_EQ(overlay.extra.count, 0) << overlay.extra.text();
  expect_overlay(overlay);
}

// A ruled table with a caption, a code listing beside a boxed paragraph, centred captions and
// page furniture. Rows grown to fit each line in the font that shows it move the lower part of
// the page down by up to two lines against a straight map; the box's text runs past the printed
// area at the right and is left out, as is the end of the running head.
TEST_F(VisualOverlayTest, CorpusTablePageLiesOverItsPage) {
  const std::string pdf = (fixtures::corpus_dir() / "reportlab-userguide.pdf").string();
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(pdf);
  const Overlay overlay = overlay_of(pdf, 83, {2.0, 24});
  print("reportlab-userguide page 83", overlay);
  EXPECT_GE(overlay.matched, 4 * overlay.off_page.count) << "too few words compared";
  expect_overlay(overlay);
}

}  // namespace
}  // namespace morvent::testing
