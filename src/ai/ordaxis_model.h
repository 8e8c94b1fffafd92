#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/image_object.h"
#include "model/table_object.h"
#include "model/text_model.h"
#include "morvent/convert_options.h"
#include "morvent/ordaxis_records.h"

namespace cv {
class Mat;
}  // namespace cv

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
  // 0, or 82 when the folder's metadata cannot be read; when the pool sizes, the folder or the
  // GPU id changed, releases the pools and has them built on their first use (a model that
  // cannot be created then is logged and leaves its pool short). Only the metadata is read
  // here: the AI library loads when a page first needs a model.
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

  // Layout regions of an AI image with a pool model: the raw library status, -1 when the pool
  // is empty or no model became free in time; on 0 the accepted detections are appended.
  int layout_analysis(const ox_image* image, std::vector<nimbel::common::Object>& out);
  // Layout objects of a page image, in its pixels; empty on any failure.
  std::vector<nimbel::common::Object> layout_analysis(const nimbel::common::ImageObject& image);
  // Table structure of an AI image with a pool model: the raw library status, -1 as for layout;
  // -200 also sets the confidence to -1. On 0 with a result the table is replaced by it, placed
  // at the table's rect truncated to whole pixels.
  int table_rec(ox_image* image, nimbel::common::TableObject& table);
  // As above on a table image, whose rect the table takes first; -40 when it holds no pixels.
  int table_rec(const nimbel::common::ImageObject& image, nimbel::common::TableObject& table);

  // Layout regions and tables of an image file or encoded image with a pool model, for the
  // exported calls: result codes, 41 for an empty pool, 60 when no model became free in time.
  // On 0 the caller frees the results once with the matching release below.
  int layout_analysis(const std::string& path, ox_detection** detections, int* count);
  int layout_analysis(const void* bytes, int length, ox_detection** detections, int* count);
  int table_rec(const std::string& path, ox_table** tables, int* count);
  int table_rec(const void* bytes, int length, ox_table** tables, int* count);
  void stamp_detection_result_release(ox_detection* detections);
  void table_rec_result_release(ox_table** tables, int count);

  // Single models of the exported calls on an image file or encoded image, each created on
  // first use and used by one caller at a time (a second waits). Result codes: 41 when the
  // model cannot be created, 60 when it did not become free in time. On 0 the caller frees the
  // result once with the matching release. The dewarp's output path is not used here.
  int magic_color(const std::string& path, ox_image* result);
  int magic_color(const void* bytes, int length, ox_image* result);
  int dewarp(const std::string& path, ox_dewarp* result, const char* output_path);
  int dewarp(const void* bytes, int length, ox_dewarp* result, const char* output_path);
  int stamp_detection(const std::string& path, ox_detection** detections, int* count);
  int stamp_detection(const void* bytes, int length, ox_detection** detections, int* count);
  void magic_color_result_release(ox_image* result);
  void dewarp_result_release(ox_dewarp* result);
  // Writes a result image to a file by its extension; false when it could not (logged).
  bool save_image(const ox_image& image, const char* path);

  // Page orientation (clockwise degrees) and its score: 80 for null outputs, 86 without
  // pixels, 60 when the model did not become free in time, else the mapped library status.
  int classify_document_orientation(const nimbel::common::ImageObject& image, int* angle, float* score);
  // The flattened page into `flat` (a zero rect): 86 without pixels, 89 for an unusable
  // result, 60 as above, else the mapped library status.
  int dewarp_v2(const nimbel::common::ImageObject& image, nimbel::common::ImageObject& flat);

  int layout_model_count() const;
  int table_model_count() const;
  // Models in each pool, built first when they are due.
  std::size_t layout_pool_size();
  std::size_t table_pool_size();

 private:
  OrdaxisModel() = default;

  int ensure_ocr_model_locked(const std::vector<base::OCRLanguage>& languages);
  template <typename CreateImage>
  int ocr_image(const CreateImage& create_image, const std::vector<base::OCRLanguage>& languages,
                ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count);
  std::string folder() const;
  int gpu_id() const;
  void release_single_models();
  // The pools, built first when a load left them due.
  const std::vector<std::unique_ptr<Model>>& layout_pool();
  const std::vector<std::unique_ptr<Model>>& table_pool();
  void build_due_pools();

  mutable std::mutex config_mutex_;  // guards the folder, the GPU id and the counts
  int gpu_id_ = -1;
  int layout_model_count_ = 1;
  int table_model_count_ = 1;
  std::string model_path_;
  void* ocr_handle_ = nullptr;
  std::vector<base::OCRLanguage> ocr_languages_;
  std::string pools_folder_;  // folder and GPU id the pools were built with
  int pools_gpu_id_ = -1;
  // Set by a load that released the pools: they are built with these sizes on first use.
  std::atomic<bool> pools_due_{false};
  int due_layout_count_ = 0;
  int due_table_count_ = 0;
  std::mutex pools_mutex_;  // one thread builds due pools
  Model dewarp_model_;
  Model dewarp_v2_model_;
  Model orientation_model_;
  Model magic_color_model_;
  Model seal_model_;
  std::vector<std::unique_ptr<Model>> layout_models_;
  std::vector<std::unique_ptr<Model>> table_models_;
  std::mutex ocr_mutex_;  // guards ocr_handle_ and ocr_languages_
};

}  // namespace morvent::model
