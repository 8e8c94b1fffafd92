/*
 * Converts between the AI library's plain records and the program's own types, in both directions.
 * Detections and table records become objects that hold their own copies, so the library's arrays
 * are no longer needed once a conversion returns. A table record first passes a check of its five
 * counts, because the loops that follow trust them. Matrices go the other way, either as a
 * malloc'd copy or as a view that shares the matrix's pixels.
 */
#include "ai/ordaxis_results.h"

#include <cstdlib>
#include <string>

#include "model/name_tables.h"
#include "model/table_type_names.h"
#include "model/vel_logger.h"

namespace morvent::model {
namespace {

using nimbel::common::CellPosition;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// Detections the model is less sure of than this are dropped.
constexpr float kMinDetectionScore = 0.45f;
// Row heights and column widths outside this pixel range end their lists.
constexpr int kMinTrackSize = 1;
constexpr int kMaxTrackSize = 9999;
// Largest row, column, cell or line count read from a table record.
constexpr int kMaxTableItems = 1 << 16;

ObjectType label_type(const char* label, std::size_t capacity) {
  // strnlen stops at the array's capacity, so a label that fills its array without a terminator is
  // still read within bounds.
  const std::string name(label, strnlen(label, capacity));
  for (const auto& [type, type_name] : nimbel::common::object_map) {
    if (type_name == name) return type;
  }
  return ObjectType::kParagraph;
}

bool counts_in_bounds(const ox_table& record) {
  for (const int count : {record.rows, record.cols, record.cell_count, record.line_count_a,
                          record.line_count_b}) {
    if (count < 0 || count > kMaxTableItems) return false;
  }
  return true;
}

std::vector<int32_t> track_sizes(const int32_t* sizes, int count) {
  std::vector<int32_t> kept;
  for (int i = 0; sizes != nullptr && i < count; ++i) {
    // The first size outside the range ends the list instead of being skipped, so {20, 0, 30}
    // gives {20}. The result can therefore be shorter than the record's row or column count.
    if (sizes[i] < kMinTrackSize || sizes[i] > kMaxTrackSize) break;
    kept.push_back(sizes[i]);
  }
  return kept;
}

void append_lines(const ox_table_line* lines, int count, Point offset,
                  std::vector<nimbel::common::Segment>& out) {
  for (int i = 0; lines != nullptr && i < count; ++i) {
    const ox_table_line& line = lines[i];
    out.push_back({Point{float(line.x1) + offset.x, float(line.y1) + offset.y},
                   Point{float(line.x2) + offset.x, float(line.y2) + offset.y}});
  }
}

void append_cells(const ox_table& record, Point offset, TableObject& table) {
  for (int i = 0; record.cells != nullptr && i < record.cell_count; ++i) {
    const ox_table_cell& cell = record.cells[i];
    // One default entry is added for each cell, alongside its entry in table_cells.
    table.cell_rects.emplace_back();
    const Rect box{float(cell.box[0]) + offset.x, float(cell.box[1]) + offset.y,
                   float(cell.box[2]) + offset.x, float(cell.box[3]) + offset.y};
    table.table_cells.emplace_back(
        CellPosition{cell.start_row, cell.end_row, cell.start_col, cell.end_col}, box);
  }
}

std::string record_text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

}  // namespace

void OXDetResultAppendToObjects(const ox_detection* results, int count, std::vector<Object>& out) {
  for (int i = 0; results != nullptr && i < count; ++i) {
    const ox_detection& result = results[i];
    // Written as a negated comparison so that a NaN score, for which every comparison is false, is
    // dropped too.
    if (!(result.score >= kMinDetectionScore)) continue;
    const Rect rect{float(result.rect[0]), float(result.rect[1]), float(result.rect[2]),
                    float(result.rect[3])};
    // The number is the index in the input, so dropped detections leave gaps: scores 0.9, 0.2 and
    // 0.5 give objects 0 and 2.
    out.emplace_back(label_type(result.label, sizeof result.label), rect, result.score, i);
  }
}

TableObject OXTableResultToTableObject(const ox_table* record) {
  TableObject table(ObjectType::kStandardTable, Rect{}, 0.0f, -1);
  if (record == nullptr) return table;
  // This must come before any count is used. A rejected record gives the default table, without
  // even its type or position.
  if (!counts_in_bounds(*record)) {
    log_format(kLogWarning, "AI table record skipped: a count is out of bounds. rows={}, cols={}, cells={}",
               record->rows, record->cols, record->cell_count);
    return table;
  }
  table.table_type.assign(record->type, strnlen(record->type, sizeof record->type));
  table.type = static_cast<ObjectType>(utils::recognized_table_type_from_name(table.table_type));
  table.rect = {float(record->position[0]), float(record->position[1]), float(record->position[2]),
                float(record->position[3])};
  table.rows = record->rows;
  table.cols = record->cols;
  table.angle = record->angle;
  table.table_note_a = record_text(record->text_a);
  table.table_note_b = record_text(record->text_b);
  table.height_of_rows = track_sizes(record->row_heights, record->rows);
  table.width_of_cols = track_sizes(record->col_widths, record->cols);
  // Boxes and lines in the record are relative to the table's corner. With a position starting at
  // (100, 200), a cell box {5, 10, 50, 30} becomes {105, 210, 150, 230}.
  const Point offset{table.rect.left, table.rect.top};
  if (record->line_count_a > 0) append_lines(record->lines_a, record->line_count_a, offset, table.row_lines);
  if (record->line_count_b > 0) append_lines(record->lines_b, record->line_count_b, offset, table.col_lines);
  append_cells(*record, offset, table);
  return table;
}

void mat_to_ox_image(const cv::Mat& image, ox_image* out) {
  if (out == nullptr || image.empty()) return;
  const bool usable = image.dims == 2 && image.depth() == CV_8U && image.channels() <= 4;
  if (usable) {
    out->data = static_cast<unsigned char*>(std::malloc(image.total() * image.elemSize()));
    if (out->data == nullptr) return;
    cv::Mat packed(image.rows, image.cols, image.type(), out->data);  // rows without padding
    // The target already has the right size and type, so copyTo writes into the malloc'd block
    // instead of allocating another. A padded source thus ends up with its rows packed.
    image.copyTo(packed);
  }
  out->width = image.cols;
  out->height = image.rows;
  out->channels = usable ? image.channels() : 0;
}

ox_image ox_image_view(const cv::Mat& image) {
  const int channels = image.channels();
  // Padded rows are refused because the record is given a width, height and channel count but no
  // row step. mat_to_ox_image packs such a matrix instead.
  if (image.empty() || image.dims != 2 || image.depth() != CV_8U || !image.isContinuous() ||
      channels == 2 || channels > 4) {
    return {};
  }
  // The pixels are shared, not copied, so the matrix must outlive every use of the record.
  return ox_image{image.data, channels, image.cols, image.rows, 0};
}

}  // namespace morvent::model
