#include "analysis/tables/table_route.h"

#include <opencv2/core.hpp>

#include <chrono>
#include <cmath>
#include <string>

#include "ai/ordaxis_model.h"
#include "analysis/tables/table_rules_route.h"
#include "utils/ai_json_parser.h"
#include "utils/vel_cv_utils.h"

namespace morvent::utils {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::Object;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// AI model status of a table it saw but could not read whole.
constexpr int kTablePartialStatus = -200;

using RouteResult = std::pair<int, TableObject>;

float usable_scale(float scale) { return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f; }

Rect scaled(const Rect& rect, float scale) {
  return {rect.left * scale, rect.top * scale, rect.right * scale, rect.bottom * scale};
}

std::string host_image_path(const std::string& work_directory) {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return work_directory + "/table_" + std::to_string(ticks) + ".png";
}

// The host's service reads the crop from a file and answers with JSON in crop pixels.
RouteResult host_route(const cv::Mat& crop, const Rect& rect, TableRunFunction run, TableResultFunction result,
                       const std::string& work_directory, float scale) {
  const std::string path = host_image_path(work_directory);
  VelCVUtils::save_image_by_mat(crop, path);  // the host is asked even when the file could not be written
  if (!run(path.c_str())) return {kTableNotRecognised, TableRoute::fresh_table(rect)};
  const char* json = result();
  if (json == nullptr) return {kTableEmpty, TableRoute::fresh_table(rect)};
  TableObject table = TableRoute::fresh_table(Rect{});
  if (!AIJsonParser::parse_table_result(json, table)) return {kTablePartial, TableRoute::fresh_table(rect)};
  TableRoute::normalize_ai_table_geometry(table, rect, 1.0f / scale, true);
  const int code = TableRoute::classify_table_recognition_output(table);
  return {code, std::move(table)};
}

RouteResult model_route(const cv::Mat& crop, const Rect& rect, float scale) {
  TableObject table = TableRoute::fresh_table(rect);
  ImageObject image;
  VelCVUtils::mat_to_image_object(crop, image, rect);
  const int status = model::OrdaxisModel::get_instance().table_rec(image, table);
  if (status != 0) return {status == kTablePartialStatus ? kTablePartial : kTableNotRecognised, std::move(table)};
  TableRoute::normalize_ai_table_geometry(table, rect, 1.0f / scale, false);
  const int code = TableRoute::classify_table_recognition_output(table);
  return {code, std::move(table)};
}

}  // namespace

TableObject TableRoute::fresh_table(const Rect& rect) {
  TableObject table;
  table.rect = rect;
  return table;
}

std::pair<int, TableObject> TableRoute::table_predict(const Object& object, const cv::Mat& raster,
                                                      const std::vector<nimbel::common::TextSpan>& spans,
                                                      TableRunFunction run, TableResultFunction result,
                                                      const std::string& work_directory,
                                                      const std::vector<nimbel::common::PathObject>* paths,
                                                      float scale) {
  const float factor = usable_scale(scale);
  const cv::Mat crop = VelCVUtils::image_crop(raster, scaled(object.rect, factor));
  if (!(object.confidence < 1.0f)) return recognize_by_rules(crop, object, spans, paths);
  if (run != nullptr && result != nullptr) return host_route(crop, object.rect, run, result, work_directory, factor);
  if (run != nullptr || result != nullptr) return {kTableNotRecognised, fresh_table(object.rect)};
  return model_route(crop, object.rect, factor);
}

}  // namespace morvent::utils
