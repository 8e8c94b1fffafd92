#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "ai/ordaxis_results.h"
#include "ai/ordaxis_table.h"

namespace morvent::model {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Rect;

ox_detection detection(const char* label, float score, int left, int top, int right, int bottom) {
  ox_detection result{};
  std::strncpy(result.label, label, sizeof result.label - 1);
  result.rect[0] = left;
  result.rect[1] = top;
  result.rect[2] = right;
  result.rect[3] = bottom;
  result.score = score;
  return result;
}

TEST(OrdaxisResultsTest, DetectionsBecomeObjectsAboveTheScoreThreshold) {
  const std::vector<ox_detection> results = {
      detection("title", 0.44f, 0, 0, 10, 10),            // below the threshold: dropped
      detection("title", 0.45f, 1, 2, 30, 40),            // kept, number 1
      detection("no_such_kind", 0.9f, 5, 6, 7, 8),        // unknown label: a paragraph
      detection("standard_table", 0.8f, 10, 20, 110, 60)};
  std::vector<nimbel::common::Object> objects(1);  // objects already there stay
  OXDetResultAppendToObjects(results.data(), int(results.size()), objects);
  ASSERT_EQ(objects.size(), 4u);
  struct Expected {
    ObjectType type;
    int num;
    float confidence;
    Rect rect;
  };
  const Expected expected[] = {{ObjectType::kTitle, 1, 0.45f, {1, 2, 30, 40}},
                               {ObjectType::kParagraph, 2, 0.9f, {5, 6, 7, 8}},
                               {ObjectType::kStandardTable, 3, 0.8f, {10, 20, 110, 60}}};
  for (std::size_t i = 0; i < 3; ++i) {
    const nimbel::common::Object& object = objects[i + 1];
    EXPECT_EQ(object.type, expected[i].type) << i;
    EXPECT_EQ(object.num, expected[i].num) << i;
    EXPECT_FLOAT_EQ(object.confidence, expected[i].confidence) << i;
    EXPECT_EQ(object.rect.left, expected[i].rect.left) << i;
    EXPECT_EQ(object.rect.bottom, expected[i].rect.bottom) << i;
    EXPECT_EQ(object.horizontal_alignment, nimbel::common::AlignmentType::kUndetermined) << i;
  }
  OXDetResultAppendToObjects(results.data(), 0, objects);
  OXDetResultAppendToObjects(results.data(), -3, objects);
  OXDetResultAppendToObjects(nullptr, 4, objects);
  EXPECT_EQ(objects.size(), 4u);
}

// A record placed at (10, 20, 110, 60) with two rows, two columns, one line per list and two
// cells; its arrays outlive the record.
struct TableRecord {
  std::vector<int32_t> heights{30, 0, 40};
  std::vector<int32_t> widths{50, 10000};
  std::vector<ox_table_line> lines_a{{0, 5, 100, 5}};
  std::vector<ox_table_line> lines_b{{50, 0, 50, 40}};
  std::vector<ox_table_cell> cells{2};
  std::string text_a = "first", text_b = "second";
  ox_table record{};

