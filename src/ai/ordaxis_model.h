#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <opencv2/core.hpp>

#include "model/image_object.h"
#include "model/table_object.h"
#include "model/text_model.h"
#include "morvent/convert_options.h"
#include "morvent/ordaxis_records.h"

namespace morvent::model {

// One pool entry or single model: the AI library's handle and whether a caller holds it.
struct Model {
  std::atomic<bool> busy{false};
  void* handle = nullptr;
};

// Process-wide owner of the AI library's models: the layout and table pools, one shared OCR
// model for the exported calls (guarded by ocr_mutex) and the single models. Results are int
// codes of morvent::base::ErrorCode; library statuses pass through code_to_error_code.
class OrdaxisModel {
 public:
  static OrdaxisModel& get_instance();
  ~OrdaxisModel();
  OrdaxisModel(const OrdaxisModel&) = delete;
  OrdaxisModel& operator=(const OrdaxisModel&) = delete;

  // Stores the folder and GPU id (a change drops the shared OCR model) and loads the pools;
  // 82 when the folder's model metadata cannot be read.
  int set_model_path(const std::string& folder, int gpu_id);
  // Stores max(1, n) for each pool; takes effect at the next load.
  void set_model_count(int layout_models, int table_models);
  // 0 or 82 (metadata unreadable, or a model the library offers could not be created);
  // rebuilds the pools when their sizes, the folder or the GPU id changed.
  int load_model(int gpu_id);
  // Releases every model and empties the pools.
  void release_model();
  // Creates an OCR model for the languages (unchanged) into `*handle`; 82 without a model
  // folder or when creation fails.
  int create_ocr_model(void** handle, const std::vector<base::OCRLanguage>& languages);
  // Releases an OCR model handle when it is set and clears it.
  void release_ocr_model(void** handle);

  // OCR of an image file or encoded image with the shared model, for the languages (0 and
  // repeats dropped, English when none). On 0 the caller releases the results with
  // ocr_result_release.
  int ocr(const std::string& path, const std::vector<base::OCRLanguage>& languages,
          ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count);
  int ocr(const void* bytes, int length, const std::vector<base::OCRLanguage>& languages,
          ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count);
  void ocr_result_release(ox_ocr_det* detections, ox_ocr_rec* recognitions);

  // Reading direction (image coordinates, y down) per OCR line key.
  using OcrAxisMap = std::unordered_map<std::uint64_t, nimbel::common::Point>;
  // OCR of a page image with a converter's own model: appends the spans of every line scored
  // 0.1 or more, in image pixels, and each line's reading axis to `axis_points` when given (a
  // searchable PDF passes none). -1 for a null handle, the library status when recognition
  // fails, else 0.
  int ocr(void* handle, const ox_image* image, std::vector<nimbel::common::TextSpan>& spans,
          OcrAxisMap* axis_points);
  // 41 when the image has no pixels (or, for a matrix, cannot be handed to the library); else
  // runs the call above and returns 0 whatever it returned.
  int ocr(void* handle, const nimbel::common::ImageObject& image,
          std::vector<nimbel::common::TextSpan>& spans, OcrAxisMap* axis_points);
  int ocr(void* handle, const cv::Mat& image, std::vector<nimbel::common::TextSpan>& spans,
          OcrAxisMap* axis_points);

  // Table structure of the image into `table` (whose rect becomes the image's): -40 when the
  // image holds no pixels, -1 when no table model is loaded or its results cannot be read yet.
  int table_rec(const nimbel::common::ImageObject& image, nimbel::common::TableObject& table);

  int layout_model_count() const;
  int table_model_count() const;
  // Models in each pool now.
  std::size_t layout_pool_size() const;
  std::size_t table_pool_size() const;

 private:
  OrdaxisModel() = default;

  int ensure_ocr_model_locked(const std::vector<base::OCRLanguage>& languages);
  template <typename CreateImage>
  int ocr_image(const CreateImage& create_image, const std::vector<base::OCRLanguage>& languages,
                ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count);
  std::string folder() const;

  mutable std::mutex config_mutex_;  // guards the folder, the GPU id and the counts
  int gpu_id_ = -1;
  int layout_model_count_ = 1;
  int table_model_count_ = 1;
  std::string model_path_;
  void* ocr_handle_ = nullptr;
  std::vector<base::OCRLanguage> ocr_languages_;
  std::string pools_folder_;  // folder and GPU id the pools were built with
  int pools_gpu_id_ = -1;
  std::vector<std::unique_ptr<Model>> layout_models_;
  std::vector<std::unique_ptr<Model>> table_models_;
  std::mutex ocr_mutex_;  // guards ocr_handle_ and ocr_languages_
};

}  // namespace morvent::model
