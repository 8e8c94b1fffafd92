/*
 * Tests the table parser from the choice of route to the finished page. The route tests check
 * which raster, scale and callbacks a request carries; the fixture tests feed a JSON grid through
 * fake host callbacks and look at the resulting table and the text left over. Those callbacks
 * share one global record, which set-up resets, so a test has to set its answer before it parses.
 * One rule runs through the failure tests: text ends up in a table cell or back on the page.
 */
#include "analysis/tables/table_parser.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include "analysis/tables/table_builders.h"
#include "analysis/tables/table_route_request.h"
#include "api/scratch_folder.h"
#include "model/page_object.h"
#include "utils/vel_cv_utils.h"

namespace table_parser {
namespace {

using morvent::core::TableParser;
using morvent::core::TableRouteRequest;
using morvent::testing::layout_object;
using morvent::testing::text_span;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::TextSpan;

// The callbacks are plain function pointers and cannot carry state of their own, so the answer
// they give and the number of runs are kept here.
struct FakeHost {
  bool run_answer = true;
  std::string json;
  int run_calls = 0;
};
FakeHost g_host;

bool fake_run(const char*) {
  ++g_host.run_calls;
  return g_host.run_answer;
}
// The pointer is good only until json is next changed, so json is assigned before a parse and left
// alone during it.
const char* fake_result() { return g_host.json.c_str(); }

void set_raster(nimbel::common::ImageObject& image, int width, int height) {
  // cv::Mat takes the row count first, hence height before width. Swapped, a 300 x 400 raster
  // would lie on its side and the sizes expected below would no longer hold.
  morvent::utils::VelCVUtils::mat_to_image_object(cv::Mat(height, width, CV_8UC3, cv::Scalar(255, 255, 255)), image,
                                                  {});
}

Page page_of(float width, float height) {
  Page page;
  page.page_width = width;
  page.page_height = height;
  return page;
}

// The source's glyphs among the spans' chars: spaces the analysis put between words are left out.
std::size_t char_count(const std::vector<TextSpan>& spans) {
  std::size_t count = 0;
  for (const TextSpan& span : spans) {
    count += static_cast<std::size_t>(std::count_if(span.chars.begin(), span.chars.end(),
                                                    [](const nimbel::common::Char& c) { return !c.generated; }));
  }
  return count;
}

// Every object on the page must hold a table, because get_table() is used here without a null
// check.
std::size_t table_char_count(const Page& page) {
  std::size_t count = 0;
  for (const nimbel::common::PageObject& object : page.objects) {
    for (const auto& paragraphs : object.get_table()->cell_texts) {
      for (const auto& paragraph : paragraphs) {
        for (const auto& line : paragraph.lines) count += char_count(line.spans);
      }
    }
  }
  return count;
}

TEST(TableRouteRequestTest, RulesRouteReadsThePathRasterAtOnePixelPerPoint) {
  Page page = page_of(300, 200);
  set_raster(page.second_image, 300, 200);
  morvent::utils::AnalysisOptions options{};
  options.ai_table = false;
  const auto object = layout_object(ObjectType::kUnstandardTable, {10, 10, 100, 60}, 0.9f);
  const TableRouteRequest request = TableParser::route_request(object, options, page, fake_run, fake_result);
  EXPECT_FALSE(request.ai);
  // The confidence of 0.9 is raised to 1, the value that keeps an object off the AI route even
  // when the option is on, as the next test shows.
  EXPECT_EQ(request.object.confidence, 1.0f);
  EXPECT_EQ(request.object.type, ObjectType::kUnstandardTable);
  // The raster points at the page image's own pixels instead of a copy, so the page must outlive
  // the request and keep that buffer unchanged.
  EXPECT_EQ(request.raster.data, page.second_image.pixels.data());
  EXPECT_EQ(request.scale, 1.0f);
  // Both callbacks were passed in, but the rules route does not hand them on.
  EXPECT_EQ(request.run, nullptr);
  EXPECT_EQ(request.result, nullptr);
}

TEST(TableRouteRequestTest, AiRouteResizesThePageRasterTo1536OnTheLongerSide) {
  Page page = page_of(600, 800);
  // The raster has half a pixel per point here, so a scale taken from the raster instead of the
  // page size would show up as a wrong number.
  set_raster(page.page_image, 300, 400);
  morvent::utils::AnalysisOptions options{};
  options.ai_table = true;
  const auto object = layout_object(ObjectType::kStandardTable, {10, 10, 100, 60}, 0.99f);
  const TableRouteRequest request = TableParser::route_request(object, options, page, fake_run, fake_result);
  EXPECT_TRUE(request.ai);
  EXPECT_EQ(request.raster.cols, 1152);
  EXPECT_EQ(request.raster.rows, 1536);
  // Pixels of the resized raster per page point: 1536 / 800 = 1.92. The raster itself grew by 1536
  // / 400 = 3.84, which gives the width 300 x 3.84 = 1152.
  EXPECT_FLOAT_EQ(request.scale, 1.92f);
  EXPECT_EQ(request.run, &fake_run);
  EXPECT_EQ(request.object.confidence, 0.99f);

  const auto certain = layout_object(ObjectType::kStandardTable, {10, 10, 100, 60}, 1.0f);
  EXPECT_FALSE(TableParser::route_request(certain, options, page, fake_run, fake_result).ai);
  // Unlike the first rules request above, which kept its type, the retry turns an unstandard table
  // into a standard one.
  const TableRouteRequest retry = TableParser::rules_retry_request(
      layout_object(ObjectType::kUnstandardTable, {10, 10, 100, 60}, 0.5f), page);
  EXPECT_EQ(retry.object.confidence, 1.0f);
  EXPECT_EQ(retry.object.type, ObjectType::kStandardTable);
}

// Sets up a 300 x 200 point page with one table object at x 10..110, y 10..60. Tests add spans, a
// host answer or layout objects, call parse() and read the result from page_.
class TableParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record is global and outlives a test, so a failed run or a call count would otherwise
    // carry over into the next one.
    g_host = FakeHost{};
    // Only the raster for the AI route is set; second_image, which the rules route reads, stays
    // empty.
    set_raster(page_.page_image, 300, 200);
    options_.ai_table = true;
  }

