/*
 * Runs the Markdown converter on hand-made pages and compares the files it writes, down to the
 * exact text where the layout matters. Pages are added one at a time, then the save writes them
 * and returns a result code. A conversion with images, or one with output per page, gives a zip
 * package; otherwise a bare Markdown file is left. The package name is already taken when the
 * converter is made, so what remains in the folder is checked after the converter's destructor has
 * run.
 */
#include "writers/markup/markdown_converter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../../api/scratch_folder.h"
#include "fixtures/damaged_copies.h"
#include "fixtures/zip_reader.h"
#include "markup_test_support.h"
#include "morvent/error_code.h"

namespace morvent::conversion::markdown {
namespace {

using markup::testing::image_of;
using markup::testing::object_of;
using markup::testing::page_of;
using markup::testing::table_of;
using markup::testing::text_of;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using Converter = markup::testing::PagesConverter<Markdown>;

// What closes page 1: a centred page marker and a horizontal rule. The blank lines matter, since
// Markdown ends an HTML block at a blank line and would otherwise take the underscores as part of
// it.
constexpr const char* kPageOneEnd =
    "<div style=\"text-align:center;\">\n"
    "\t<p style=\"margin-right: -4px;display: inline;\">[page1]</p>\n"
    "</div>\n"
    "  \n"
    "\n"
    "___  \n";

base::InternalConvertOptions per_page() {
  base::InternalConvertOptions options{};
  options.per_page_output = true;
  return options;
}

// Converts one page and returns what it wrote, by name: the package's entries when the page
// has images, otherwise the Markdown file alone (and no package).
std::map<std::string, std::string> convert_page(nimbel::common::Page page) {
  const morvent::testing::ScratchFolder scratch;
  {
    Converter converter("in.pdf", "", scratch.path(), {});
    converter.add_page(std::move(page));
    EXPECT_EQ(converter.save_document(), base::kSuccess);
  }
  // Counted after the converter is gone, so exactly one file may be left: an unused package or a
  // stray work file would make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1);
  if (std::filesystem::exists(scratch.file("in.zip"))) return fixtures::zip_entries(scratch.file("in.zip"));
  return {{"in.md", fixtures::file_bytes(scratch.file("in.md"))}};
}

TEST(MarkdownConverterTest, TitleAndParagraphGiveTheNineLines) {
  std::vector<PageObject> objects;
  objects.push_back(object_of(text_of(ObjectType::kTitle, "Intro")));
  objects.push_back(object_of(text_of(ObjectType::kParagraph, "Body")));
  const auto entries = convert_page(page_of(1, std::move(objects)));
  ASSERT_EQ(entries.size(), 1u);
  // A blank line follows the run of body text but not the title, which ends with its own line.
  EXPECT_EQ(entries.at("in.md"), std::string("# Intro  \nBody  \n  \n") + kPageOneEnd);
}

TEST(MarkdownConverterTest, TitlesAreWrittenAtTheirLevels) {
  // Levels are held to 1 to 6: 0 is written as 1 and 9 as 6. The limit is applied ahead of the
  // title block, which by itself falls back to 1 when a level is too high.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "# "}, {1, "# "}, {2, "## "}, {6, "###### "}, {9, "###### "}};
  for (const auto& [level, marks] : cases) {
    nimbel::common::TextObject title = text_of(ObjectType::kTitle, "Scope");
    title.heading_level = level;
    std::vector<PageObject> objects;
    objects.push_back(object_of(title));
    const auto entries = convert_page(page_of(1, std::move(objects)));
    EXPECT_EQ(entries.at("in.md"), marks + "Scope  \n" + kPageOneEnd) << level;
  }
}

// The page's running head opens the page and its running foot ends it, each one block, and
// neither is written among the body's paragraphs.
TEST(MarkdownConverterTest, RunningHeadAndFootAreWrittenOncePerPage) {
  constexpr const char* kInline = "\t<p style=\"margin-right: -4px;display: inline;\">";
  nimbel::common::Page page = page_of(1, {});
  page.sections[0].columns[0].objects.push_back(object_of(text_of(ObjectType::kParagraph, "Body")));
  page.header_objects.push_back(object_of(text_of(ObjectType::kParagraph, "User Guide")));
  page.header_objects.push_back(object_of(text_of(ObjectType::kParagraph, "Chapter 1")));
  // An empty text gives no paragraph element, so the foot block holds Page 1 alone.
  page.footer_objects.push_back(object_of(text_of(ObjectType::kParagraph, "")));
  page.footer_objects.push_back(object_of(text_of(ObjectType::kParagraph, "Page 1")));
  const auto entries = convert_page(std::move(page));
  // A band's texts share one block, with a paragraph element for each non-empty one, and no blank
  // line of body text is added after the band.
  EXPECT_EQ(entries.at("in.md"), std::string("<div style=\"text-align:left;\">\n") + kInline + "User Guide</p>\n" +
                                     kInline + "Chapter 1</p>\n</div>\n  \nBody  \n  \n" +
                                     "<div style=\"text-align:left;\">\n" + kInline + "Page 1</p>\n</div>\n  \n" +
                                     kPageOneEnd);
  const auto empty_band = [] {
    nimbel::common::Page bare = page_of(1, {});
    bare.footer_objects.push_back(object_of(text_of(ObjectType::kParagraph, "")));
    return bare;
  };
  EXPECT_EQ(convert_page(empty_band()).at("in.md"), kPageOneEnd) << "a band without text writes nothing";
}

TEST(MarkdownConverterTest, TextKindsBecomeTheirBlocks) {
  std::vector<PageObject> objects;
  // A header or caption among the body's objects gets a block of its own, with HTML entities for
  // its special characters.
  objects.push_back(object_of(text_of(ObjectType::kHeader, "<Head & co>")));
  objects.push_back(object_of(text_of(ObjectType::kTableCaption, "Table 1")));
  objects.push_back(object_of(text_of(ObjectType::kReference, "dropped")));
  // Code is written as an ordinary paragraph, so its asterisks are escaped to stay literal.
  objects.push_back(object_of(text_of(ObjectType::kCode, "*not bold*")));
  const auto entries = convert_page(page_of(1, std::move(objects)));
  EXPECT_EQ(entries.at("in.md"),
            std::string("<div style=\"text-align:left;\">\n"
                        "\t<p style=\"margin-right: -4px;display: inline;\">&lt;Head &amp; "
                        "co&gt;</p>\n</div>\n  \n"
                        "<div style=\"text-align:left;\">\n"
                        "\t<p style=\"margin-right: -4px;display: inline;\">Table 1</p>\n"
                        "</div>\n  \n"
                        "\\*not bold\\*  \n  \n") +
                kPageOneEnd);
}

TEST(MarkdownConverterTest, StruckRunsStandBetweenTildes) {
  nimbel::common::TextObject text = text_of(ObjectType::kParagraph, "Keep ");
  nimbel::common::TextLine& line = text.lines.front();
  // Two neighbouring struck spans must come out between one pair of tildes; closing and reopening
  // at the seam would put four in a row.
  for (const char* struck : {"old ", "words"}) {
    // The reference is used up before the next emplace_back, which may move the spans in memory.
    nimbel::common::TextSpan& span = line.spans.emplace_back();
    span.text = struck;
    span.style.strike_through = true;
  }
  line.spans.emplace_back().text = " and *new* ones";
  std::vector<PageObject> objects;
  objects.push_back(object_of(text));
  const auto entries = convert_page(page_of(1, std::move(objects)));
  EXPECT_EQ(entries.at("in.md"), std::string("Keep ~~old words~~ and \\*new\\* ones  \n  \n") + kPageOneEnd);
}

TEST(MarkdownConverterTest, ListsAndContents) {
  nimbel::common::ListObject bullets;
  bullets.type = ObjectType::kUnorderedList;
  bullets.item_objects = {text_of(ObjectType::kParagraph, "a"),
                          text_of(ObjectType::kParagraph, "b")};
  nimbel::common::ListObject numbers = bullets;
  numbers.type = ObjectType::kOrderedList;
  nimbel::common::ListObject empty_bullets;
  empty_bullets.type = ObjectType::kUnorderedList;
  nimbel::common::CatalogueObject contents;
  auto& entry = contents.entries.emplace_back();
  // The visible text and the link target come from separate fields. Brackets in the first are
  // escaped with backslashes; the second is percent-encoded, a space as %20 and parentheses as %28
  // and %29, which keeps them apart from the parentheses around the target.
  entry.text = text_of(ObjectType::kParagraph, "Intro [1]");
  // A lone surrogate in the title is left out instead of failing the conversion.
  entry.title = std::wstring(L"Intro ") + static_cast<wchar_t>(0xD800) + L"(x)";
  std::vector<PageObject> objects;
  objects.push_back(object_of(bullets));
  objects.push_back(object_of(numbers));
  // A list without items still writes one empty bullet.
  objects.push_back(object_of(empty_bullets));
  objects.push_back(object_of(contents));
  const auto entries = convert_page(page_of(1, std::move(objects)));
  EXPECT_EQ(entries.at("in.md"),
            std::string("- a  \n- b  \n1. a  \n2. b  \n-   \n"
                        "[Intro \\[1\\]](#Intro%20%28x%29)  \n") +
                kPageOneEnd);
}

TEST(MarkdownConverterTest, OneByTwoTableGivesTheElevenLines) {
  std::vector<PageObject> objects;
  objects.push_back(object_of(table_of(1, 2, {"A", "B"})));
  const auto entries = convert_page(page_of(1, std::move(objects)));
  EXPECT_EQ(entries.at("in.md"),
            std::string("<table>\n"
                        "\t<tr>\n"
                        "\t\t<td colspan=\"1\" rowspan=\"1\" style=\"background-color: #ffffff;\">\n"
                        "\t\t\t<p style=\"\">A</p>\n"
                        "\t\t</td>\n"
                        "\t\t<td colspan=\"1\" rowspan=\"1\" style=\"background-color: #ffffff;\">\n"
                        "\t\t\t<p style=\"\">B</p>\n"
                        "\t\t</td>\n"
                        "\t</tr>\n"
                        "</table>\n"
                        "  \n") +
                kPageOneEnd);
}

TEST(MarkdownConverterTest, TableCellsAreCheckedAgainstTheGrid) {
  // The cells below are given as first row, last row, first column, last column, inclusive and
  // counted from 1, followed by a box. Rows 1 to 2 and columns 1 to 2 give spans of 2 - 1 + 1 = 2.
  nimbel::common::TableObject table;
  table.rows = 2;
  table.cols = 3;
  // A 2 x 2 cell at (1, 1) and a cell at (1, 3); then a cell outside the grid, one overlapping
  // the merged cell and one starting at row 0: all three skipped.
  table.table_cells = {{{1, 2, 1, 2}, {}}, {{1, 1, 3, 3}, {}}, {{3, 3, 1, 1}, {}},
                       {{2, 2, 2, 2}, {}}, {{0, 1, 3, 3}, {}}};
  // Red, green and blue become two hex digits each, 10 as 0a and 171 as ab; the fourth value is
  // not written.
  table.cell_colors = {{10, 171, 255, 255}};  // shorter than the cells: the rest unstyled
  // Texts go by cell index as well, so this one belongs to the merged cell and the rest stay
  // empty.
  table.cell_texts = {{text_of(ObjectType::kParagraph, "M")}};
  std::vector<PageObject> objects;
  objects.push_back(object_of(table));
  const auto entries = convert_page(page_of(1, std::move(objects)));
  // In the second row the merged cell covers two positions. The third has no cell of its own and
  // is written as an empty one, so the row still fills three columns.
  EXPECT_EQ(entries.at("in.md"),
            std::string("<table>\n"
                        "\t<tr>\n"
                        "\t\t<td colspan=\"2\" rowspan=\"2\" style=\"background-color: #0aabff;\">\n"
                        "\t\t\t<p style=\"\">M</p>\n"
                        "\t\t</td>\n"
                        "\t\t<td colspan=\"1\" rowspan=\"1\" style=\"\" />\n"
                        "\t</tr>\n"
                        "\t<tr>\n"
                        "\t\t<td colspan=\"1\" rowspan=\"1\" style=\"\" />\n"
                        "\t</tr>\n"
                        "</table>\n"
                        "  \n") +
                kPageOneEnd);
}

TEST(MarkdownConverterTest, ImagesReachThePackageAndMissingOnesLeaveNoEntry) {
  std::vector<PageObject> objects;
  // The written size comes from the box, not the 4 x 2 pixels, and is cut to whole numbers: 110.9
  // - 10 = 100.9 gives 100, and 70 - 20 gives 50.
  objects.push_back(object_of(image_of(4, 2, {10, 20, 110.9f, 70})));
  nimbel::common::ImageObject no_pixels = image_of(4, 2, {10, 20, 110, 70});
  no_pixels.pixels.clear();
  objects.push_back(object_of(no_pixels));
  // Pixels but no placement: its work file is never written.
  objects.push_back(object_of(image_of(4, 2, {0, 0, 0, 0})));
  // The last argument of 4 makes this image a PNG where the first is a JPEG. It becomes image1, as
  // the two dropped images used up no number.
  objects.push_back(object_of(image_of(4, 2, {10, 80, 60, 100}, 4)));
  const auto entries = convert_page(page_of(1, std::move(objects)));
  std::vector<std::string> names;
  // The map hands the entries out sorted by name, so this says nothing about their order in the
  // package.
  for (const auto& [name, bytes] : entries) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"images/image0.jpg", "images/image1.png", "in.md"}));
  EXPECT_EQ(entries.at("in.md"),
            std::string("<div style=\"text-align: left; display: block;\">\n"
                        "\t<img src=\"images/image0.jpg\" height=\"50\" width=\"100\" alt=\"\" />\n"
                        "</div>\n  \n"
                        "<div style=\"text-align: left; display: block;\">\n"
                        "\t<img src=\"images/image1.png\" height=\"20\" width=\"50\" alt=\"\" />\n"
                        "</div>\n  \n") +
                kPageOneEnd);
}

