/*
 * Converts one hand-built page to HTML per case and compares the markup and inline CSS of the
 * written file with expected text. Page data goes from the builders through `convert`, which saves
 * report.html in a scratch folder, and comes back as a parsed XML document queried by path; one
 * test reads the raw text instead. Cases run in the page layout, which puts content at its source
 * coordinates, in the flow layout, which writes unpositioned paragraphs, or in both. Many checks
 * compare whole style strings, so a change in the order or spacing of declarations breaks them
 * even where a browser would draw the same page.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../../api/scratch_folder.h"
#include "html_test_support.h"
#include "morvent/error_code.h"
#include "writers/presentation/html_converter.h"

namespace morvent::conversion::html::html_page_content_cases {
namespace {

using markup::testing::folder_names;
using markup::testing::image_of;
using markup::testing::object_of;
using markup::testing::page_of;
using markup::testing::table_of;
using markup::testing::text_of;
using morvent::html::testing::parse_html;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using Converter = markup::testing::PagesConverter<Html>;

// Compared as the exact start of a span's style. The first declarations follow each other without
// a space, one space stands before `color`, and the closing semicolon lets a caller append
// "line-height: 1;" directly.
constexpr const char* kBlackArial12Bold =
    "font-size: 12pt;font-weight: bold;font-family: 'Arial'; color: rgba(0, 0, 0, 255);";

// One page converted into scratch/report.html in the page layout (or the flow layout).
pugi::xml_document convert(const morvent::testing::ScratchFolder& scratch,
                           nimbel::common::Page page, bool flow = false) {
  base::InternalConvertOptions options{};
  options.layout_mode = flow ? 1 : 0;
  // The output path names the file itself here. Saved images go to a folder beside it with the
  // same name minus the extension, so tests look for them in `report`.
  Converter converter("in.pdf", "", scratch.file("report.html"), options);
  converter.add_page(std::move(page));
  // EXPECT rather than ASSERT: a fatal assertion returns without a value and would not compile in
  // a function that returns a document. After a failed save the parse below goes ahead, and the
  // caller's own checks fail too.
  EXPECT_EQ(converter.save_document(), base::kSuccess);
  return parse_html(scratch.file("report.html"));
}

// An empty selection or an element without a style gives an empty string, since pugixml returns ""
// for null handles. A missing element therefore shows up as a failed comparison, not a crash.
std::string style_of(const pugi::xpath_node& node) {
  return node.node().attribute("style").value();
}

// Relies on `text_of` giving the object at least one line with one span. Tests that need more
// spans copy this first one, so the new spans start with the same font and weight.
nimbel::common::TextObject bold_line(const std::string& text, nimbel::common::Rect rect) {
  nimbel::common::TextObject object = text_of(ObjectType::kParagraph, text, rect);
  nimbel::common::Style& style = object.lines[0].spans[0].style;
  style.bold = true;
  style.font_family = "Arial";
  return object;
}

TEST(HtmlPageContentTest, PageLayoutPlacesLinesInAPageBox) {
  const morvent::testing::ScratchFolder scratch;
  std::vector<PageObject> objects;
  objects.push_back(object_of(bold_line("Hello", {72, 100, 200, 112})));
  const pugi::xml_document html = convert(scratch, page_of(1, std::move(objects)));
  // Direct children only: the box must sit straight under the body, and the anchor and line
  // checked below must sit straight inside the box.
  const pugi::xml_node box = html.child("html").child("body").child("div");
  // One side is made a std::string so that the texts are compared. With two char pointers
  // EXPECT_EQ would compare addresses.
  EXPECT_EQ(box.attribute("style").value(),
            std::string("border-style: solid; border-width: 1px; width: 595pt; height: 842pt; "
                        "position: relative;"));
  EXPECT_EQ(std::string(box.first_element_by_path("a").attribute("name").value()), "bookmark0");
  const pugi::xml_node line = box.child("p");
  // The source box {72, 100, 200, 112} is left, top, right, bottom. Left and top become the
  // position, and no width is written for a plain line. The paragraph has font size 0 and the span
  // sets the real size.
  EXPECT_EQ(line.attribute("style").value(),
            std::string("position: absolute; left: 72pt; top: 100pt;margin: 0px; border: 0px; "
                        "padding: 0px;white-space: nowrap;font-size: 0;"));
  EXPECT_EQ(line.child("span").attribute("style").value(),
            std::string(kBlackArial12Bold) + "line-height: 1;");
  EXPECT_EQ(std::string(line.child("span").child_value()), "Hello");
}

// A line ending in leaders (a contents title whose page number stands apart) is clipped at its
// source width, so leaders set wider do not run into the number; other lines are not clipped.
TEST(HtmlPageContentTest, LinesEndingInLeadersAreClippedAtTheirWidth) {
  // Spaced dots and a run of five count as leaders, while an ellipsis of three dots, two dots or a
  // single full stop do not. The short runs guard ordinary sentences from being cut at their
  // source width.
  const struct {
    const char* text;
    bool clipped;
  } cases[] = {{"2.2 Options . . . . . . .", true}, {"Chapter 1 .....", true}, {"Etc...", false},
               {"Wait..", false}, {"A sentence.", false}};
  for (const auto& c : cases) {
    const morvent::testing::ScratchFolder scratch;
    std::vector<PageObject> objects;
    objects.push_back(object_of(bold_line(c.text, {72, 100, 300, 112})));
    const pugi::xml_document html = convert(scratch, page_of(1, std::move(objects)));
    // Selects the paragraph that has a span child, which is the text line.
    const std::string style = style_of(html.select_node("//p[span]"));
    // The clip width is right minus left, 300 - 72 = 228. The two declarations are searched as one
    // string, so they have to stay next to each other and in this order.
    EXPECT_EQ(style.find("width: 228pt; overflow: hidden;") != std::string::npos, c.clipped) << c.text << ": " << style;
  }
}

// A contents entry line as wide as in the source: title, leaders clipped rather than wrapped and
// the page number at its right end; in the flow it keeps its indentation.
TEST(HtmlPageContentTest, ContentsEntriesKeepTheirPageNumbersAtTheRightEnd) {
  // Two entries that differ in indentation and leaders: the first starts at the left edge of the
  // contents and has dots, the second starts 18 pt further right and has none. Both end at 523.
  nimbel::common::CatalogueObject catalogue;
  catalogue.rect = {72, 100, 523, 140};
  const struct {
    std::string title;
    std::string leader;
    nimbel::common::Rect line;
  } lines[] = {{"1 Introduction", " . . . . . ", {72, 100, 523, 112}}, {"1.1 Scope", "", {90, 120, 523, 132}}};
  for (const auto& l : lines) {
    nimbel::common::CatalogueObject::CatalogueBody& entry = catalogue.entries.emplace_back();
    entry.page_text = L"7";
    entry.text = text_of(ObjectType::kParagraph, l.title, l.line);
    // `text_of` supplies the title as the first span. The loop adds the leader, if there is one,
    // and then the page number, so the first entry has three spans and the second has two.
    std::vector<nimbel::common::TextSpan>& spans = entry.text.lines[0].spans;
    for (const std::string& text : {l.leader, std::string("7")}) {
      if (text.empty()) continue;
      // Copying the first span keeps the title's style. `push_back` allows an argument that refers
      // to an element of the same vector, even when the vector grows.
      spans.push_back(spans.front());
      spans.back().text = text;
    }
  }
  for (const bool flow : {false, true}) {
    const morvent::testing::ScratchFolder scratch;
    std::vector<PageObject> objects;
    objects.push_back(object_of(catalogue));
    const pugi::xml_document html = convert(scratch, page_of(1, std::move(objects)), flow);
    const pugi::xpath_node_set paragraphs = html.select_nodes("//p[span]");
    // Fatal, because the indexing below needs both paragraphs.
    ASSERT_EQ(paragraphs.size(), 2u) << flow;
    const std::string first = style_of(paragraphs[0]);
    const std::string second = style_of(paragraphs[1]);
    // Widths are those of the source lines: 523 - 72 = 451 for the first entry and 523 - 90 = 433
    // for the second. They are expected in both layouts, since the number can stand at the right
    // end only if the line has a fixed width.
    EXPECT_NE(first.find("width: 451pt; display: flex;"), std::string::npos) << first;
    EXPECT_NE(second.find("width: 433pt; display: flex;"), std::string::npos) << second;
    for (const std::string& style : {first, second}) {
      EXPECT_NE(style.find("white-space: nowrap;"), std::string::npos) << style;
    }
    // The same indentation shows up in two ways. The page layout writes the absolute left edge,
    // 90, and the flow writes the distance from the left edge of the contents, 90 - 72 = 18.
    EXPECT_NE(second.find(flow ? "margin-left: 18pt;" : "left: 90pt;"), std::string::npos) << second;
    const pugi::xml_node leader = paragraphs[0].node().child("span").next_sibling("span");
    // The leader grows and shrinks to take the room between title and number, and dots that do not
    // fit are hidden.
    EXPECT_NE(std::string(leader.attribute("style").value()).find("flex: 1 1 0; overflow: hidden;"), std::string::npos);
    const pugi::xml_node number = paragraphs[1].node().last_child();
    EXPECT_EQ(std::string(number.child_value()), "7");
    // This is the entry without a leader, so nothing stretches between title and number. The
    // automatic left margin takes up the free space instead and pushes the number to the right
    // end.
    EXPECT_NE(std::string(number.attribute("style").value()).find("margin-left: auto;"), std::string::npos);
  }
}

TEST(HtmlPageContentTest, FlowLayoutWritesOneParagraphPerText) {
  const morvent::testing::ScratchFolder scratch;
  nimbel::common::TextObject text = bold_line("one ", {72, 100, 200, 112});
  // Borrows the one line of a second object, so the paragraph has two source lines. The first line
  // already ends in a space, so no word space has to be added when the two are joined.
  text.lines.push_back(bold_line("two", {72, 114, 200, 126}).lines[0]);
  text.space_before = 6.0f;
  text.line_spacing = 1.15f;
  text.line_spacing_type = nimbel::common::TextLineSpacingType::kMultiple;
  std::vector<PageObject> objects;
  objects.push_back(object_of(text));
  const pugi::xml_document html = convert(scratch, page_of(2, std::move(objects)), true);
  const pugi::xml_node body = html.child("html").child("body");
  // Anchor names count from zero: this page has number 2 and gets bookmark1, although it is the
  // only page added. Without a page box the anchor stands directly under the body.
  EXPECT_EQ(std::string(body.child("a").attribute("name").value()), "bookmark1");
  EXPECT_TRUE(body.child("div").empty());
  ASSERT_EQ(body.select_nodes("p").size(), 1u);
  // The whole style is compared, which also shows that the flow writes no position. The spacing
  // values come out with six decimals, and the multiple line spacing of 1.15 becomes a line height
  // without a unit.
  EXPECT_EQ(style_of(body.select_node("p")),
            "padding-top: 6.000000pt;line-height:1.150000;font-size: 0;");
  // Two source lines become two spans of the one paragraph.
  EXPECT_EQ(body.select_nodes("p/span").size(), 2u);
}

// A title is a heading of its level in both layouts, its runs keeping their own weight.
TEST(HtmlPageContentTest, TitlesAreHeadingsOfTheirLevel) {
  // Levels outside 1 to 6 go to the nearest heading HTML has: 0 gives h1 and 9 gives h6.
  const std::vector<std::pair<int, std::string>> cases = {{0, "h1"}, {1, "h1"}, {2, "h2"}, {6, "h6"}, {9, "h6"}};
  for (const bool flow : {false, true}) {
    for (const auto& [level, tag] : cases) {
      const morvent::testing::ScratchFolder scratch;
      nimbel::common::TextObject title = text_of(ObjectType::kTitle, "Scope", {72, 100, 200, 112});
      title.heading_level = level;
      std::vector<PageObject> objects;
      objects.push_back(object_of(title));
      // A paragraph follows the title so that the count of `p` elements below can show that the
      // heading did not change the text after it.
      objects.push_back(object_of(text_of(ObjectType::kParagraph, "Body", {72, 120, 200, 132})));
      const pugi::xml_document html = convert(scratch, page_of(1, std::move(objects)), flow);
      const pugi::xpath_node heading = html.select_node(("//" + tag).c_str());
      ASSERT_TRUE(heading) << tag << (flow ? " flow" : " page");
      EXPECT_EQ(std::string(heading.node().select_node("span").node().child_value()), "Scope");
      // Browsers draw headings bold by default. A run that is not bold must therefore say so
      // itself, or the title would gain weight in the output.
      EXPECT_NE(style_of(heading).find("font-weight: normal;"), std::string::npos);
      EXPECT_EQ(html.select_nodes("//p").size(), 1u) << "the body stays a paragraph";
    }
  }
}

// A span per font change: "19", "\u00B1" (another font) and "3" are one word, so the file
// holds nothing between their elements that a reader would take for a space.
TEST(HtmlPageContentTest, SpansOfOneWordHaveNoWhiteSpaceBetweenThem) {
  for (const bool flow : {false, true}) {
    const morvent::testing::ScratchFolder scratch;
    nimbel::common::TextObject text = bold_line("19", {72, 100, 84, 112});
    for (const char* piece : {"\u00B1", "3"}) {
      // Copies the first span again for the two further pieces, giving "19", the sign and "3" in
      // one line.
      text.lines[0].spans.push_back(text.lines[0].spans[0]);
      text.lines[0].spans.back().text = piece;
    }
    // The middle piece gets another font, so the three pieces cannot be merged into a single span.
    text.lines[0].spans[1].style.font_family = "Symbol";
    std::vector<PageObject> objects;
    objects.push_back(object_of(text));
    convert(scratch, page_of(1, std::move(objects)), flow);
    // The raw file is read because the parser cannot show this: by default pugixml drops text that
    // consists only of white space, so a line break between two spans would vanish from the parsed
    // document.
    const std::string file = markup::testing::read_text(scratch.file("report.html"));
    EXPECT_NE(file.find(">19</span><span"), std::string::npos) << file;
    EXPECT_NE(file.find(">\u00B1</span><span"), std::string::npos) << file;
  }
}

// Flowing lines join as a reader joins them: a space where a word ends the line, nothing
// where a word was split at a hyphen (which goes), nothing where a space already ends it.
TEST(HtmlPageContentTest, FlowingLinesJoinWithTheirWordSpaces) {
  const morvent::testing::ScratchFolder scratch;
  nimbel::common::TextObject text = bold_line("end of", {72, 100, 200, 112});
  for (const char* row : {"the hyphen-", "ation ends ", "here"}) {
    // The row height is worked out from the number of lines so far, so the boxes continue below
    // the first at 114, 128 and 142, each 12 high with a gap of 2.
    text.lines.push_back(bold_line(row, {72, 100 + 14.0f * static_cast<float>(text.lines.size()), 200,
                                         112 + 14.0f * static_cast<float>(text.lines.size())})
                             .lines[0]);
  }
  std::vector<PageObject> objects;
  objects.push_back(object_of(text));
  const pugi::xml_document html = convert(scratch, page_of(1, std::move(objects)), true);
  std::vector<std::string> spans;
  for (const pugi::xpath_node& span : html.select_nodes("//p/span")) spans.emplace_back(span.node().child_value());
  // Traced by line: "end of" gains a space, "the hyphen-" loses its hyphen and gets no space,
  // "ation ends " keeps the one space it has, and the last line has nothing to join to.
  EXPECT_EQ(spans, (std::vector<std::string>{"end of ", "the hyphen", "ation ends ", "here"}));
}

TEST(HtmlPageContentTest, OnlySafeLinksAreWrittenAsLinks) {
  const morvent::testing::ScratchFolder scratch;
  std::vector<PageObject> objects;
  // The target is used as the visible text too, so a refused link still has text to write.
  for (const char* target : {"https://example.org/", "javascript:alert(1)", "data:text/html,x"}) {
    nimbel::common::TextObject text = text_of(ObjectType::kParagraph, target);
    text.lines[0].spans[0].style.hyperlink = true;
    text.lines[0].spans[0].style.link_target = target;
    objects.push_back(object_of(text));
  }
  const pugi::xml_document html = convert(scratch, page_of(1, std::move(objects)));
  // Looks for `a` inside a paragraph, which leaves out the page's bookmark anchor standing
  // directly in the page box.
  const pugi::xpath_node_set links = html.select_nodes("//p/a");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(std::string(links[0].node().attribute("href").value()), "https://example.org/");
  EXPECT_EQ(style_of(links[0]), "text-decoration: none;");
  // A link takes the place of its span, so the two refused targets are what the spans count: 3
  // texts - 1 link = 2.
  EXPECT_EQ(html.select_nodes("//p/span").size(), 2u) << "the other links stay as text";
}

TEST(HtmlPageContentTest, TableCellsSpanRowsAndColumns) {
  const morvent::testing::ScratchFolder scratch;
  // Starts from a one-cell table holding "a" and replaces its grid. The cells, their colours and
  // their texts are parallel lists, so entry i of each belongs to the same cell.
  nimbel::common::TableObject table = table_of(1, 1, {"a"});
  table.rows = 3;
  table.cols = 4;
  table.height_of_rows = {20, 30, 40};
  table.width_of_cols = {50, 60, 70, 80};
  // The four numbers of a cell are first row, last row, first column and last column, counted from
  // 1 with both ends included. So {2, 2, 2, 4} lies in row 2 and covers columns 2 to 4, a colspan
  // of 4 - 2 + 1 = 3. The rectangle agrees: 60 + 70 + 80 = 210 = 310 - 100.
  table.table_cells = {{{1, 1, 1, 4}, {50, 50, 310, 70}},
                       {{2, 3, 1, 1}, {50, 70, 100, 140}},
                       {{2, 2, 2, 4}, {100, 70, 310, 100}}};
  table.cell_colors = {{255, 255, 255, 255}, {200, 0, 0, 255}, {255, 255, 255, 255}};
  // The first entry keeps the text "a" and the two new ones are empty.
  table.cell_texts.resize(3);
  table.rect = {50, 50, 310, 140};
  std::vector<PageObject> objects;
  objects.push_back(object_of(table));
  const pugi::xml_document html = convert(scratch, page_of(1, std::move(objects)));
  const pugi::xpath_node table_node = html.select_node("//table");
  // The height is that of the table's rectangle, 140 - 50 = 90, which equals the row heights 20 +
  // 30 + 40.
  EXPECT_EQ(style_of(table_node),
            "position: absolute; left: 50pt; top: 50pt;height: 90pt;margin: 0px; border: 0px; "
            "padding: 0px;border-collapse: collapse;");
  const pugi::xpath_node_set rows = html.select_nodes("//tr");
  // Cells start in rows 1 and 2 only, and those are the two rows expected.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(style_of(rows[0]), "height: 20.000000pt;");
  EXPECT_EQ(style_of(rows[1]), "height: 30.000000pt;");
  const pugi::xpath_node_set cells = html.select_nodes("//td");
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(std::string(cells[0].node().attribute("colspan").value()), "4");
  EXPECT_EQ(std::string(cells[1].node().attribute("rowspan").value()), "2");
  // The cell covers one column, so that column's width of 50 is written, together with its own
  // fill colour.
  EXPECT_EQ(style_of(cells[1]),
            "position: relative; border: 1px solid black; padding: 0px;width: 50.000000pt;"
            "background-color: rgba(200, 0, 0, 255);");
  EXPECT_EQ(std::string(cells[2].node().attribute("colspan").value()), "3");
  // A cell over several columns carries no width.
  EXPECT_EQ(style_of(cells[2]).find("width"), std::string::npos);
  EXPECT_EQ(std::string(cells[0].node().select_node("p/span").node().child_value()), "a");
}

TEST(HtmlPageContentTest, CellImagesNeedSizeRoomAndNoText) {
  const morvent::testing::ScratchFolder scratch;
  nimbel::common::TableObject table = table_of(1, 2, {"", ""});
  table.rect = {0, 0, 300, 100};
  table.height_of_rows = {100};
  table.width_of_cols = {150, 150};
  table.table_cells = {{{1, 1, 1, 1}, {0, 0, 150, 100}}, {{1, 1, 2, 2}, {150, 0, 300, 100}}};
  // The text boxes leave the upper part of the first cell free and fill the top of the second.
  // Image placement is tested against these boxes.
  table.cell_texts[0][0].rect = {10, 75, 140, 95};
  table.cell_texts[1][0].rect = {160, 10, 290, 30};
  // The third image ends at 70.2, above the first cell's text at 75, so it is the one with room.
  // The second covers 20 to 50 from x 160 and meets the text box {160, 10, 290, 30}.
  table.images = {image_of(4, 4, {20, 20, 40, 28}),      // 8 pt high: too small
                  image_of(4, 4, {160, 20, 190, 50}),    // under the second cell's text
                  image_of(4, 4, {20.5f, 40, 60.5f, 70.2f})};  // placed in the first cell
  std::vector<PageObject> objects;
  objects.push_back(object_of(table));
  const pugi::xml_document html = convert(scratch, page_of(1, std::move(objects)));
  const pugi::xpath_node_set images = html.select_nodes("//img");
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].parent().name(), std::string("td"));
  // The accepted image stands third in the list yet gets number 1, so images turned down for a
  // cell use up no number.
  EXPECT_EQ(std::string(images[0].node().attribute("src").value()), "report/2_1.png");
  // Height 30.2 rounded up to 31.
  EXPECT_EQ(style_of(images[0]), "position: absolute; left: 20.5pt; top: 40pt;height: 31pt;"
                                 "margin: 0px; border: 0px; padding: 0px;");
  EXPECT_EQ(folder_names(scratch.file("report")), std::vector<std::string>{"2_1.png"});
}

TEST(HtmlPageContentTest, ImagesAreNumberedPerPageAndWrittenOnlyWhenSaved) {
  const morvent::testing::ScratchFolder scratch;
  nimbel::common::Page page = page_of(1, {});
  page.images.push_back(image_of(2, 2, {0, 0, 20, 20}));
  // No pixels are set, so there is nothing to save for this image although it has a place on the
  // page.
  nimbel::common::ImageObject empty;
  empty.rect = {30, 30, 60, 60};
  PageObject missing = object_of(empty);
  page.sections[0].columns[0].objects.push_back(std::move(missing));
  page.sections[0].columns[0].objects.push_back(object_of(image_of(2, 2, {100, 100, 150, 130})));
  const pugi::xml_document html = convert(scratch, std::move(page));
  const pugi::xpath_node_set images = html.select_nodes("//div/img");
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(std::string(images[0].node().attribute("src").value()), "report/2_1.png");
  // Page images come first, then the section's objects in order. The image without pixels is
  // number 2: it is not written but still uses its number, so the next one is 2_3.
  EXPECT_EQ(std::string(images[1].node().attribute("src").value()), "report/2_3.png");
  EXPECT_EQ(style_of(images[1]), "position: absolute; left: 100pt; top: 100pt;height: 30pt;"
                                 "margin: 0px; border: 0px; padding: 0px;z-index: -1;");
  EXPECT_EQ(folder_names(scratch.file("report")), (std::vector<std::string>{"2_1.png", "2_3.png"}));
}

}  // namespace
}  // namespace morvent::conversion::html::html_page_content_cases