  // The spans are taken over by the parser: text that finds no cell is added to page_.spans.
  void parse(std::vector<TextSpan>& spans) {
    TableParser::parse(object_, options_, page_, spans, fake_run, fake_result, directory_.string(), &layout_, {});
  }

  Page page_ = page_of(300, 200);
  morvent::utils::AnalysisOptions options_{};
  nimbel::common::Object object_ = layout_object(ObjectType::kStandardTable, {10, 10, 110, 60}, 0.9f);
  std::vector<nimbel::common::Object> layout_;
  // A private folder of this run, so that test runs side by side never share it.
  morvent::testing::ScratchFolder scratch_;
  // Must stay below scratch_, since members are initialised in the order of their declaration and
  // this one reads the folder's path.
  std::filesystem::path directory_ = scratch_.path();
};

// A 1 x 2 grid over the object in pixels of the AI raster (5.12 pixels per point).
constexpr const char* kTwoCellAnswer = R"({"type":"table_std","position":[0,0,512,0,512,256,0,256],
  "rows":1,"cols":2,"angle":0,"height_of_rows":[256],"width_of_cols":[256,256],"table_cells":[
  {"start_row":1,"end_row":1,"start_col":1,"end_col":1,"position":[0,0,256,0,256,256,0,256]},
  {"start_row":1,"end_row":1,"start_col":2,"end_col":2,"position":[256,0,512,0,512,256,256,256]}]})";

TEST_F(TableParserTest, HostGridBecomesATableWithItsCellText) {
  g_host.json = kTwoCellAnswer;
  // The object starts at x 10 and the cells meet at pixel 256, or 256 / 5.12 = 50 points further
  // on, at x 60. The two words lie on either side of it.
  std::vector<TextSpan> spans{text_span("Item", {15, 25, 35, 35}), text_span("Count", {65, 25, 90, 35})};
  parse(spans);
  ASSERT_EQ(page_.objects.size(), 1u);
  const nimbel::common::TableObject* table = page_.objects[0].get_table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(page_.objects[0].type, ObjectType::kStandardTable);
  EXPECT_EQ(table->rows, 1);
  // Widths come back in points, not in pixels of the raster.
  EXPECT_EQ(table->width_of_cols, (std::vector<int32_t>{50, 50}));
  ASSERT_EQ(table->cell_texts.size(), 2u);
  ASSERT_EQ(table->cell_texts[0].size(), 1u);
  EXPECT_EQ(table->cell_texts[0][0].get_text(false), "Item");
  ASSERT_EQ(table->cell_texts[1].size(), 1u);
  EXPECT_EQ(table->cell_texts[1][0].get_text(false), "Count");
  EXPECT_EQ(table->merged_rects.size(), 2u);
  EXPECT_TRUE(page_.spans.empty());
}

