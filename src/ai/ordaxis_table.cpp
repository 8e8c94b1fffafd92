// Table recognition on the table pool: table images into table objects, and the exported calls.
#include "ai/ordaxis_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ai/model_inference.h"
#include "ai/ordaxis_model.h"
#include "ai/ordaxis_results.h"
#include "model/vel_logger.h"
#include "utils/vel_cv_utils.h"

namespace morvent::model {
namespace {

// Statuses of the AI library's table call.
constexpr int kNoPixelsStatus = -40;
// Also returned by table_rec itself when the library or a pool model cannot be had.
constexpr int kNoModelStatus = -1;
constexpr int kPartialTableStatus = -200;
// The last argument of the table inference: 1 on a conversion's page, 0 for the exported calls.
constexpr int kPageTable = 1;
constexpr int kExportedTable = 0;

void clear_tables(ox_table** tables, int* count) {
  *tables = nullptr;
  *count = 0;
}

// A coordinate truncated toward zero; a non-finite one is 0 and an out-of-range one saturates.
int32_t record_coordinate(double value) {
  // This test has to come first: clamp would let a NaN through, and converting that to an integer
  // is undefined. Infinities give 0 too and do not saturate.
  if (!std::isfinite(value)) return 0;
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  // Both limits are exact as doubles, so the clamped value always fits: -3.7 gives -3 and 1e12
  // gives 2147483647.
  return static_cast<int32_t>(std::trunc(std::clamp(value, kLowest, kHighest)));
}

void place_record(const nimbel::common::Rect& rect, ox_table& record) {
  record.position[0] = record_coordinate(rect.left);
  record.position[1] = record_coordinate(rect.top);
  record.position[2] = record_coordinate(rect.right);
  record.position[3] = record_coordinate(rect.bottom);
}

}  // namespace

int take_table_result(int status, ox_table* tables, int count, nimbel::common::TableObject& table) {
  if (status != 0) {
    log_format(kLogDebug, "Table recognition failed. error_code={}", status);
    if (status == kPartialTableStatus) table.confidence = -1.0f;
    return status;
  }
  if (count > 0 && tables != nullptr) {
    // The position must be set before the conversion, which shifts the cells and lines by it. A
    // table rect starting at 100.7 places them from 100.
    place_record(table.rect, tables[0]);
    // The whole object is replaced, so of its earlier contents only the truncated rect carries
    // over. With no tables, the object is left unchanged and the call still succeeds.
    table = OXTableResultToTableObject(&tables[0]);
  }
  return 0;
}

// Returns the library's raw status, not a mapped result code, so callers compare it with values
// such as -200.
int OrdaxisModel::table_rec(ox_image* image, nimbel::common::TableObject& table) {
  const OrdaxisApi* api = ordaxis_api();
  ox_table* tables = nullptr;
  int count = 0;
  int status = kNoModelStatus;
  {
    // The inner scope ends the claim right after the inference, so the pool model is free for
    // another caller while the result is converted.
    const ModelClaim claim(table_pool(), "table");
    if (api == nullptr || claim.get() == nullptr) return kNoModelStatus;
    status = api->table_infer(&claim.get()->handle, image, &tables, &count, 0, 0, kPageTable);
  }
  if (take_table_result(status, tables, count, table) != 0) return status;
  // The table object now holds its own copies of the texts, sizes, lines and cells, so the
  // library's arrays can go.
  api->table_release_result(&tables, count);
  return 0;
}

int OrdaxisModel::table_rec(const nimbel::common::ImageObject& image, nimbel::common::TableObject& table) {
  // Set before any early return, because the rect later becomes the position of the recognized
  // table; it is changed even when the call fails.
  table.rect = image.rect;
  if (!image.has_data()) return kNoPixelsStatus;
  const OrdaxisApi* api = ordaxis_api();
  if (api == nullptr) return kNoModelStatus;
  const cv::Mat view = utils::VelCVUtils::image_object_to_mat_view(image);
  if (view.empty()) return kNoPixelsStatus;  // nothing to infer on
  LibraryImage record(*api);
  mat_to_ox_image(view, record.get());
  return table_rec(record.get(), table);
}

// Clears the outputs first, so an early failure leaves no stale pointer. Tables obtained here
// belong to the caller, who gives them back with table_rec_result_release.
int OrdaxisModel::table_rec(const std::string& path, ox_table** tables, int* count) {
  if (tables == nullptr || count == nullptr) return base::kInvalidInput;
  clear_tables(tables, count);
  return pool_inference(
      table_pool(), "table",
      image_from_file(path),
      [&](const OrdaxisApi& api, void** handle, ox_image* image) {
        return api.table_infer(handle, image, tables, count, 0, 0, kExportedTable);
      });
}

// Same contract as the path form, with the image decoded from memory.
int OrdaxisModel::table_rec(const void* bytes, int length, ox_table** tables, int* count) {
  if (tables == nullptr || count == nullptr) return base::kInvalidInput;
  clear_tables(tables, count);
  return pool_inference(
      table_pool(), "table",
      image_from_bytes(bytes, length),
      [&](const OrdaxisApi& api, void** handle, ox_image* image) {
        return api.table_infer(handle, image, tables, count, 0, 0, kExportedTable);
      });
}

// The count must be the one that came with the tables, since the library is told the array's
// length only through it.
void OrdaxisModel::table_rec_result_release(ox_table** tables, int count) {
  const OrdaxisApi* api = ordaxis_api();
  if (api != nullptr && tables != nullptr) api->table_release_result(tables, count);
}

}  // namespace morvent::model
