/*
 * Renders the Markdown and HTML building blocks on their own, without a converter, and compares
 * the exact text. Blocks are filled through the nodes they hand out, and GetString then turns the
 * whole into text. Two spaces before a newline are Markdown's hard line break.
 */
#include <gtest/gtest.h>

#include <string>

#include "writers/markup/markdown_html_paragraph.h"
#include "writers/markup/markdown_table.h"
#include "writers/markup/markdown_text_blocks.h"

namespace velmarkdown {
namespace {

TEST(MarkdownBlocksTest, TextBlocksRender) {
  Paragraph all("x", true, true, true);
  EXPECT_EQ(all.GetString(), "~~***x***~~  \n");
  // The second flag alone gives italics; the angle brackets are escaped so that they are not read
  // as a tag.
  Paragraph escaped("<i>", false, true, false);
  EXPECT_EQ(escaped.GetString(), "*\\<i\\>*  \n");
  // Raw text is not escaped, so the link stays a link.
  EXPECT_EQ(Paragraph::Raw("[a](#b)")->GetString(), "[a](#b)  \n");

  // Levels outside 1 to 6 fall back to 1 here, so 7 gives one mark and not six.
  for (int level : {0, 7}) {
    Title title(level);
    title.GetTitleParagraph()->AppendText("T", false, false, false);
    EXPECT_EQ(title.GetString(), "# T  \n") << level;
  }
  Title two(2);
  two.GetTitleParagraph()->AppendText("Intro", false, false, false);
  EXPECT_EQ(two.GetString(), "## Intro  \n");

  Orderlist numbers;
  EXPECT_EQ(numbers.GetString(), "");
  numbers.AppendPart()->AppendText("a", false, false, false);
  numbers.AppendPart()->AppendText("b", false, false, false);
  EXPECT_EQ(numbers.GetString(), "1. a  \n2. b  \n");

  Unorderlist bullets;
  // A bullet list is made with its first node, so it prints an empty item where the ordered list
  // prints nothing.
  EXPECT_EQ(bullets.GetString(), "-   \n");
  bullets.GetFirstNode()->AppendText("a", false, false, false);
  bullets.AppendBrotherNode()->AppendText("b", false, false, false);
  EXPECT_EQ(bullets.GetString(), "- a  \n- b  \n");
}

TEST(MarkdownBlocksTest, HtmlParagraphs) {
  Paragraph_html marker;
  marker.SetParagraphStyle("text-align:center;");
  marker.AppendTextNode("[page1]", "");
  EXPECT_EQ(marker.GetString(),
            "<div style=\"text-align:center;\">\n"
            "\t<p style=\"margin-right: -4px;display: inline;\">[page1]</p>\n"
            "</div>\n"
            "  \n");

  // A missing semicolon is added, so the caller's style cannot run into the fixed declarations
  // after it.
  for (const char* style : {"color:red;", "color:red"}) {
    Paragraph_html styled;
    styled.AppendTextNode("<a href=\"x\">&", style);
    EXPECT_EQ(styled.GetString(),
              "<div>\n"
              "\t<p style=\"color:red;margin-right: -4px;display: inline;\">&lt;a "
              "href=\"x\"&gt;&amp;</p>\n"
              "</div>\n"
              "  \n")
        << style;
  }

  Paragraph_html empty;
  empty.SetParagraphStyle("text-align:left;");
  // No text node exists yet, so this style has nothing to act on and leaves no trace.
  empty.SetCurrentNodeTextStyle("ignored");
  EXPECT_EQ(empty.GetString(), "<div style=\"text-align:left;\" />\n  \n");
}

TEST(MarkdownBlocksTest, TableBlocks) {
  EXPECT_EQ(Table(0, 0).GetString(), "<table />\n  \n");

  // Position (0, 1) covered by a 1 x 2 cell at (0, 0); (0, 2) keeps its own cell.
  Table table(1, 3);
  table.GetCell(0, 0)->GetCellInfo()->colspan = 2;
  table.GetCell(0, 0)->AppendText("A");
  table.GetCell(0, 0)->AppendText("B");
  // Spans of 0 mark a position that a merged cell covers; it is left out, so three positions print
  // two cells.
  table.GetCell(0, 1)->GetCellInfo()->colspan = 0;
  table.GetCell(0, 1)->GetCellInfo()->rowspan = 0;
  table.GetCell(0, 2)->SetTableCellStyle("x\"y");
  EXPECT_EQ(table.GetString(),
            "<table>\n"
            "\t<tr>\n"
            "\t\t<td colspan=\"2\" rowspan=\"1\" style=\"\">\n"
            "\t\t\t<p style=\"\">A</p>\n"
            "\t\t\t<p style=\"\">B</p>\n"
            "\t\t</td>\n"
            "\t\t<td colspan=\"1\" rowspan=\"1\" style=\"x&quot;y\" />\n"
            "\t</tr>\n"
            "</table>\n"
            "  \n");
}

}  // namespace
}  // namespace velmarkdown
