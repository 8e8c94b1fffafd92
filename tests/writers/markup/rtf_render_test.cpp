// LibreOffice Writer opens the written RTF and shows its text.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../../api/scratch_folder.h"
#include "fixtures/shell_command.h"
#include "fixtures/word_f1.h"
#include "markup_test_support.h"
#include "morvent/error_code.h"
#include "writers/markup/rtf_converter.h"

namespace morvent::conversion::rtf::rtf_render {
namespace {

using markup::testing::object_of;
using markup::testing::page_of;
using markup::testing::text_of;
using nimbel::common::ObjectType;
using morvent::testing::ScratchFolder;
using Converter = markup::testing::PagesConverter<Rtf>;

// Writer's PDF of the file, beside it; empty when none came out.
std::string render(const ScratchFolder& scratch, const std::string& rtf) {
  // The shell enters the scratch folder and takes it as HOME, so the profile soffice creates lands
  // there instead of in the user's own home. The time limit of 300 seconds ends a hung conversion.
  // Output and exit status are dropped; success is judged below by whether the PDF exists.
  fixtures::run_command("cd '" + scratch.path() + "' && HOME='" + scratch.path() +
                        "' timeout 300 soffice --headless --convert-to pdf --outdir '" +
                        scratch.path() + "' '" + rtf + "' >/dev/null 2>&1");
  // soffice names its PDF after the input's stem, so framed.rtf gives framed.pdf in the same
  // folder.
  const std::string pdf =
      (std::filesystem::path(scratch.path()) / std::filesystem::path(rtf).stem()).string() + ".pdf";
  return std::filesystem::exists(pdf) ? pdf : std::string();
}

// A drawing frame as a table over the whole text area: its first row is one cell over all four
// columns, the narrow first column included, holding the page's text; the title block below
// has a cell per column.
nimbel::common::TableObject framed_page(const std::vector<std::string>& lines,
                                        const std::vector<std::string>& title_block) {
  // The caller must pass at least one line and four title block entries, because lines.front() and
  // title_block[0] to [3] are read unchecked.
  nimbel::common::TableObject table;
  table.rect = {40, 40, 560, 480};
  table.rows = 2;
  table.cols = 4;
  // The sizes add up to the rectangle: 20 + 30 + 380 + 90 = 520 = 560 - 40 across, and 400 + 40 =
  // 440 = 480 - 40 down. Change them together with the rect.
  table.width_of_cols = {20, 30, 380, 90};
  table.height_of_rows = {400, 40};
  // A cell range is first row, last row, first column, last column, counted from 1, so this one
  // spans columns 1 to 4 of row 1.
  table.table_cells.push_back({{1, 1, 1, 4}, {}});
  nimbel::common::TextObject text = text_of(ObjectType::kParagraph, lines.front());
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Each further line starts as a copy of the first, so it keeps whatever text_of set there, and
    // only the string of its first span is replaced.
    text.lines.push_back(text.lines.front());
    text.lines.back().spans.front().text = lines[i];
  }
  // Texts are pushed in the same order as the cells, one list per cell, ending with five of each.
  // A cell pushed without its text would shift the texts after it.
  table.cell_texts.push_back({text});
  for (int c = 1; c <= 4; ++c) {
    table.table_cells.push_back({{2, 2, c, c}, {}});
    table.cell_texts.push_back({text_of(ObjectType::kParagraph, title_block[c - 1])});
  }
  return table;
}

TEST(RtfRenderTest, WriterShowsTheTextOfAFramedPage) {
  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const std::vector<std::string> lines = {
      "For the use of the collection a basic knowledge",
      "of the typesetting system is needed at least.",
      "The core of the collection are three classes:",
      "one for plain text documents, one for drawings",
      "and one for documents whose text is in columns."};
  const std::vector<std::string> title_block = {"Change", "Sheet", "Signature", "17"};
  const ScratchFolder scratch;
  {
    // The inner block ends the converter's life before soffice opens the file, while the scratch
    // folder, declared outside it, outlives both.
    Converter converter("framed.pdf", "", scratch.path(), {});
    std::vector<nimbel::common::PageObject> objects;
    objects.push_back(object_of(framed_page(lines, title_block)));
    converter.add_page(page_of(1, std::move(objects)));
    ASSERT_EQ(converter.save_document(), base::kSuccess);
  }
  const std::string pdf = render(scratch, scratch.file("framed.rtf"));
  ASSERT_FALSE(pdf.empty()) << "soffice wrote no PDF";
  const std::optional<std::string> shown = fixtures::pdftotext(pdf);
  ASSERT_TRUE(shown.has_value());
  std::string expected;
  for (const auto& line : lines) expected += line + "\n";
  for (const auto& cell : title_block) expected += cell + "\n";
  // The framed cell holds 42 of the 46 expected words and the title block the other four. Text cut
  // off by the narrow first column therefore cannot reach 0.95, and a missing score counts as 0.
  EXPECT_GE(fixtures::word_f1(expected, *shown).value_or(0.0), 0.95) << *shown;
}

// Writer's text of one page of the PDF.
std::string page_text(const std::string& pdf, int page) {
  // The same number as first and last page limits the output to one page, and the dash sends it to
  // standard output. Error messages are discarded, so only page text can come back.
  return fixtures::run_command("pdftotext -q -f " + std::to_string(page) + " -l " +
                               std::to_string(page) + " '" + pdf + "' - 2>/dev/null");
}

TEST(RtfRenderTest, TextAfterAPictureStaysOnItsPage) {
  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const ScratchFolder scratch;
  {
    Converter converter("pictured.pdf", "", scratch.path(), {});
    std::vector<nimbel::common::PageObject> first;
    // The picture ends at 250 and the caption starts at 260, so the caption directly follows the
    // picture on the page.
    first.push_back(object_of(markup::testing::image_of(40, 60, {100, 100, 200, 250})));
    first.push_back(object_of(text_of(ObjectType::kParagraph, "Caption kappa", {100, 260, 300, 280})));
    std::vector<nimbel::common::PageObject> second;
    second.push_back(object_of(text_of(ObjectType::kParagraph, "Closing zeta", {100, 100, 300, 120})));
    converter.add_page(page_of(1, std::move(first)));
    converter.add_page(page_of(2, std::move(second)));
    ASSERT_EQ(converter.save_document(), base::kSuccess);
  }
  const std::string pdf = render(scratch, scratch.file("pictured.rtf"));
  ASSERT_FALSE(pdf.empty()) << "soffice wrote no PDF";
  EXPECT_NE(page_text(pdf, 1).find("Caption kappa"), std::string::npos) << page_text(pdf, 1);
  // An empty text would pass this check as well; the next one proves that page 2 exists and has
  // its own text.
  EXPECT_EQ(page_text(pdf, 2).find("Caption"), std::string::npos) << page_text(pdf, 2);
  EXPECT_NE(page_text(pdf, 2).find("Closing zeta"), std::string::npos) << page_text(pdf, 2);
}

}  // namespace
}  // namespace morvent::conversion::rtf::rtf_render
