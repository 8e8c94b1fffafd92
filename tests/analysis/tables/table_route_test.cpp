/*
 * Drives TableRoute with a scripted host service, then checks the helpers that clean up a
 * recognized table. The route receives two plain functions: fake_run records the path of the image
 * it is given, and fake_result hands out a prepared JSON text. Both work on the global g_host,
 * which must be reset before each scenario so that counts and paths do not carry over. The output
 * tests need no host and call the helpers on tables built by hand.
 */
#include "analysis/tables/table_route.h"

#include <filesystem>
#include <limits>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "analysis/tables/table_builders.h"
#include "api/scratch_folder.h"
#include "model/table_type_names.h"
#include "utils/image_codecs.h"

namespace table_route_cases {
namespace {

using morvent::testing::grid_table;
using morvent::testing::layout_object;
using morvent::utils::recognized_table_type_from_name;
using morvent::utils::TableRoute;
using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// A scripted host table service: what run answers, the JSON result hands out, and the calls.
struct FakeHost {
  bool run_answer = true;
  const char* json = nullptr;
  int run_calls = 0;
  int result_calls = 0;
  std::string path;
};
// Global because the two host functions are plain function pointers without a context argument, so
// the fakes have no other way to reach the test's script.
FakeHost g_host;

bool fake_run(const char* path) {
  ++g_host.run_calls;
  // Copies the path into a string, so the test can inspect the file after the route has returned.
  g_host.path = path;
  return g_host.run_answer;
}

const char* fake_result() {
  // Counting before the answer lets a test show that the route did not ask for a result at all.
  ++g_host.result_calls;
  return g_host.json;
}

class TableRouteHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_host = FakeHost{};
  }

  // Runs the route on a white raster 300 wide and 200 high (cv::Mat takes rows first), which
  // contains the whole object box at scale 1. Either function may be null.
  std::pair<int, TableObject> predict(morvent::utils::TableRunFunction run,
                                      morvent::utils::TableResultFunction result, float scale = 1.0f) const {
    const cv::Mat raster(200, 300, CV_8UC3, cv::Scalar(255, 255, 255));
    return TableRoute::table_predict(object_, raster, {}, run, result, directory_.string(), nullptr, scale);
  }
  // Counts the direct entries of the folder; a default-built directory_iterator is the end.
  std::size_t files() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(directory_), {}));
  }

  nimbel::common::Object object_ = layout_object(ObjectType::kStandardTable, {10, 10, 110, 60}, 0.9f);
  // A private folder of this run, so that test runs side by side never share it.
  morvent::testing::ScratchFolder scratch_;
  // Must stay declared after scratch_: members are initialised in order of declaration, and this
  // one reads the folder's path.
  std::filesystem::path directory_ = scratch_.path();
};

TEST_F(TableRouteHostTest, WritesTheCropAsTickNamedPngAndReadsTheAnswer) {
  // A 1 x 2 grid in pixels of the crop: at scale 1 it lands 10 points right and down.
  g_host.json = R"({"type":"table_std","position":[0,0,100,0,100,50,0,50],"rows":1,"cols":2,"angle":0,
    "height_of_rows":[50],"width_of_cols":[50,50],"table_cells":[
    {"start_row":1,"end_row":1,"start_col":1,"end_col":1,"position":[0,0,50,0,50,50,0,50]},
    {"start_row":1,"end_row":1,"start_col":2,"end_col":2,"position":[50,0,100,0,100,50,50,50]}]})";
  const auto [code, table] = predict(fake_run, fake_result);
  EXPECT_EQ(code, 0);
  // regex_match has to match the whole file name; the digits differ from run to run, so the test
  // fixes only their place.
  EXPECT_TRUE(std::regex_match(std::filesystem::path(g_host.path).filename().string(), std::regex(R"(table_\d+\.png)")));
  EXPECT_EQ(std::filesystem::path(g_host.path).parent_path(), directory_);
  EXPECT_TRUE(std::filesystem::exists(g_host.path));
  EXPECT_EQ(table.rect, (Rect{10, 10, 110, 60}));
  ASSERT_EQ(table.table_cells.size(), 2u);
  // The second cell is 50,0 to 100,50 in the crop; adding the object's corner (10, 10) gives 60,10
  // to 110,60.
  EXPECT_EQ(table.table_cells[1].second, (Rect{60, 10, 110, 60}));
  EXPECT_EQ(table.type, ObjectType::kStandardTable);
}

