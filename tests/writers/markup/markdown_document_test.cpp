/*
 * Builds small Markdown documents block by block and compares the saved bytes, or the entries of
 * the saved package, with exact text. A document without images is saved as a plain file; once it
 * holds an image, Save writes a zip named after the output's stem instead, with the text as one
 * entry and the pictures as images/imageN. Image sources are short text files under image names,
 * so the bytes only have to arrive unchanged and need not be real pictures. Each test has its own
 * scratch folder.
 */
#include "writers/markup/markdown_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../../api/scratch_folder.h"
#include "fixtures/damaged_copies.h"
#include "fixtures/zip_reader.h"
#include "morvent/error_code.h"

namespace velmarkdown {
namespace {

using morvent::fixtures::zip_entries;
using morvent::fixtures::zip_entry_names;

// The content repeats the name, so a package entry shows which source it was copied from. The
// temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before the path is returned.
std::string write_file(const morvent::testing::ScratchFolder& scratch, const std::string& name) {
  const std::string path = scratch.file(name);
  std::ofstream(path, std::ios::binary) << "bytes of " << name;
  return path;
}

// Without images the text is the file asked for; as a package it is the entry named after it.
TEST(MarkdownDocumentTest, EmptyDocumentSavesAnEmptyFileOrEntryNamedAfterThePath) {
  const morvent::testing::ScratchFolder scratch;
  // Both names have the stem "report", so both package into report.zip, while the file or entry
  // keeps the name as given, with or without an extension.
  for (const char* name : {"report.md", "report"}) {
    Markdown document;
    ASSERT_EQ(document.Save(scratch.file(name)), morvent::base::kSuccess) << name;
    EXPECT_TRUE(std::filesystem::is_regular_file(scratch.file(name))) << name;
    EXPECT_EQ(morvent::fixtures::file_bytes(scratch.file(name)), "") << name;
    EXPECT_FALSE(std::filesystem::exists(scratch.file("report.zip"))) << name;
    ASSERT_EQ(document.SavePackage(scratch.file(name)), morvent::base::kSuccess) << name;
    const std::map<std::string, std::string> entries = zip_entries(scratch.file("report.zip"));
    ASSERT_EQ(entries.size(), 1u) << name;
    EXPECT_EQ(entries.begin()->first, name);
    EXPECT_EQ(entries.begin()->second, "");
    // The second name uses the same zip path. Without this removal the check that Save made no
    // package would find the first round's zip.
    std::filesystem::remove(scratch.file("report.zip"));
  }
}

// Each block ends in a hard break (two spaces and a line feed): a title of level 1, a
// paragraph, an empty line, a numbered and a bulleted list with their emphasis marks. Without
// images the text is written as it is.
TEST(MarkdownDocumentTest, TextBlocksAreWrittenExactlyIntoTheFile) {
  const morvent::testing::ScratchFolder scratch;
  Markdown document;
  document.AppendTitle(1)->GetTitleParagraph()->AppendText("Report", false, false, false);
  document.AppendParagraph("Body text");
  // This block consists of its hard break alone and shows up as a line of two spaces.
  document.AppendLineBreak();
  const auto numbers = document.AppendOrderList();
  numbers->AppendPart()->AppendText("first", false, false, false);
  // The first flag wraps the text in double asterisks; the second, used for "two" below, wraps it
  // in single ones.
  numbers->AppendPart()->AppendText("second", true, false, false);
  const auto bullets = document.AppendUnorderList();
  // The bulleted list starts with a node already in place, so the first item fills that node and
  // later ones are added as its brothers. The numbered list starts without parts, and its numbers
  // follow the order of AppendPart calls.
  bullets->GetFirstNode()->AppendText("one", false, false, false);
  bullets->AppendBrotherNode()->AppendText("two", false, true, false);
  ASSERT_EQ(document.Save(scratch.file("report.md")), morvent::base::kSuccess);
  EXPECT_EQ(morvent::fixtures::file_bytes(scratch.file("report.md")),
            "# Report  \nBody text  \n  \n1. first  \n2. **second**  \n- one  \n- *two*  \n");
}

TEST(MarkdownDocumentTest, ImageBlockNamesItsFileInThePackage) {
  const morvent::testing::ScratchFolder scratch;
  Markdown document;
  // The two numbers are height first, then width: 120 and 300 end up as height="120" width="300".
  // Of the source name only the extension survives, as the stem is replaced by image0.
  document.AppendImage(write_file(scratch, "work.png"), "", 120, 300, "left");
  EXPECT_EQ(document.Render(),
            "<div style=\"text-align: left; display: block;\">\n"
            "\t<img src=\"images/image0.png\" height=\"120\" width=\"300\" alt=\"\" />\n"
            "</div>\n"
            "  \n");
}

TEST(MarkdownDocumentTest, TwoBlocksOfOneImageBothReachThePackage) {
  const morvent::testing::ScratchFolder scratch;
  const std::string source = write_file(scratch, "work.jpg");
  Markdown document;
  // Registering the same path twice is not merged: the blocks get numbers 0 and 1, and each has
  // its own copy of the bytes in the package.
  document.AppendImage(source, "", 10, 20, "left");
  document.AppendImage(source, "", 10, 20, "left");
  ASSERT_EQ(document.Save(scratch.file("out.md")), morvent::base::kSuccess);
  const std::map<std::string, std::string> entries = zip_entries(scratch.file("out.zip"));
  // The map above is sorted by name, so the order of writing is checked on the name list: the text
  // first, then the images by number.
  EXPECT_EQ(zip_entry_names(scratch.file("out.zip")),
            (std::vector<std::string>{"out.md", "images/image0.jpg", "images/image1.jpg"}));
  EXPECT_EQ(entries.at("images/image1.jpg"), "bytes of work.jpg");
  const std::string& text = entries.at("out.md");
  EXPECT_NE(text.find("src=\"images/image0.jpg\""), std::string::npos);
  EXPECT_NE(text.find("src=\"images/image1.jpg\""), std::string::npos);
}

// Cell images share the document's registry: they are numbered with the image blocks and
// reach the package; a negative size or a missing file adds nothing and uses no number.
TEST(MarkdownDocumentTest, TableCellImagesComeBeforeTheTextsAndReachThePackage) {
  const morvent::testing::ScratchFolder scratch;
  const std::string source = write_file(scratch, "cell.png");
  Markdown document;
  const auto table = document.AppendTable(1, 2);
  // A cell does not reach the document by itself, so each call has to pass the document's
  // registry. This is what keeps cell images and image blocks in one numbering.
  ImageInfo& registry = *document.GetImageInfo();
  table->GetCell(0, 0)->AppendText("a");
  // Added between "a" and "b", yet written before both. A width of 0 leaves the width attribute
  // out, and in a cell an empty alternative text leaves out alt, whereas an image block writes
  // alt="".
  table->GetCell(0, 0)->AppendImage(registry, source, "", 10, 0);
  table->GetCell(0, 0)->AppendText("b");
  // The height of -1 rejects the image although its width is valid. The next call fails on the
  // absent file. Neither uses a number, so the third image of this cell becomes image1.
  table->GetCell(0, 1)->AppendImage(registry, source, "x", -1, 5);
  table->GetCell(0, 1)->AppendImage(registry, scratch.file("gone.png"), "x", 1, 5);
  // Zero is not negative: the image is accepted and only its width is written.
  table->GetCell(0, 1)->AppendImage(registry, source, "x", 0, 5);
  document.AppendImage(source, "", 0, 0, "left");
  ASSERT_EQ(document.Save(scratch.file("out.md")), morvent::base::kSuccess);
  EXPECT_EQ(zip_entry_names(scratch.file("out.zip")),
            (std::vector<std::string>{"out.md", "images/image0.png", "images/image1.png",
                                      "images/image2.png"}));
  EXPECT_EQ(zip_entries(scratch.file("out.zip")).at("out.md"),
            "<table>\n"
            "\t<tr>\n"
            "\t\t<td colspan=\"1\" rowspan=\"1\" style=\"\">\n"
            "\t\t\t<image src=\"images/image0.png\" height=\"10\" />\n"
            "\t\t\t<p style=\"\">a</p>\n"
            "\t\t\t<p style=\"\">b</p>\n"
            "\t\t</td>\n"
            "\t\t<td colspan=\"1\" rowspan=\"1\" style=\"\">\n"
            "\t\t\t<image src=\"images/image1.png\" alt=\"x\" width=\"5\" />\n"
            "\t\t</td>\n"
            "\t</tr>\n"
            "</table>\n"
            "  \n"
            "<div style=\"text-align: left; display: block;\">\n"
            "\t<img src=\"images/image2.png\" alt=\"\" />\n"
            "</div>\n"
            "  \n");
}

TEST(MarkdownDocumentTest, MissingImageFileLeavesNoTraceOfItsPath) {
  const morvent::testing::ScratchFolder scratch;
  Markdown document;
  const std::string missing = scratch.file("gone/image_1_0.jpg");
  document.AppendImage(missing, "", 10, 20, "left");
  document.AppendParagraph("after");
  // The only image was dropped when it was appended, so the document counts as one without images
  // and becomes a plain file. Not even the hard break of the image block remains before "after".
  ASSERT_EQ(document.Save(scratch.file("out.md")), morvent::base::kSuccess);
  EXPECT_FALSE(std::filesystem::exists(scratch.file("out.zip")));
  EXPECT_EQ(morvent::fixtures::file_bytes(scratch.file("out.md")), "after  \n");
}

TEST(MarkdownDocumentTest, FailedSavesAreReported) {
  const morvent::testing::ScratchFolder scratch;
  Markdown document;
  // Save does not create parent folders, so the output cannot be opened.
  EXPECT_EQ(document.Save(scratch.file("no/such/folder/out.md")),
            morvent::base::kOutputCreateFailed);

  // An image that disappears before saving leaves no partial package.
  const std::string source = write_file(scratch, "work.png");
  document.AppendImage(source, "", 10, 20, "left");
  // The file was present when it was appended, so the block is registered. Its bytes are read only
  // on saving, and the loss therefore appears as a write failure, not as a skipped image.
  std::filesystem::remove(source);
  EXPECT_EQ(document.Save(scratch.file("out.md")), morvent::base::kOutputWriteFailed);
  EXPECT_FALSE(std::filesystem::exists(scratch.file("out.zip")));
}

}  // namespace
}  // namespace velmarkdown
