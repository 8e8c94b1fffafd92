/*
 * Checks the RTF output at two levels. Most tests build pages in memory, pass them to one
 * velrtf::RTF writer through AppendPage and Finish, and search the file for exact runs of control
 * words. The last one drives the converter itself, with supplied pages, to check file names and
 * error codes. Lengths in the output are twips, twenty to the point.
 */
#include "writers/markup/rtf_converter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../../api/scratch_folder.h"
#include "markup_test_support.h"
#include "morvent/error_code.h"
#include "writers/markup/rtf_document.h"

namespace morvent::conversion::rtf::rtf_converter {
namespace {

using markup::testing::read_text;
using markup::testing::image_of;
using markup::testing::object_of;
using markup::testing::page_of;
using markup::testing::text_of;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using Converter = markup::testing::PagesConverter<Rtf>;

// The search resumes one character after each hit, so overlapping pieces count too: "aa" occurs
// twice in "aaa".
int count_of(const std::string& text, const std::string& piece) {
  int count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

// The RTF of the pages written by one document writer.
std::string rtf_of(std::vector<nimbel::common::Page> pages) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("out.rtf");
  velrtf::RTF writer(path);
  for (const auto& page : pages) writer.AppendPage(page);
  // The file is read only after Finish has completed it. EXPECT is used because ASSERT needs a
  // function that returns void.
  EXPECT_EQ(writer.Finish(), base::kSuccess);
  return read_text(path);
}

// Only page 1 receives the objects, as a copy; the other pages are empty. Page numbers start at 1.
std::vector<nimbel::common::Page> pages_of(int count, std::vector<PageObject> objects = {}) {
  std::vector<nimbel::common::Page> pages;
  for (int n = 1; n <= count; ++n) pages.push_back(page_of(n, n == 1 ? objects : std::vector<PageObject>{}));
  return pages;
}

TEST(RtfConverterTest, HeaderAndOneSectionLinePerPage) {
  const std::string text = rtf_of(pages_of(2));
  // Calling rfind with position 0 can only match at the start, so this tests a prefix. The section
  // takes its size from the page, 595 x 20 = 11900 and 842 x 20 = 16840 twips, while the
  // document's paper size stays at its fixed 12240 by 15840.
  EXPECT_EQ(text.rfind("{\\rtf1\\ansi\\ansicpg65001\\deff0{\\fonttbl"
                       "{\\f0\\fnil\\fcharset0\\cpg1252 Times New Roman}"
                       "{\\f1\\fnil\\fcharset0\\cpg1252 Arial}}{\\colortbl\\red0\\green0\\blue0;"
                       "\\red255\\green0\\blue0;\\red192\\green192\\blue192;"
                       "\\red255\\green255\\blue255;}{\\*\\generator librtf v1.2;}\\uc1\n"
                       "{\\info{\\author none}{\\company none}}\\viewkind1\\viewscale100"
                       "\\paperw12240\\paperh15840\\margl180\\margr180\\margt144\\margb144\\gutter0\n"
                       "\\sectd\\sbkpage\\pgwsxn11900\\pghsxn16840",
                       0),
            0u);
  // The first section follows the header directly, so only the second page brings the closing \par
  // and \sect before its \sectd.
  EXPECT_EQ(count_of(text, "\\sectd\\sbkpage"), 2);
  EXPECT_EQ(count_of(text, "\n\\par\n\\sect\\sectd\\sbkpage"), 1);
  EXPECT_EQ(text.substr(text.size() - 6), "\n\\par}");
}

TEST(RtfConverterTest, TextBoxesTakeTheLastLineStyle) {
  // The first line keeps the default style and the second gets bold, small caps, 10 points and 90
  // percent width. A box has one set of character words, so the second line's style also applies
  // to "a{b}".
  nimbel::common::TextObject text = text_of(ObjectType::kParagraph, "a{b}\xFF");
  text.horizontal_alignment = nimbel::common::AlignmentType::kUndetermined;
  nimbel::common::TextLine& line = text.lines.emplace_back();
  nimbel::common::TextSpan& span = line.spans.emplace_back();
  span.text = "c";
  span.style.bold = true;
  span.style.small_caps = true;
  span.style.font_size = 10.0f;
  span.style.horizontal_scale = 90;
  nimbel::common::TextObject plain = text_of(ObjectType::kTitle, "d");
  // With its spans removed the title has no text and no style to take. The box is still written,
  // with default words and nothing after them.
  plain.lines[0].spans.clear();
  plain.horizontal_alignment = nimbel::common::AlignmentType::kCenter;
  std::vector<PageObject> objects;
  objects.push_back(object_of(text));
  objects.push_back(object_of(plain));
  const std::string rtf = rtf_of(pages_of(1, std::move(objects)));
  EXPECT_NE(rtf.find("\\cwrap\n\\fi0\\li0\\ri0\\sb0\\sa0\\sl0\\animtext0\\expndtw0\\kerning0"
                     "\\charscalex90\\f0\\fs16\\cf0\\b\\caps0\\striked0\\i0\\outl0\\shad0\\scaps"
                     "\\strike0\\ulnone a\\{b\\}\\u65533?\\par c}}}"),
            std::string::npos);
  EXPECT_NE(rtf.find("\\cwrap\n\\qc\\fi0\\li0\\ri0\\sb0\\sa0\\sl0\\animtext0\\expndtw0\\kerning0"
                     "\\charscalex100\\f0\\fs19\\cf0\\b0\\caps0\\striked0\\i0\\outl0\\shad0\\scaps0"
                     "\\strike0\\ulnone }}}"),
            std::string::npos);
}

// Each cell of the table as "merge word|right edge|character words|text", in the order written.
std::vector<std::string> cells_of(const std::string& rtf) {
  std::vector<std::string> cells;
  for (std::size_t at = rtf.find("\\tcelld"); at != std::string::npos;
       at = rtf.find("\\tcelld", at + 1)) {
    // A cell runs from its \tcelld up to the \cell that closes it.
    const std::string cell = rtf.substr(at, rtf.find("\n\\cell ", at) - at);
    // Both offsets of 6 skip the control word itself, as \cellx and \intbl have six characters
    // each. The cell \cellx2000\intbl\fs19 M splits into "2000", "\fs19" and "M". This relies on
    // \intbl directly following the edge, and on the first space after it ending the character
    // words.
    const std::size_t edge = cell.find("\\cellx") + 6;
    const std::size_t words = cell.find("\\intbl") + 6;
    const std::size_t text = cell.find(' ', words);
    const std::string merge = cell.find("\\clvmgf") != std::string::npos   ? "first"
                              : cell.find("\\clvmrg") != std::string::npos ? "merged"
                                                                           : "";
    cells.push_back(merge + "|" + cell.substr(edge, words - 6 - edge) + "|" +
                    cell.substr(words, text - words) + "|" + cell.substr(text + 1));
  }
  return cells;
}

TEST(RtfConverterTest, MergedCellsSpanTheirColumnsAndRows) {
  // Records out of row-major order: M over two rows, W over two columns, one outside the grid;
  // F holds two objects and W two lines.
  nimbel::common::TableObject table;
  // Each record holds first row, last row, first column and last column, counted from 1. The texts
  // belong to records by index: F is at row 2, column 3, and X names row 3 of a table with two
  // rows.
  table.rect = {0, 0, 300, 40};
  table.rows = 2;
  table.cols = 3;
  table.width_of_cols = {100, 50, 150};
  table.height_of_rows = {20, 20};
  table.table_cells = {{{2, 2, 3, 3}, {}}, {{1, 2, 1, 1}, {}}, {{1, 1, 2, 3}, {}},
                       {{2, 2, 2, 2}, {}}, {{3, 3, 1, 1}, {}}};
  for (const char* text : {"F", "M", "W", "E", "X"}) {
    table.cell_texts.push_back({text_of(ObjectType::kParagraph, text)});
  }
  // A second object in a cell and a second line in an object are both expected to be joined by
  // \line.
  table.cell_texts[0].push_back(text_of(ObjectType::kParagraph, "G"));
  table.cell_texts[2][0].lines.push_back(table.cell_texts[2][0].lines[0]);
  table.cell_texts[2][0].lines[1].spans[0].text = "V";
  table.cell_texts[3][0].lines[0].spans[0].style.font_size = 10.0f;
  std::vector<PageObject> objects;
  objects.push_back(object_of(table));
  const std::string rtf = rtf_of(pages_of(1, std::move(objects)));
  // Edges: 100, 150 and 300 points are 2000, 3000 and 6000 twips; 12 point text is 19
  // half-points, 10 points 16.
  const std::vector<std::string> expected = {
      "first|2000|\\fs19|M", "|6000|\\fs19|W\\line V", "merged|2000||",
      "|3000|\\fs16|E",      "|6000|\\fs19|F\\line G"};
  // Cells are written row by row whatever the record order. W covers columns 2 and 3 as one wide
  // cell ending at 6000, without a merge word. M covers two rows, so row 2 needs an empty "merged"
  // cell at the same edge to keep E and F in their columns.
  EXPECT_EQ(cells_of(rtf), expected);
  EXPECT_EQ(rtf.find("X"), std::string::npos);
}

TEST(RtfConverterTest, PicturesWithAndWithoutPixels) {
  std::vector<PageObject> objects;
  // A size of 100 by 50 gives \picw2000 and \pich1000. The hex data starts with the PNG signature,
  // so the pixels are encoded before they are written.
  objects.push_back(object_of(image_of(100, 50, {10, 10, 110, 60})));
  auto pages = pages_of(1, std::move(objects));
  // This one is in the page's own image list and has an empty rectangle. Its size words come from
  // the 4 x 4 pixels, 80 twips each, and the group closes without any data.
  pages[0].images.push_back(image_of(4, 4, {0, 0, 0, 0}));
  const std::string rtf = rtf_of(std::move(pages));
  EXPECT_NE(rtf.find("\\picw2000\\pich1000\\picwgoal20\\pichgoal10\n89504E47"), std::string::npos);
  EXPECT_NE(rtf.find("\\picw80\\pich80\\picwgoal0\\pichgoal0\n}}}}}"), std::string::npos);
}

TEST(RtfConverterTest, TwoThreadsWriteIndependentFiles) {
  const morvent::testing::ScratchFolder scratch;
  // Captures the scratch folder by reference, which holds because both threads are joined before
  // the test ends. Each call creates its own writer, and 200 pages give the two runs time to
  // overlap.
  auto write = [&](const std::string& name, const std::string& text) {
    std::vector<PageObject> objects;
    objects.push_back(object_of(text_of(ObjectType::kParagraph, text)));
    velrtf::RTF writer(scratch.file(name));
    for (int round = 0; round < 200; ++round) writer.AppendPage(page_of(round + 1, objects));
    EXPECT_EQ(writer.Finish(), base::kSuccess);
  };
  std::thread first(write, "a.rtf", "alpha");
  std::thread second(write, "b.rtf", "beta");
  first.join();
  second.join();
  const std::string a = read_text(scratch.file("a.rtf"));
  const std::string b = read_text(scratch.file("b.rtf"));
  // Each page ends its text box with the word and three closing braces, so the count proves that
  // no page was lost or doubled.
  EXPECT_EQ(count_of(a, " alpha}}}"), 200);
  EXPECT_EQ(count_of(b, " beta}}}"), 200);
  EXPECT_EQ(a.find("beta"), std::string::npos);
  EXPECT_EQ(b.find("alpha"), std::string::npos);
  EXPECT_EQ(count_of(a, "{\\rtf1"), 1);
  EXPECT_EQ(a.substr(a.size() - 6), "\n\\par}");
}

TEST(RtfConverterTest, PerPageOutputAndFailures) {
  const morvent::testing::ScratchFolder scratch;
  {
    // The inner scope destroys the converter before its files are read.
    base::InternalConvertOptions options{};
    options.per_page_output = true;
    Converter converter("report.pdf", "", scratch.path(), options);
    for (int n = 1; n <= 3; ++n) converter.add_page(page_of(n, {}));
    EXPECT_EQ(converter.save_document(), base::kSuccess);
  }
  for (const char* name : {"report.rtf", "report(1).rtf", "report(2).rtf"}) {
    const std::string text = read_text(scratch.file(name));
    EXPECT_EQ(count_of(text, "\\sectd"), 1) << name;
    // Names come from the input's stem: the first page has no number, later ones get (1) and (2).
    // Each file has one section, but after page 1 the \sect break still precedes it.
    EXPECT_EQ(count_of(text, "\\sect\\sectd"), std::string(name) == "report.rtf" ? 0 : 1) << name;
  }
  const std::string folder = scratch.file("gone");
  // The folder exists while the converter is constructed and is removed before saving, so the
  // failure comes from creating the output file.
  std::filesystem::create_directory(folder);
  Converter failing("in.pdf", "", folder, {});
  failing.add_page(page_of(1, {}));
  std::filesystem::remove_all(folder);
  EXPECT_EQ(failing.save_document(), base::kOutputCreateFailed);
  Converter cancelled("in.pdf", "", scratch.path(), {});
  // Cancelling before the save must give the cancel code, even though the output folder is usable.
  cancelled.cancel_now();
  EXPECT_EQ(cancelled.save_document(), base::kCancelled);
}

}  // namespace
}  // namespace morvent::conversion::rtf::rtf_converter