// Code 2 stands for a run that answers false, 1 for a null result and 3 for JSON that does not
// parse. In each case the table still carries the object's box and has no cells.
TEST_F(TableRouteHostTest, FailuresGiveTheirCodesWithAFreshTable) {
  struct Case {
    const char* name;
    bool run_answer;
    const char* json;
    int code;
  };
  const Case cases[] = {
      {"run false", false, "{}", 2},
      {"null result", true, nullptr, 1},
      {"bad json", true, "{\"rows\": [", 3},
  };
  for (const Case& c : cases) {
    // Without this reset the run count would add up over the cases and the check for 1 would fail
    // from the second case on.
    g_host = FakeHost{};
    g_host.run_answer = c.run_answer;
    g_host.json = c.json;
    const auto [code, table] = predict(fake_run, fake_result);
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(g_host.run_calls, 1) << c.name;
    EXPECT_EQ(table.rect, object_.rect) << c.name;
    EXPECT_TRUE(table.table_cells.empty()) << c.name;
  }
}

TEST_F(TableRouteHostTest, UnusableScaleCropsAtOnePixelPerPoint) {
  // NaN needs its own case because it compares false with everything, so a test such as scale <= 0
  // lets it through.
  for (const float scale : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
    g_host = FakeHost{};
    // The refused run ends the route early, yet the crop has been written by then and can be read
    // back.
    g_host.run_answer = false;
    predict(fake_run, fake_result, scale);
    const cv::Mat written = morvent::utils::ImageCodecs::read(g_host.path, cv::IMREAD_UNCHANGED);
    // The box 10..110 by 10..60 gives 100 x 50 pixels at one pixel per point.
    EXPECT_EQ(written.cols, 100) << scale;
    EXPECT_EQ(written.rows, 50) << scale;
  }
}

TEST_F(TableRouteHostTest, OneFunctionOfThePairCallsNothing) {
  for (const bool run_only : {true, false}) {
    g_host = FakeHost{};
    // Half a pair gives the same code as a refused run, but here no image is written either.
    const auto [code, table] = run_only ? predict(fake_run, nullptr) : predict(nullptr, fake_result);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(g_host.run_calls + g_host.result_calls, 0);
    EXPECT_EQ(files(), 0u);
  }
}

// 0 means complete and 1 means nothing was recognized. 3 means partial, in either direction: row
// and column data without cells, or cells without that data.
TEST(TableRouteOutputTest, ClassifiesCompleteEmptyAndPartialResults) {
  TableObject complete = grid_table({0, 0, 60, 30}, 3, 2);
  TableObject no_cells = complete;
  no_cells.table_cells.clear();
  TableObject cells_only;
  cells_only.table_cells.push_back({{1, 1, 1, 1}, {0, 0, 10, 10}});
  EXPECT_EQ(TableRoute::classify_table_recognition_output(complete), 0);
  EXPECT_EQ(TableRoute::classify_table_recognition_output(no_cells), 3);
  EXPECT_EQ(TableRoute::classify_table_recognition_output(TableObject{}), 1);
  EXPECT_EQ(TableRoute::classify_table_recognition_output(cells_only), 3);
}

TEST(TableRouteOutputTest, RescalesExtentsToTheTableBox) {
  struct Case {
    const char* name;
    std::vector<int32_t> heights;
    float table_height;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      // factor 0.5: target 150; a box of 152 is within 3 of it, so the rows add up to 152.
      {"box close to target", {100, 100, 100}, 152.0f, {51, 50, 51}},
      {"box far from target", {100, 100, 100}, 160.0f, {50, 50, 50}},
      {"zero entry kept", {0, 10}, 5.0f, {0, 5}},
  };
  for (const Case& c : cases) {
    TableObject table;
    table.rect = {0, 0, 100, c.table_height};
    table.height_of_rows = c.heights;
    // At 160 the box is 10 away from the target of 150, so each row is simply halved from 100 to
    // 50. An entry of 0 stays 0 and is not raised to a minimum height.
    TableRoute::normalize_ai_table_geometry(table, {0, 0, 100, c.table_height}, 0.5f, false);
    EXPECT_EQ(table.height_of_rows, c.expected) << c.name;
  }
}