TEST_F(TableParserTest, SpanAcrossTwoCellsIsSplitBetweenItsWords) {
  g_host.json = kTwoCellAnswer;
  // Glyphs 8 pt wide: "ab" and the space lie left of the cell edge at x = 60, "cd" right of it.
  std::vector<TextSpan> spans{text_span("ab cd", {40, 25, 80, 35})};
  parse(spans);
  ASSERT_EQ(page_.objects.size(), 1u);
  const nimbel::common::TableObject* table = page_.objects[0].get_table();
  ASSERT_EQ(table->cell_texts.size(), 2u);
  ASSERT_EQ(table->cell_texts[0].size(), 1u);
  // The blank at the cut does not show up in the text of either cell.
  EXPECT_EQ(table->cell_texts[0][0].get_text(false), "ab");
  ASSERT_EQ(table->cell_texts[1].size(), 1u);
  EXPECT_EQ(table->cell_texts[1][0].get_text(false), "cd");
}

TEST_F(TableParserTest, FailedHostRunRetriesOnTheRulesRouteAndKeepsTheText) {
  g_host.run_answer = false;
  page_.spans.push_back(text_span("loose", {200, 100, 240, 110}));
  std::vector<TextSpan> spans{text_span("Item", {15, 25, 35, 35}), text_span("Count", {65, 25, 90, 35})};
  parse(spans);
  // The retry does not ask the host again, so one call is all that is counted.
  EXPECT_EQ(g_host.run_calls, 1);
  EXPECT_TRUE(page_.objects.empty());
  // Text already on the page keeps its place, and the returned spans follow in their own order.
  ASSERT_EQ(page_.spans.size(), 3u);
  EXPECT_EQ(page_.spans[0].text, "loose");
  EXPECT_EQ(page_.spans[1].text, "Item");
  EXPECT_EQ(page_.spans[2].text, "Count");
  // The caller's list is emptied, so the returned text does not exist twice.
  EXPECT_TRUE(spans.empty());
}

TEST_F(TableParserTest, CaptionWordsOfAStraddlingSpanStayOnThePage) {
  g_host.json = kTwoCellAnswer;
  // A caption object over the top 8 points of the table; the span's first word lies on it.
  layout_.push_back(layout_object(ObjectType::kTableCaption, {10, 2, 60, 18}, 0.9f));
  std::vector<TextSpan> spans{text_span("Capxyz", {15, 12, 45, 20}), text_span("Item", {15, 25, 35, 35})};
  for (std::size_t i = 3; i < 6; ++i) {  // glyphs after the caption word sit in the first row
    // The lefts become 40, 45 and 50, so "xyz" ends at 55, short of the cell edge at 60, and its
    // top at 26 is clear of the caption's bottom at 18.
    const float left = 40.0f + 5.0f * static_cast<float>(i - 3);
    spans[0].chars[i].box = {left, 26, left + 5, 34};
  }
  parse(spans);
  ASSERT_EQ(page_.objects.size(), 1u);
  ASSERT_EQ(page_.spans.size(), 1u);
  EXPECT_EQ(page_.spans[0].chars.size(), 3u);
  EXPECT_EQ(page_.spans[0].chars[0].code_point, static_cast<uint32_t>('C'));
  // Six glyphs of "Capxyz" and four of "Item": three stay on the page and seven reach the table.
  EXPECT_EQ(char_count(page_.spans) + table_char_count(page_), 10u);
}

