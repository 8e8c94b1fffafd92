#include "ai/velsdk_analysis.h"

#include "ai/ordaxis_model.h"
#include "morvent/error_code.h"

namespace {

morvent::model::OrdaxisModel& holder() { return morvent::model::OrdaxisModel::get_instance(); }

// Outputs are cleared before the arguments are checked, so a refused call leaves nothing to free.
template <typename Record>
void clear_outputs(Record** records, int* count) {
  if (records != nullptr) *records = nullptr;
  if (count != nullptr) *count = 0;
}

template <typename Record>
void clear_output(Record* record) {
  if (record != nullptr) *record = {};
}

}  // namespace

int VELSDK_LayoutAnalysis(const char* path, ox_detection** detections, int* count) {
  clear_outputs(detections, count);
  if (path == nullptr) return morvent::base::kInvalidInput;
  return holder().layout_analysis(std::string(path), detections, count);
}

int VELSDK_LayoutAnalysis0(const void* bytes, int length, ox_detection** detections, int* count) {
  clear_outputs(detections, count);
  if (bytes == nullptr) return morvent::base::kInvalidInput;
  return holder().layout_analysis(bytes, length, detections, count);
}

int VELSDK_TableRec(const char* path, ox_table** tables, int* count) {
  clear_outputs(tables, count);
  if (path == nullptr) return morvent::base::kInvalidInput;
  return holder().table_rec(std::string(path), tables, count);
}

int VELSDK_TableRec0(const void* bytes, int length, ox_table** tables, int* count) {
  clear_outputs(tables, count);
  if (bytes == nullptr) return morvent::base::kInvalidInput;
  return holder().table_rec(bytes, length, tables, count);
}

int VELSDK_MagicColor(const char* path, ox_image* result) {
  clear_output(result);
  if (path == nullptr) return morvent::base::kInvalidInput;
  return holder().magic_color(std::string(path), result);
}

int VELSDK_MagicColor0(const void* bytes, int length, ox_image* result) {
  clear_output(result);
  if (bytes == nullptr) return morvent::base::kInvalidInput;
  return holder().magic_color(bytes, length, result);
}

int VELSDK_Dewarp(const char* path, ox_dewarp* result) {
  clear_output(result);
  if (path == nullptr) return morvent::base::kInvalidInput;
  return holder().dewarp(std::string(path), result, nullptr);
}

int VELSDK_Dewarp0(const void* bytes, int length, ox_dewarp* result) {
  clear_output(result);
  if (bytes == nullptr) return morvent::base::kInvalidInput;
  return holder().dewarp(bytes, length, result, nullptr);
}

int VELSDK_StampDetection(const char* path, ox_detection** detections, int* count) {
  clear_outputs(detections, count);
  if (path == nullptr) return morvent::base::kInvalidInput;
  return holder().stamp_detection(std::string(path), detections, count);
}

int VELSDK_StampDetection0(const void* bytes, int length, ox_detection** detections, int* count) {
  clear_outputs(detections, count);
  if (bytes == nullptr) return morvent::base::kInvalidInput;
  return holder().stamp_detection(bytes, length, detections, count);
}

void VELSDK_LayoutAnalysisRelease(ox_detection* detections) {
  holder().stamp_detection_result_release(detections);
}

void VELSDK_StampDetectionRelease(ox_detection* detections) {
  holder().stamp_detection_result_release(detections);
}

void VELSDK_MagicColorRelease(ox_image* result) { holder().magic_color_result_release(result); }

void VELSDK_DewarpRelease(ox_dewarp* result) { holder().dewarp_result_release(result); }

void VELSDK_TableRecRelease(ox_table** tables, int count) {
  holder().table_rec_result_release(tables, count);
}