TEST(TableRouteOutputTest, HostCoordinatesStartAtTheObjectCorner) {
  TableObject table;
  table.rect = {0, 0, 100, 40};
  table.table_cells.push_back({{1, 1, 1, 1}, {0, 0, 50, 40}});
  // Coordinates are scaled first and then moved to the object's corner: a cell 50 x 40 becomes 25
  // x 20 at (100, 200), so it ends at (125, 220).
  TableRoute::normalize_ai_table_geometry(table, {100, 200, 150, 220}, 0.5f, true);
  EXPECT_EQ(table.rect, (Rect{100, 200, 150, 220}));
  EXPECT_EQ(table.table_cells[0].second, (Rect{100, 200, 125, 220}));
  const Rect before = table.rect;
  // A factor of 0 would collapse the table to a point; the box has to stay as it was.
  TableRoute::normalize_ai_table_geometry(table, {0, 0, 1, 1}, 0.0f, true);
  EXPECT_EQ(table.rect, before);
}

TEST(TableRouteOutputTest, RemovesCellsOutsideTheGridWithTheirParallelEntries) {
  TableObject table = grid_table({0, 0, 40, 40}, 2, 2);
  // Row 0 lies outside the grid because positions start at 1.
  table.table_cells[0].first.start_row = 0;
  table.cell_texts.resize(4);
  // Marks entry 1. After the first cell is removed the mark must sit at index 0, which shows that
  // the matching entry was dropped and not just the last one.
  table.cell_texts[1].emplace_back();
  table.cell_colors.resize(3);  // out of step: left alone
  EXPECT_EQ(TableRoute::remove_invalid_table_cells(table), 1u);
  EXPECT_EQ(table.table_cells.size(), 3u);
  ASSERT_EQ(table.cell_texts.size(), 3u);
  EXPECT_EQ(table.cell_texts[0].size(), 1u);
  EXPECT_EQ(table.cell_colors.size(), 3u);
  TableObject no_rows = grid_table({0, 0, 40, 40}, 2, 2);
  // Without rows there is no grid to judge the cells against, so all four stay and the count is 0.
  no_rows.rows = 0;
  EXPECT_EQ(TableRoute::remove_invalid_table_cells(no_rows), 0u);
  EXPECT_EQ(no_rows.table_cells.size(), 4u);
}

TEST(TableRouteOutputTest, TypeNamesAndRestoredBorders) {
  // Names match without regard to case, and the short form without the prefix works too. 2 is the
  // ruled type, 3 the type without lines.
  EXPECT_EQ(recognized_table_type_from_name("TABLE_STD"), 2);
  EXPECT_EQ(recognized_table_type_from_name("sTd"), 2);
  EXPECT_EQ(recognized_table_type_from_name("table_with_line"), 2);
  EXPECT_EQ(recognized_table_type_from_name("table_without_line"), 3);
  EXPECT_EQ(recognized_table_type_from_name(""), 3);

  TableObject table = grid_table({0, 0, 40, 20}, 1, 2);
  // Filled beforehand so that the last check proves the call empties it.
  table.col_borders.resize(2);
  TableRoute::restore_recognized_table_borders(table);
  ASSERT_EQ(table.row_borders.size(), 2u);
  EXPECT_EQ(table.row_borders[0].top.width, 0.5f);
  EXPECT_EQ(table.row_borders[0].top.style, nimbel::common::CellBorderStyle::kSingle);
  EXPECT_EQ(table.row_borders[0].side_5.style, nimbel::common::CellBorderStyle::kNone);
  EXPECT_TRUE(table.col_borders.empty());
}

}  // namespace
}  // namespace table_route_cases
