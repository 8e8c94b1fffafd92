/*
 * Drives the HTML converter with pages built in memory and checks the files and links it writes.
 * Pages are added first, then the outline is set, and saving writes everything and returns the
 * result code. The cases cover the output modes: one file, navigation frames, a file per page, and
 * a file per page with an outline, along with cancelling and failed writes. Page numbers count
 * from 1, while outline targets and bookmark names count from 0, so most expected names differ by
 * one.
 */
#include "writers/presentation/html_converter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../../api/scratch_folder.h"
#include "html_test_support.h"
#include "morvent/error_code.h"

namespace morvent::conversion::html::html_converter {
namespace {

using markup::testing::folder_names;
using markup::testing::object_of;
using markup::testing::page_of;
using markup::testing::read_text;
using markup::testing::text_of;
using morvent::html::testing::body_links;
using morvent::html::testing::parse_html;
using nimbel::common::ObjectType;
using nimbel::common::Outline;
using Converter = markup::testing::PagesConverter<Html>;
using Links = std::vector<std::pair<std::string, std::string>>;

// Link texts as the converter writes them; the tests compare them in full.
constexpr const char* kPrevious = "the previous page";
constexpr const char* kFirst = "the first page";
constexpr const char* kNext = "the next page";

// Zeroes every option except the output mode.
base::InternalConvertOptions mode(int html_mode) {
  base::InternalConvertOptions options{};
  options.html_output_mode = html_mode;
  return options;
}

std::vector<nimbel::common::PageObject> one_text(const std::string& text) {
  std::vector<nimbel::common::PageObject> objects;
  // Pushed one at a time rather than given as an initializer list, which would copy the object.
  objects.push_back(object_of(text_of(ObjectType::kParagraph, text)));
  return objects;
}

// Converts pages with the given numbers into scratch/report.html; the save step's result.
int convert(const morvent::testing::ScratchFolder& scratch,
            const base::InternalConvertOptions& options, const std::vector<int>& numbers,
            std::vector<Outline> outlines = {}) {
  // The output is always report.html, so further files are expected in a folder named report
  // beside it.
  Converter converter("in.pdf", "", scratch.file("report.html"), options);
  for (const int number : numbers) {
    // Each page carries its number as text, which keeps the pages distinct.
    converter.add_page(page_of(number, one_text("page " + std::to_string(number))));
  }
  converter.set_outlines(std::move(outlines));
  return converter.save_document();
}

// Intro targets page 0 and holds Middle, which holds Deep; both of these target page 1. End
// follows at the top level with page 2. Deep therefore sits at depth two.
std::vector<Outline> two_level_outline() {
  Outline first{0, "Intro", {}};
  Outline deep{1, "Deep", {}};
  // Built from the inside out, because each entry is copied into its parent and later changes to
  // the original would not show.
  Outline middle{1, "Middle", {deep}};
  first.children.push_back(middle);
  return {first, Outline{2, "End", {}}};
}

TEST(HtmlConverterTest, PagePerFileLinksPreviousFirstAndNext) {
  const morvent::testing::ScratchFolder scratch;
  // The first page goes into report.html whatever its number is, and the others are named by page
  // number: pages 3, 4 and 5 give part4 and part5.
  ASSERT_EQ(convert(scratch, mode(2), {3, 4, 5}), base::kSuccess);
  EXPECT_EQ(folder_names(scratch.file("report")),
            (std::vector<std::string>{"part4.htm", "part5.htm"}));
  // Each entry is an address and a link text. An empty pair stands where a link has no target, so
  // the first page has neither a previous nor a first page link, yet keeps three places.
  EXPECT_EQ(body_links(scratch.file("report.html")),
            (Links{{"", ""}, {"", ""}, {"report/part4.htm", kNext}}));
  EXPECT_EQ(body_links(scratch.file("report/part4.htm")),
            (Links{{"../report.html", kPrevious}, {"../report.html", kFirst},
                   {"part5.htm", kNext}}));
  EXPECT_EQ(body_links(scratch.file("report/part5.htm")),
            (Links{{"part4.htm", kPrevious}, {"../report.html", kFirst}, {"", ""}}));
  const pugi::xml_document first = parse_html(scratch.file("report.html"));
  // Page 3 gives bookmark2, the number less one.
  EXPECT_EQ(std::string(first.select_node("//div/a").node().attribute("name").value()),
            "bookmark2");
}

TEST(HtmlConverterTest, PagePerFileWithOutlineMakesTheOutputTheOutline) {
  const morvent::testing::ScratchFolder scratch;
  // With the outline in report.html, the first page needs a file of its own, so part1 appears as
  // well.
  ASSERT_EQ(convert(scratch, mode(3), {1, 2, 3}, two_level_outline()), base::kSuccess);
  EXPECT_EQ(folder_names(scratch.file("report")),
            (std::vector<std::string>{"part1.htm", "part2.htm", "part3.htm"}));
  const pugi::xml_document outline = parse_html(scratch.file("report.html"));
  EXPECT_EQ(outline.select_node("/html/head/style").node().child_value(),
            std::string("a{display: block;}"));
  EXPECT_TRUE(outline.select_node("//div").node().empty()) << "no page in the output file";
  // Nested entries come out in reading order, parent before child. Middle and Deep share page
  // index 1 and so both lead to part2.
  EXPECT_EQ(body_links(scratch.file("report.html")),
            (Links{{"report/part1.htm", "Intro"}, {"report/part2.htm", "Middle"},
                   {"report/part2.htm", "Deep"}, {"report/part3.htm", "End"}}));
  // The first page link leads to report.html here too, which in this mode is the outline.
  EXPECT_EQ(body_links(scratch.file("report/part1.htm")),
            (Links{{"", ""}, {"../report.html", kFirst}, {"part2.htm", kNext}}));
  EXPECT_EQ(body_links(scratch.file("report/part2.htm"))[0],
            (std::pair<std::string, std::string>{"part1.htm", kPrevious}));
}

TEST(HtmlConverterTest, NavigationFramesShowTheOutlineBesideTheContent) {
  const morvent::testing::ScratchFolder scratch;
  ASSERT_EQ(convert(scratch, mode(1), {1, 2, 3}, two_level_outline()), base::kSuccess);
  EXPECT_EQ(folder_names(scratch.file("report")),
            (std::vector<std::string>{"content.htm", "navigation.htm"}));
  const pugi::xml_document frames = parse_html(scratch.file("report.html"));
  const pugi::xml_node frameset = frames.child("html").child("frameset");
  EXPECT_EQ(frameset.attribute("cols").value(), std::string("200pt,*"));
  const auto frame_source = [&](const char* name) {
    const pugi::xml_node frame = frameset.find_child_by_attribute("frame", "name", name);
    return std::string(frame.attribute("src").value());
  };
  EXPECT_EQ(frame_source("navigation"), "report/navigation.htm");
  EXPECT_EQ(frame_source("content"), "report/content.htm");

  const pugi::xml_document navigation = parse_html(scratch.file("report/navigation.htm"));
  const pugi::xml_node deep = navigation.select_node("//a[text()='Deep']").node();
  // Deep targets page index 1, hence bookmark1 in the single content file.
  EXPECT_EQ(deep.attribute("href").value(), std::string("content.htm#bookmark1"));
  // The target must equal the name of the content frame, or a click would not open the page beside
  // the outline.
  EXPECT_EQ(deep.attribute("target").value(), std::string("content"));
  // Depth two gives 40pt and depth zero gives 0pt, as with an indent of 20pt a level.
  EXPECT_EQ(deep.attribute("style").value(), std::string("padding-left: 40pt;"));
  EXPECT_EQ(navigation.select_node("//a[text()='Intro']").node().attribute("style").value(),
            std::string("padding-left: 0pt;"));
  const pugi::xml_document content = parse_html(scratch.file("report/content.htm"));
  // One named anchor for each page, which the outline links jump to.
  EXPECT_EQ(content.select_nodes("//div/a[@name]").size(), 3u);
  EXPECT_TRUE(body_links(scratch.file("report/content.htm")).empty()) << "no page links";
}

TEST(HtmlConverterTest, OutlineArrangementsWithoutOutlineFallBack) {
  struct Case {
    int with_outline_mode;
    int plain_mode;
  };
  // Without an outline, mode 1 has to act as mode 0 and mode 3 as mode 2.
  for (const Case c : {Case{1, 0}, Case{3, 2}}) {
    const morvent::testing::ScratchFolder without;
    const morvent::testing::ScratchFolder plain;
    ASSERT_EQ(convert(without, mode(c.with_outline_mode), {1, 2}), base::kSuccess);
    ASSERT_EQ(convert(plain, mode(c.plain_mode), {1, 2}), base::kSuccess);
    EXPECT_EQ(folder_names(without.file("report")), folder_names(plain.file("report")));
    // Both runs use the same file names in separate folders, so relative links match and the texts
    // can be compared whole.
    EXPECT_EQ(read_text(without.file("report.html")), read_text(plain.file("report.html")))
        << c.with_outline_mode;
  }
}

TEST(HtmlConverterTest, CancelledConversionWritesNothing) {
  const morvent::testing::ScratchFolder scratch;
  Converter converter("in.pdf", "", scratch.file("report.html"), mode(0));
  converter.add_page(page_of(1, one_text("x")));
  // Cancelling after the page is added shows that saving checks for it before it creates the file
  // or the folder.
  converter.cancel_now();
  EXPECT_EQ(converter.save_document(), base::kCancelled);
  EXPECT_FALSE(std::filesystem::exists(scratch.file("report.html")));
  EXPECT_FALSE(std::filesystem::exists(scratch.file("report")));
}

TEST(HtmlConverterTest, FailedWritesAreFailures) {
  {
    const morvent::testing::ScratchFolder scratch;
    // A folder that occupies the name part2.htm makes opening that one file fail. It also means
    // that the report folder exists beforehand, which the converter has to accept.
    std::filesystem::create_directories(scratch.file("report/part2.htm"));
    EXPECT_EQ(convert(scratch, mode(2), {1, 2, 3}), base::kOutputWriteFailed);
    EXPECT_TRUE(std::filesystem::is_regular_file(scratch.file("report/part3.htm")))
        << "the other files are still written";
  }
  {
    const morvent::testing::ScratchFolder scratch;
    // A plain file named report stops the folder from being created. Mode 0 with a single page
    // fails as well, so the folder is made in that mode too.
    std::ofstream(scratch.file("report")) << "a file where the folder goes";
    EXPECT_EQ(convert(scratch, mode(0), {1}), base::kOutputCreateFailed);
  }
}

}  // namespace
}  // namespace morvent::conversion::html::html_converter