// 50000 x 50000 slots, consistent in every list: rejected by its size before any per-slot list.
TEST_F(TableParserTest, OversizedGridIsDiscardedWithItsText) {
  // The product is 2,500,000,000, more than a signed 32-bit int can hold, so a size check has to
  // multiply in a wider type.
  const int side = 50000;
  std::string ones;
  for (int i = 0; i < side; ++i) ones += i ? ",1" : "1";
  g_host.json = "{\"rows\":" + std::to_string(side) + ",\"cols\":" + std::to_string(side) + ",\"angle\":0" +
                ",\"position\":[0,0,512,0,512,256,0,256],\"height_of_rows\":[" + ones + "],\"width_of_cols\":[" +
                ones + "],\"table_cells\":[{\"start_row\":1,\"end_row\":1,\"start_col\":1,\"end_col\":1," +
                "\"position\":[0,0,1,0,1,1,0,1]}]}";
  std::vector<TextSpan> spans{text_span("Item", {15, 25, 35, 35})};
  parse(spans);
  EXPECT_TRUE(page_.objects.empty());
  ASSERT_EQ(page_.spans.size(), 1u);
  EXPECT_EQ(page_.spans[0].text, "Item");
}

// Host grids of any size and shape, cells anywhere: either a table or all text back on the
// page, never a glyph lost.
TEST_F(TableParserTest, RandomHostGridsNeverLoseText) {
  // The fixed seed lets a failing round come up again when the same build is run again.
  std::mt19937 random(7);
  // Mixes negative, zero, plausible and huge counts. The last value is the largest 32-bit int,
  // where even adding 1 overflows, and 70000 x 70000 no longer fits either.
  const int sizes[] = {-3, 0, 1, 2, 3, 400, 70000, 1000000, 2147483647};
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 300; ++round) {
    const int rows = sizes[pick(9)];
    const int cols = sizes[pick(9)];
    std::string json = "{\"rows\":" + std::to_string(rows) + ",\"cols\":" + std::to_string(cols) + ",\"angle\":0" +
                       ",\"position\":[0,0,512,0,512,256,0,256],\"height_of_rows\":[";
    // The list has 0 to 4 entries whatever the row count says, and heights run from -20 to 279, so
    // lists that disagree with the counts are common. The length is drawn once, before the loop
    // starts.
    for (int i = 0, n = pick(5); i < n; ++i) json += (i ? "," : "") + std::to_string(pick(300) - 20);
    json += "],\"width_of_cols\":[";
    for (int i = 0, n = pick(5); i < n; ++i) json += (i ? "," : "") + std::to_string(pick(300) - 20);
    json += "],\"table_cells\":[";
    for (int i = 0, n = pick(6); i < n; ++i) {
      // Corners range over -50..549 and -50..249, so a 200-pixel square can hang over any side of
      // the 512 x 256 table or miss it altogether.
      const int x = pick(600) - 50;
      const int y = pick(300) - 50;
      // Start and end are drawn independently, so reversed ranges such as row 400 to row 2 occur
      // as well.
      json += std::string(i ? "," : "") + "{\"start_row\":" + std::to_string(sizes[pick(9)]) +
              ",\"end_row\":" + std::to_string(pick(4)) + ",\"start_col\":" + std::to_string(pick(4)) +
              ",\"end_col\":" + std::to_string(sizes[pick(9)]) + ",\"position\":[" + std::to_string(x) + "," +
              std::to_string(y) + "," + std::to_string(x + 200) + "," + std::to_string(y) + "," +
              std::to_string(x + 200) + "," + std::to_string(y + 200) + "," + std::to_string(x) + "," +
              std::to_string(y + 200) + "]}";
    }
    json += "]}";
    g_host.json = json;
    // A parse adds to the page, so results of the previous round would be counted again without
    // this.
    page_.objects.clear();
    page_.spans.clear();
    std::vector<TextSpan> spans{text_span("Item", {15, 25, 35, 35}), text_span("Count", {65, 25, 90, 35})};
    parse(spans);
    // "Item" and "Count" have 4 + 5 = 9 glyphs. The exact count also catches text that lands both
    // in a cell and on the page, and the JSON is printed so that the round can be replayed alone.
    EXPECT_EQ(char_count(page_.spans) + table_char_count(page_), 9u) << json;
  }
}

}  // namespace
}  // namespace table_parser