  explicit TableRecord(const char* type) {
    std::strncpy(record.type, type, sizeof record.type - 1);
    record.rows = 3;
    record.cols = 2;
    record.angle = 1.5f;
    record.row_heights = heights.data();
    record.col_widths = widths.data();
    record.line_count_a = 1;
    record.lines_a = lines_a.data();
    record.line_count_b = 1;
    record.lines_b = lines_b.data();
    cells[0] = {0, 0, 0, 1, {}, {0, 0, 100, 10}};
    cells[1] = {1, 2, 1, 1, {}, {50, 10, 100, 40}};
    record.cell_count = 2;
    record.cells = cells.data();
    record.text_a = text_a.data();
    record.text_b = text_b.data();
    record.position[0] = 10;
    record.position[1] = 20;
    record.position[2] = 110;
    record.position[3] = 60;
  }
};

TEST(OrdaxisResultsTest, TableRecordBecomesTableShiftedByItsPosition) {
  TableRecord source("table_with_line");
  const nimbel::common::TableObject table = OXTableResultToTableObject(&source.record);
  EXPECT_EQ(table.num, -1);
  EXPECT_EQ(table.type, ObjectType::kStandardTable);
  EXPECT_EQ(table.rect.left, 10);
  EXPECT_EQ(table.rect.bottom, 60);
  EXPECT_EQ(table.rows, 3);
  EXPECT_EQ(table.cols, 2);
  EXPECT_FLOAT_EQ(table.angle, 1.5f);
  EXPECT_EQ(table.table_type, "table_with_line");
  EXPECT_EQ(table.table_note_a, "first");
  EXPECT_EQ(table.table_note_b, "second");
  EXPECT_EQ(table.height_of_rows, (std::vector<int32_t>{30}));  // ends at the 0
  EXPECT_EQ(table.width_of_cols, (std::vector<int32_t>{50}));   // ends at 10000
  ASSERT_EQ(table.row_lines.size(), 1u);
  EXPECT_EQ(table.row_lines[0][0].x, 10);
  EXPECT_EQ(table.row_lines[0][0].y, 25);
  EXPECT_EQ(table.row_lines[0][1].x, 110);
  ASSERT_EQ(table.col_lines.size(), 1u);
  EXPECT_EQ(table.col_lines[0][1].y, 60);
  ASSERT_EQ(table.table_cells.size(), 2u);
  ASSERT_EQ(table.cell_rects.size(), 2u);
  EXPECT_EQ(table.cell_rects[1].right, 0);
  const auto& [position, box] = table.table_cells[1];
  EXPECT_EQ(position.start_row, 1);
  EXPECT_EQ(position.end_row, 2);
  EXPECT_EQ(box.left, 60);
  EXPECT_EQ(box.top, 30);
  EXPECT_EQ(box.right, 110);
  EXPECT_EQ(box.bottom, 60);
}

TEST(OrdaxisResultsTest, TableTypeNamesAndUnreasonableCounts) {
  struct Case {
    const char* name;
    ObjectType type;
  };
  for (const Case& c : {Case{"TABLE_With_LINE", ObjectType::kStandardTable}, Case{"std", ObjectType::kStandardTable},
                        Case{"table", ObjectType::kUnstandardTable}, Case{"", ObjectType::kUnstandardTable}}) {
    TableRecord source(c.name);
    EXPECT_EQ(OXTableResultToTableObject(&source.record).type, c.type) << c.name;
  }
  // A record whose counts cannot be true gives an empty table, never a read past its arrays.
  for (const auto& corrupt : {+[](ox_table& r) { r.rows = -1; }, +[](ox_table& r) { r.cell_count = 1 << 30; },
                              +[](ox_table& r) { r.line_count_b = -7; }}) {
    TableRecord source("std");
    corrupt(source.record);
    const nimbel::common::TableObject table = OXTableResultToTableObject(&source.record);
    EXPECT_EQ(table.rows, 0);
    EXPECT_TRUE(table.table_cells.empty());
    EXPECT_TRUE(table.row_lines.empty());
  }
}

TEST(OrdaxisResultsTest, RecognisedTableIsPlacedAtItsRectTruncatedTowardZero) {
  struct Case {
    Rect rect;
    Rect placed;
  };
  for (const Case& c : {Case{{10.7f, 20.2f, 110.9f, 60.5f}, {10, 20, 110, 60}},
                        Case{{-3.7f, -0.2f, 5.9f, 8.99f}, {-3, 0, 5, 8}}}) {
    TableRecord source("std");
    std::fill(std::begin(source.record.position), std::end(source.record.position), 999);
    nimbel::common::TableObject table;
    table.rect = c.rect;
    table.confidence = 0.8f;
    EXPECT_EQ(take_table_result(0, &source.record, 1, table), 0);
    EXPECT_EQ(source.record.position[0], int(c.placed.left));
    EXPECT_EQ(source.record.position[3], int(c.placed.bottom));
    EXPECT_EQ(table.rect.left, c.placed.left);
    EXPECT_EQ(table.rect.top, c.placed.top);
    EXPECT_EQ(table.rect.right, c.placed.right);
    EXPECT_EQ(table.rect.bottom, c.placed.bottom);
    EXPECT_EQ(table.confidence, 0.0f);  // the recognised table replaces the old one whole
    EXPECT_EQ(table.rows, 3);
    ASSERT_EQ(table.table_cells.size(), 2u);
    EXPECT_EQ(table.table_cells[1].second.left, c.placed.left + 50);
    EXPECT_EQ(table.table_cells[1].second.top, c.placed.top + 10);
    ASSERT_EQ(table.row_lines.size(), 1u);
    EXPECT_EQ(table.row_lines[0][0].y, c.placed.top + 5);
  }
}

// A rect no integer holds still gives a defined record: a non-finite side is 0, a huge one saturates.
TEST(OrdaxisResultsTest, TableRectBeyondIntegersIsRecordedSaturated) {
  TableRecord source("std");
  nimbel::common::TableObject table;
  table.rect = {std::numeric_limits<float>::quiet_NaN(), 1e12f, -1e12f, 5.5f};
  EXPECT_EQ(take_table_result(0, &source.record, 1, table), 0);
  EXPECT_EQ(source.record.position[0], 0);
  EXPECT_EQ(source.record.position[1], std::numeric_limits<int32_t>::max());
  EXPECT_EQ(source.record.position[2], std::numeric_limits<int32_t>::min());
  EXPECT_EQ(source.record.position[3], 5);
}

TEST(OrdaxisResultsTest, FailedTableRecognitionLeavesTheTableAndMarksAPartialOne) {
  struct Case {
    int status;
    float confidence;
  };
  for (const Case& c : {Case{-200, -1.0f}, Case{-40, 0.8f}, Case{-1, 0.8f}, Case{7, 0.8f}}) {
    TableRecord source("std");  // a result the failed call left behind is never read
    nimbel::common::TableObject table;
    table.rect = {10.5f, 20.5f, 110.5f, 60.5f};
    table.confidence = 0.8f;
    table.rows = 5;
    EXPECT_EQ(take_table_result(c.status, &source.record, 1, table), c.status);
    EXPECT_EQ(table.confidence, c.confidence) << c.status;
    EXPECT_EQ(table.rows, 5) << c.status;
    EXPECT_EQ(table.rect.left, 10.5f) << c.status;
    EXPECT_TRUE(table.table_cells.empty()) << c.status;
    EXPECT_EQ(source.record.position[0], 10) << c.status;
  }
  // Success without a result leaves the table as well.
  nimbel::common::TableObject table;
  table.rect = {10.5f, 20.5f, 110.5f, 60.5f};
  table.rows = 5;
  EXPECT_EQ(take_table_result(0, nullptr, 0, table), 0);
  EXPECT_EQ(table.rows, 5);
  EXPECT_EQ(table.rect.left, 10.5f);
}

TEST(OrdaxisResultsTest, MatricesBecomeOwnedPackedImages) {
  cv::Mat bgr(4, 6, CV_8UC3);
  for (int i = 0; i < int(bgr.total() * 3); ++i) bgr.data[i] = static_cast<unsigned char>(i);
  const cv::Mat window = bgr(cv::Rect(1, 1, 3, 2));  // rows not contiguous
  ox_image image{};
  mat_to_ox_image(window, &image);
  ASSERT_NE(image.data, nullptr);
  EXPECT_EQ(image.channels, 3);
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  // The second row of the window starts at pixel (2, 1) of the source.
  EXPECT_EQ(image.data[9], bgr.at<cv::Vec3b>(2, 1)[0]);
  EXPECT_NE(image.data, window.data);
  std::free(image.data);

  ox_image deep{};
  mat_to_ox_image(cv::Mat(3, 3, CV_16UC1, cv::Scalar(9)), &deep);
  EXPECT_EQ(deep.channels, 0);
  EXPECT_EQ(deep.data, nullptr);

  ox_image untouched{};
  mat_to_ox_image(cv::Mat(), &untouched);
  EXPECT_EQ(untouched.width, 0);
  EXPECT_EQ(untouched.data, nullptr);
}

TEST(OrdaxisResultsTest, OnlyPackedMatricesOfOneThreeOrFourChannelsAreLent) {
  cv::Mat bgra(4, 6, CV_8UC4, cv::Scalar(1, 2, 3, 4));
  const ox_image view = ox_image_view(bgra);
  EXPECT_EQ(view.data, bgra.data);
  EXPECT_EQ(view.channels, 4);
  EXPECT_EQ(view.width, 6);
  EXPECT_EQ(view.height, 4);
  const cv::Mat refused[] = {bgra(cv::Rect(1, 1, 3, 2)), cv::Mat(3, 3, CV_16UC1, cv::Scalar(9)),
                             cv::Mat(3, 3, CV_8UC2, cv::Scalar(9)), cv::Mat()};
  for (const cv::Mat& matrix : refused) EXPECT_EQ(ox_image_view(matrix).data, nullptr);
}

}  // namespace
}  // namespace morvent::model
