#include "ai/ordaxis_model.h"

#include <algorithm>

#include "model/vel_logger.h"

namespace morvent::model {
namespace {
// The AI library's status for model metadata that cannot be read.
constexpr int kMetadataUnreadable = 82;
}  // namespace

OrdaxisModel& OrdaxisModel::get_instance() {
  static OrdaxisModel instance;
  return instance;
}

int OrdaxisModel::set_model_path(const std::string& folder, int gpu_id) {
  {
    std::lock_guard lock(mutex_);
    model_folder_ = folder;
    gpu_id_ = gpu_id;
  }
  log_format(kLogError, "AI library not available in this build: models of {} not loaded",
             folder);
  return kMetadataUnreadable;
}

void OrdaxisModel::set_model_count(int layout_models, int table_models) {
  std::lock_guard lock(mutex_);
  layout_model_count_ = std::max(1, layout_models);
  table_model_count_ = std::max(1, table_models);
}

void OrdaxisModel::release_model() {}

int OrdaxisModel::create_ocr_model(void** handle, const std::vector<base::OCRLanguage>&) {
  if (handle != nullptr) *handle = nullptr;
  log_format(kLogWarning, "AI library not available in this build: no OCR model created");
  return kMetadataUnreadable;
}

void OrdaxisModel::release_ocr_model(void** handle) {
  if (handle != nullptr) *handle = nullptr;
}

int OrdaxisModel::layout_model_count() const {
  std::lock_guard lock(mutex_);
  return layout_model_count_;
}

int OrdaxisModel::table_model_count() const {
  std::lock_guard lock(mutex_);
  return table_model_count_;
}

}  // namespace morvent::model