TEST(MarkdownConverterTest, PerPageOutputNamesEachPackage) {
  const morvent::testing::ScratchFolder scratch;
  {
    // Per-page output packs a page even when it has no images, unlike the whole-document case,
    // where such a page gives a bare Markdown file.
    Converter converter("in.pdf", "", scratch.path(), per_page());
    for (int n = 1; n <= 3; ++n) converter.add_page(page_of(n, {}));
    EXPECT_EQ(converter.save_document(), base::kSuccess);
  }
  // The Markdown inside carries the same number as its package, and the pairs stand in page order.
  const char* names[][2] = {{"in.zip", "in.md"}, {"in(1).zip", "in(1).md"},
                            {"in(2).zip", "in(2).md"}};
  for (int n = 0; n < 3; ++n) {
    const auto entries = fixtures::zip_entries(scratch.file(names[n][0]));
    ASSERT_EQ(entries.size(), 1u) << names[n][0];
    EXPECT_NE(entries.at(names[n][1]).find("[page" + std::to_string(n + 1) + "]"),
              std::string::npos);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 3);
}

TEST(MarkdownConverterTest, FailedAndCancelledSaves) {
  const morvent::testing::ScratchFolder scratch;
  const std::string folder = scratch.file("out");
  std::filesystem::create_directory(folder);
  for (bool pages_apart : {false, true}) {
    Converter converter("in.pdf", "", folder, pages_apart ? per_page() : base::InternalConvertOptions{});
    converter.add_page(page_of(1, {}));
    // The folder goes after the converter has been made, so the failure falls in the save and not
    // in the setup.
    std::filesystem::remove_all(folder);
    EXPECT_EQ(converter.save_document(), base::kOutputCreateFailed) << pages_apart;
    // Put back for the second round, whose converter is made with the same folder.
    std::filesystem::create_directory(folder);
  }
}

// The package name claimed when the converter was made is released again when the
// conversion does not complete: cancelled before the save, or ended before it.
TEST(MarkdownConverterTest, UnfinishedConversionLeavesNoPackage) {
  const morvent::testing::ScratchFolder scratch;
  for (bool cancel : {true, false}) {
    {
      Converter converter("in.pdf", "", scratch.path(), {});
      converter.add_page(page_of(1, {}));
      EXPECT_TRUE(std::filesystem::exists(scratch.file("in.zip"))) << cancel;
      // Without the cancel no save is called at all, so the destructor alone has to remove the
      // claimed file.
      if (cancel) {
        converter.cancel_now();
        EXPECT_EQ(converter.save_document(), base::kCancelled);
      }
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 0) << cancel;
  }
}

}  // namespace
}  // namespace morvent::conversion::markdown
