#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "model/object.h"
#include "model/path_records.h"
#include "model/table_object.h"
#include "model/text_model.h"

// Declared only: callers of table_predict include OpenCV themselves.
namespace cv {
class Mat;
}  // namespace cv

namespace morvent::utils {

// Host table service: run on an image path, then fetch the JSON answer. Either may be null.
using TableRunFunction = bool (*)(const char*);
using TableResultFunction = const char* (*)();

// Recognition result codes of table_predict.
enum TableRouteCode : int {
  kTableComplete = 0,
  kTableEmpty = 1,
  kTableNotRecognised = 2,
  kTablePartial = 3,
};

// Where a table's grid comes from: the host's table service, the AI table model, or the rules
// recognizers; and the checks and conversions of recognised grids.
class TableRoute {
 public:
  // Recognises the grid of the layout object's region. `raster` is the page raster at `scale`
  // pixels per point (a non-positive or non-finite scale counts as 1); `paths` the page's line
  // segments, or null. A confidence below 1.0 takes the AI route (host pair when both are set,
  // the model when neither), else the rules route.
  static std::pair<int, nimbel::common::TableObject> table_predict(
      const nimbel::common::Object& object, const cv::Mat& raster, const std::vector<nimbel::common::TextSpan>& spans,
      TableRunFunction run, TableResultFunction result, const std::string& work_directory,
      const std::vector<nimbel::common::PathObject>* paths, float scale);

  // 0 complete, 1 empty, 3 some structure but incomplete.
  static int classify_table_recognition_output(const nimbel::common::TableObject& table);
  // Recognizer pixels to page points (`factor` points per pixel) from the corner of `rect`.
  // Host results are relative to the table image; model results already carry the origin.
  static void normalize_ai_table_geometry(nimbel::common::TableObject& table, const nimbel::common::Rect& rect,
                                          float factor, bool from_host);
  // Drops cells outside the grid or with invalid boxes (and the entries of parallel lists of the
  // same length); returns how many went.
  static std::size_t remove_invalid_table_cells(nimbel::common::TableObject& table);
  // One single 0.5 pt black border record per cell; the grid's border records are emptied.
  static void restore_recognized_table_borders(nimbel::common::TableObject& table);

  // A fresh result: type 2, the object's rect, no grid.
  static nimbel::common::TableObject fresh_table(const nimbel::common::Rect& rect);
};

}  // namespace morvent::utils
