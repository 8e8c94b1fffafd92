/*
 * Feeds pages to the JSON result object and compares what reaches the disk: a plain file or, with
 * image extraction on, an archive holding the JSON and the images. The output path is set first,
 * pages are appended in order, and the save writes the result. Exact strings pin the layout and
 * key order, while larger results are parsed and probed by key.
 */
#include "writers/markup/json_document.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "../../api/scratch_folder.h"
#include "../../model/log_test_support.h"
#include "fixtures/zip_reader.h"
#include "markup_test_support.h"
#include "morvent/error_code.h"

namespace veljson {
namespace {

using morvent::markup::testing::read_text;
using morvent::markup::testing::image_of;
using morvent::markup::testing::object_of;
using morvent::markup::testing::page_of;
using morvent::markup::testing::table_of;
using morvent::markup::testing::text_of;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;

morvent::base::ConvertOptions options_with(bool extract_images, bool structured_tables) {
  morvent::base::ConvertOptions options{};
  options.extract_images = extract_images;
  options.structured_tables = structured_tables;
  return options;
}

// Saves the pages into a plain JSON file and returns its text.
std::string saved_json(std::vector<nimbel::common::Page> pages, bool structured = false) {
  const morvent::testing::ScratchFolder scratch;
  VELJson result(options_with(false, structured));
  result.SetOutputPath(scratch.file("out.json"));
  for (const auto& page : pages) result.AppendPage(page);
  EXPECT_EQ(result.Save(), morvent::base::kSuccess);
  // The text is read before result and scratch are destroyed, because a return value is built
  // ahead of the locals' destructors.
  return read_text(scratch.file("out.json"));
}

std::vector<nimbel::common::Page> one_page(int number, std::vector<PageObject> objects) {
  std::vector<nimbel::common::Page> pages;
  pages.push_back(page_of(number, std::move(objects)));
  return pages;
}

TEST(JsonDocumentTest, EmptyDocumentIsTheOneLineSkeleton) {
  EXPECT_EQ(saved_json({}),
            "{\"success_count\":0,\"total_count\":0,\"version\":\"1.2.0\",\"pages\":[],"
            "\"catalog\":{\"toc\":[]},\"metrics\":[],\"detail\":[]}");
}

// Place decides the type in the bands: a paragraph in the header list becomes a header, a page
// number in the footer list a footer. Content ids count from 0 and detail ids from 1, so the title
// is content 1 but paragraph 2, and the catalog entry uses the latter.
TEST(JsonDocumentTest, PageObjectsBecomeContentItemsAndRecords) {
  std::vector<PageObject> objects;
  objects.push_back(object_of(text_of(ObjectType::kTitle, "T")));
  objects.push_back(object_of(text_of(ObjectType::kParagraph, "a\"b")));
  auto pages = one_page(2, std::move(objects));
  pages[0].header_objects.push_back(object_of(text_of(ObjectType::kParagraph, "H")));
  pages[0].footer_objects.push_back(object_of(text_of(ObjectType::kPageNumber, "2")));
  pages[0].is_horizontal = false;
  // The box 10, 20, 110, 40 as four corners, clockwise from the top left.
  const std::string position = "[10.0,20.0,110.0,20.0,110.0,40.0,10.0,40.0]";
  // The text goes in as it must appear in the file, so callers pass it already escaped for JSON.
  auto item = [&](int id, const char* text, const char* type) {
    return "{\"id\":" + std::to_string(id) + ",\"position\":" + position +
           ",\"score\":0.0,\"text\":\"" + text + "\",\"type\":\"" + type + "\"}";
  };
  auto detail = [&](int id, const char* text, const char* type) {
    return "{\"position\":" + position + ",\"paragraph_id\":" + std::to_string(id) +
           ",\"page_id\":2,\"text\":\"" + text + "\",\"tags\":[],\"type\":\"" + type + "\"}";
  };
  // No page image is set, so metrics fall back to the page size, 595 x 842, written as integers
  // there and as decimals under pages.
  EXPECT_EQ(saved_json(std::move(pages)),
            "{\"success_count\":1,\"total_count\":1,\"version\":\"1.2.0\",\"pages\":[{\"angle\":90,"
            "\"page_id\":2,\"image_id\":\"page/page_2.png\",\"height\":842.0,\"width\":595.0,"
            "\"content\":[" +
                item(0, "H", "header") + "," + item(1, "T", "title") + "," +
                item(2, "a\\\"b", "paragraph") + "," + item(3, "2", "footer") +
                "]}],\"catalog\":{\"toc\":[{\"pos\":" + position +
                ",\"paragraph_id\":2,\"page_id\":2,\"content\":\"T\",\"type\":\"title\"}]},"
                "\"metrics\":[{\"angle\":90,\"page_id\":2,\"image_id\":\"page/page_2.png\","
                "\"page_image_width\":595,\"page_image_height\":842}],\"detail\":[" +
                detail(1, "H", "header") + "," + detail(2, "T", "title") + "," +
                detail(3, "a\\\"b", "paragraph") + "," + detail(4, "2", "footer") + "]}");
}

TEST(JsonDocumentTest, UnknownObjectTypeIsSkippedWithALogLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The body runs in a child process, whose standard error is matched against the expected log
  // line.
  EXPECT_EXIT(morvent::testing::run_then_exit([] {
                std::vector<PageObject> objects;
                objects.push_back(object_of(text_of(static_cast<ObjectType>(77), "x")));
                objects.push_back(object_of(text_of(ObjectType::kParagraph, "kept")));
                const std::string json = saved_json(one_page(1, std::move(objects)));
                // A failed expectation in the child would not reach the parent, so a wrong result
                // aborts and the exit code check fails. Id 0 on the kept paragraph shows that the
                // skipped object used up no number.
                if (json.find("\"id\":0,") == std::string::npos ||
                    json.find("kept") == std::string::npos || json.find("\"x\"") != std::string::npos) {
                  std::abort();
                }
              }),
              ::testing::ExitedWithCode(0), "JSON output skips an object of unknown type 77\n");
}

TEST(JsonDocumentTest, StructuredTableRecordEscapesItsHtml) {
  std::vector<PageObject> objects;
  objects.push_back(object_of(table_of(2, 2, {"a", "b", "c", "<d>"})));
  const std::string json = saved_json(one_page(1, std::move(objects)), true);
  rapidjson::Document parsed;
  ASSERT_FALSE(parsed.Parse(json.c_str()).HasParseError());
  // A structured table goes to the detail records and leaves the page content empty.
  EXPECT_EQ(parsed["pages"][0]["content"].Size(), 0u);
  const auto& record = parsed["detail"][0];
  EXPECT_STREQ(record["type"].GetString(), "table");
  // Parsing has undone the JSON escapes, so only the HTML ones are left here; the raw text is
  // searched below for the escaped quotes.
  EXPECT_STREQ(record["text"].GetString(),
               "<table border=\"1\"><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>&lt;d&gt;</td>"
               "</tr></table>");
  EXPECT_NE(json.find("\"text\":\"<table border=\\\"1\\\"><tr>"), std::string::npos);
  ASSERT_EQ(record["cells"].Size(), 4u);
  // Cell text is kept free of HTML escapes and ends in a newline; rows and columns count from 1.
  EXPECT_STREQ(record["cells"][3]["text"].GetString(), "<d>\n");
  EXPECT_EQ(record["cells"][3]["row"].GetInt(), 2);
  EXPECT_EQ(record["cells"][3]["col"].GetInt(), 2);
}

TEST(JsonDocumentTest, FiguresAreStoredAndRecordedUnderTheirPage) {
  const morvent::testing::ScratchFolder scratch;
  std::vector<PageObject> objects;
  objects.push_back(object_of(image_of(4, 4, {10, 10, 50, 50})));
  objects.push_back(object_of(image_of(4, 4, {60, 10, 100, 50})));
  // A table of page 3 holding a cell image, then page 4 without figures.
  nimbel::common::TableObject table = table_of(1, 1, {"x"});
  // The cell's box, 0 to 100, encloses the image's, 10 to 30, so the image falls in that cell.
  table.table_cells[0].second = {0, 0, 100, 100};
  table.images.push_back(image_of(2, 2, {10, 10, 30, 30}));
  objects.push_back(object_of(table));
  {
    VELJson result(options_with(true, true));
    // With extraction on, the path's extension gives way to .zip and the JSON becomes an entry
    // under its own name.
    result.SetOutputPath(scratch.file("out.json"));
    nimbel::common::Page page = page_of(3, std::move(objects));
    page.page_image = image_of(6, 8, {0, 0, 6, 8});
    result.AppendPage(page);
    // This page has no page image, so no page/page_4.png is stored, and it adds no detail record.
    result.AppendPage(page_of(4, {}));
    EXPECT_EQ(result.Save(), morvent::base::kSuccess);
  }
  const std::map<std::string, std::string> entries = morvent::fixtures::zip_entries(scratch.file("out.zip"));
  // Figures are numbered from 0 within page 3, and the table's image goes on with the count. The
  // JSON comes last.
  EXPECT_EQ(morvent::fixtures::zip_entry_names(scratch.file("out.zip")),
            (std::vector<std::string>{"page/page_3.png", "figures/image_3_0.png",
                                      "figures/image_3_1.png", "figures/image_3_2.png", "out.json"}));
  rapidjson::Document parsed;
  ASSERT_FALSE(parsed.Parse(entries.at("out.json").c_str()).HasParseError());
  const auto& detail = parsed["detail"];
  // Two figures, the table, and the cell image again as a record of its own, which shares its path
  // with the cell.
  ASSERT_EQ(detail.Size(), 4u);
  for (unsigned i = 0; i < 2; ++i) {
    EXPECT_STREQ(detail[i]["type"].GetString(), "image");
    EXPECT_EQ(detail[i]["image_url"].GetString(), "figures/image_3_" + std::to_string(i) + ".png");
  }
  EXPECT_STREQ(detail[2]["type"].GetString(), "table");
  EXPECT_STREQ(detail[2]["cells"][0]["images"][0]["path"].GetString(), "figures/image_3_2.png");
  EXPECT_STREQ(detail[3]["image_url"].GetString(), "figures/image_3_2.png");
  EXPECT_EQ(parsed["metrics"][0]["page_image_width"].GetInt(), 6);
  EXPECT_EQ(parsed["metrics"][0]["page_image_height"].GetInt(), 8);
}

TEST(JsonDocumentTest, FiguresWithoutAnArchiveEntryAreNotNamed) {
  // Without image extraction a cell image gets no entry, so neither "path" nor a record.
  nimbel::common::TableObject table = table_of(1, 1, {"x"});
  table.table_cells[0].second = {0, 0, 100, 100};
  table.images.push_back(image_of(2, 2, {10, 10, 30, 30}));
  std::vector<PageObject> objects;
  objects.push_back(object_of(table));
  const std::string json = saved_json(one_page(1, std::move(objects)), true);
  // The brace right after rect shows that no path was written.
  EXPECT_NE(json.find("\"images\":[{\"height\":2,\"width\":2,\"rect\":[10.0,10.0,30.0,30.0]}]"),
            std::string::npos);
  EXPECT_EQ(json.find("image_url"), std::string::npos);
}

TEST(JsonDocumentTest, FailedSavesAreReported) {
  const morvent::testing::ScratchFolder scratch;
  for (bool extract : {false, true}) {
    VELJson result(options_with(extract, false));
    // The folder named missing does not exist and the save does not create it, so the output
    // cannot be opened, neither as a plain file nor as an archive.
    result.SetOutputPath(scratch.file("missing/out.json"));
    result.AppendPage(page_of(1, {}));
    EXPECT_EQ(result.Save(), morvent::base::kOutputCreateFailed) << extract;
  }
  EXPECT_TRUE(scratch.empty());
}

}  // namespace
}  // namespace veljson
