#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "morvent/convert_options.h"

namespace morvent::model {

// Process-wide holder of the AI models. The AI library is not part of this build: no model is
// ever loaded, and every call that needs one says so in its status.
class OrdaxisModel {
 public:
  static OrdaxisModel& get_instance();

  // Stores the folder and GPU id and loads the models; 82 when the folder's model metadata
  // cannot be read (always, in this build).
  int set_model_path(const std::string& folder, int gpu_id);
  // Stores max(1, n) for each pool; loads nothing.
  void set_model_count(int layout_models, int table_models);
  // Releases every model and empties the pools.
  void release_model();
  // Creates an OCR model for the languages into `*handle`; 82 without a model folder.
  int create_ocr_model(void** handle, const std::vector<base::OCRLanguage>& languages);
  // Releases an OCR model handle when it is set and clears it.
  void release_ocr_model(void** handle);

  int layout_model_count() const;
  int table_model_count() const;

 private:
  OrdaxisModel() = default;

  mutable std::mutex mutex_;
  std::string model_folder_;
  int gpu_id_ = -1;
  int layout_model_count_ = 1;
  int table_model_count_ = 1;
};

}  // namespace morvent::model
