/*
 * Owns the AI models and decides when they are created, reused and released. Setting a folder
 * reads only its metadata and marks the layout and table pools as due; the first request for a
 * pool then builds both. The shared OCR model is created by the first exported OCR call and again
 * when the languages, folder or GPU id change, and its mutex is held through inference. The OCR
 * calls that take a handle use the caller's own model and bypass that lock. Settings have a
 * separate mutex, which may be taken while the OCR mutex is held but not the other way round.
 */
#include "ai/ordaxis_model.h"

#include <algorithm>

#include "ai/library_image.h"
#include "ai/ocr_spans.h"
#include "ai/ordaxis_library.h"
#include "ai/ordaxis_results.h"
#include "ai/ordaxis_status.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "utils/vel_cv_utils.h"

namespace morvent::model {
namespace {

// Returned as it is, without passing through code_to_error_code.
constexpr int kModelsNotLoadable = 82;

using Pool = std::vector<std::unique_ptr<Model>>;

// The AI library is only reached when there is something to release: releasing never loads it.
void release_pool(Pool& pool) {
  const OrdaxisApi* api = pool.empty() ? nullptr : ordaxis_api();
  if (api != nullptr) {
    for (auto& model : pool) api->handle_release(&model->handle);
  }
  pool.clear();
}

// Creates models until the pool holds `count`; the first failure is logged and ends the loop
// with the pool short. A kind the library does not offer leaves its pool empty, so that the
// rule-based routes run.
template <typename Create, typename CreateWithGpu>
void fill_pool(Pool& pool, int count, int gpu_id, const std::string& folder, const char* kind,
               const Create& create, const CreateWithGpu& create_with_gpu) {
  // Counts from the pool's present size, so a pool that is already full creates nothing. Asking
  // for 3 with 1 present creates 2.
  while (int(pool.size()) < count) {
    void* handle = nullptr;
    // A GPU id of 0 or more selects the GPU call; a negative one, such as the default -1, selects
    // the other.
    const int status = gpu_id >= 0 ? create_with_gpu(folder.c_str(), &handle, gpu_id)
                                   : create(folder.c_str(), &handle);
    // Tested before the general failure so that a model kind that is not offered is logged as
    // information, not as an error.
    if (status == OX_MODEL_UNAVAILABLE) {
      log_format(kLogInfo, "No {} model in the AI library; the rule-based route is used", kind);
      return;
    }
    if (status != 0) {
      if (gpu_id >= 0) {
        log_format(kLogError, "Create {} model with GPU failed. gpu_id={}, error_code={}", kind,
                   gpu_id, status);
      } else {
        log_format(kLogError, "Create {} model failed. error_code={}", kind, status);
      }
      return;
    }
    auto model = std::make_unique<Model>();
    model->handle = handle;
    pool.push_back(std::move(model));
  }
}

// 0 and repeated codes dropped, sorted; English when nothing is left.
std::vector<base::OCRLanguage> normalize_ocr_languages(std::vector<base::OCRLanguage> languages) {
  std::erase(languages, 0);
  if (languages.empty()) languages.push_back(base::kOCRLanguageEnglish);
  std::sort(languages.begin(), languages.end());
  languages.erase(std::unique(languages.begin(), languages.end()), languages.end());
  return languages;
}

void clear_ocr_outputs(ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count) {
  *detections = nullptr;
  *recognitions = nullptr;
  *count = 0;
}

}  // namespace

OrdaxisModel& OrdaxisModel::get_instance() {
  // Created on the first call, thread-safely, and destroyed at process exit, where the destructor
  // releases the models.
  static OrdaxisModel instance;
  return instance;
}

OrdaxisModel::~OrdaxisModel() { release_model(); }

// Returns a copy, so the caller can use the path after the lock is gone.
std::string OrdaxisModel::folder() const {
  std::lock_guard lock(config_mutex_);
  return model_path_;
}

int OrdaxisModel::gpu_id() const {
  std::lock_guard lock(config_mutex_);
  return gpu_id_;
}

int OrdaxisModel::set_model_path(const std::string& folder, int gpu_id) {
  bool changed = false;
  {
    std::lock_guard lock(config_mutex_);
    // Compared before the new values overwrite the old ones. The lock ends with this block,
    // because load_model reads the settings through getters that take the same mutex, which is not
    // recursive.
    changed = folder != model_path_ || gpu_id != gpu_id_;
    model_path_ = folder;
    gpu_id_ = gpu_id;
  }
  if (changed) {
    // The shared OCR model is created again from the new folder on its next use.
    std::lock_guard lock(ocr_mutex_);
    release_ocr_model(&ocr_handle_);
    ocr_languages_.clear();
  }
  // Runs even when nothing changed, since the wanted pool sizes may have been altered by
  // set_model_count.
  return load_model(gpu_id);
}

void OrdaxisModel::set_model_count(int layout_models, int table_models) {
  std::lock_guard lock(config_mutex_);
  // A request for 0 or a negative count is stored as 1, so a pool always aims for at least one
  // model.
  layout_model_count_ = std::max(1, layout_models);
  table_model_count_ = std::max(1, table_models);
}

int OrdaxisModel::load_model(int gpu_id) {
  const std::string path = folder();
  char info[OX_MODEL_INFO_SIZE] = {};
  const int status = ordaxis_model_info(path.c_str(), info);
  // Returns before the pools are touched, so they and the folder recorded for them stay as they
  // were.
  if (status != 0) {
    log_format(kLogError, "Read Ordaxis model metadata failed. error_code={}", status);
    return kModelsNotLoadable;
  }
  const int layouts = layout_model_count();
  const int tables = table_model_count();
  const bool same_models = path == pools_folder_ && gpu_id == pools_gpu_id_;
  // While the pools are due they are still empty, so the sizes planned for them are compared. Once
  // built, the real sizes count: if 2 layout models were wanted and only 1 could be created, 1
  // differs from 2 and the next load makes the pools due again.
  const bool same_sizes = pools_due_ ? due_layout_count_ == layouts && due_table_count_ == tables
                                     : int(layout_models_.size()) == layouts &&
                                           int(table_models_.size()) == tables;
  if (same_models && same_sizes) return 0;
  release_pool(layout_models_);
  release_pool(table_models_);
  pools_folder_ = path;
  pools_gpu_id_ = gpu_id;
  due_layout_count_ = layouts;
  due_table_count_ = tables;
  // Set after the folder, GPU id and sizes, because a thread that sees the flag builds from those
  // values.
  pools_due_ = true;
  return 0;
}

void OrdaxisModel::build_due_pools() {
  std::lock_guard lock(pools_mutex_);
  // Checked again under the lock: a thread that waited here while another built the pools finds
  // the flag cleared and must not build them twice.
  if (!pools_due_) return;
  const OrdaxisApi* api = ordaxis_api();
  if (api != nullptr) {
    fill_pool(layout_models_, due_layout_count_, pools_gpu_id_, pools_folder_, "layout",
              api->layout_create, api->layout_create_with_gpu);
    // The table calls take three more arguments than the layout ones. The lambdas fix them, so
    // fill_pool can create both kinds in the same way.
    fill_pool(
        table_models_, due_table_count_, pools_gpu_id_, pools_folder_, "table",
        [api](const char* f, void** h) { return api->table_create(f, h, 0, 0, 1); },
        [api](const char* f, void** h, int gpu) { return api->table_create_with_gpu(f, h, 0, 0, 1, gpu); });
  }
  // Cleared last, so a thread that skips the build on seeing false finds the pools filled. It is
  // cleared after a failed build too: later requests get a short or empty pool without trying
  // again until a load marks it due.
  pools_due_ = false;
}

const std::vector<std::unique_ptr<Model>>& OrdaxisModel::layout_pool() {
  // The unlocked test keeps the usual case cheap; the deciding test is made under the mutex in
  // build_due_pools.
  if (pools_due_) build_due_pools();
  return layout_models_;
}

const std::vector<std::unique_ptr<Model>>& OrdaxisModel::table_pool() {
  if (pools_due_) build_due_pools();
  return table_models_;
}

void OrdaxisModel::release_model() {
  {
    std::lock_guard lock(ocr_mutex_);
    release_ocr_model(&ocr_handle_);
    ocr_languages_.clear();
  }
  release_pool(layout_models_);
  release_pool(table_models_);
  release_single_models();
  // Forgetting the folder makes the next load of a real folder count as a change, so the pools
  // become due again.
  pools_folder_.clear();
  pools_due_ = false;
}

int OrdaxisModel::create_ocr_model(void** handle, const std::vector<base::OCRLanguage>& languages) {
  if (handle == nullptr) return base::kInvalidInput;
  *handle = nullptr;
  const std::string path = folder();
  // Checked before the library is asked for, so a call without a model folder does not load it.
  if (path.empty()) return kModelsNotLoadable;
  const OrdaxisApi* api = ordaxis_api();
  if (api == nullptr) return kModelsNotLoadable;
  const int gpu_id = this->gpu_id();
  const int count = int(languages.size());
  const int status = gpu_id >= 0
                         ? api->ocr_create_with_gpu(path.c_str(), handle, languages.data(), count, gpu_id)
                         : api->ocr_create(path.c_str(), handle, languages.data(), count);
  if (status == 0) return 0;
  if (gpu_id >= 0) {
    log_format(kLogError, "Create OCR model with GPU failed. gpu_id={}, error_code={}", gpu_id, status);
  } else {
    log_format(kLogError, "Create OCR model failed. error_code={}", status);
  }
  *handle = nullptr;
  return kModelsNotLoadable;
}

void OrdaxisModel::release_ocr_model(void** handle) {
  if (handle == nullptr || *handle == nullptr) return;
  // A handle exists only when the AI library was loaded.
  ordaxis_api()->handle_release(handle);
}

// The caller must hold ocr_mutex_, and keep it while using the handle, or another call could
// replace the model in between. With a model for {1, 3}, a request for {3, 1, 0} normalises to the
// same list and reuses it.
int OrdaxisModel::ensure_ocr_model_locked(const std::vector<base::OCRLanguage>& languages) {
  std::vector<base::OCRLanguage> wanted = normalize_ocr_languages(languages);
  if (ocr_handle_ != nullptr && ocr_languages_ == wanted) return 0;
  release_ocr_model(&ocr_handle_);
  // Emptied before the new model is created and set again only on success, so after a failure the
  // list does not describe a model that is gone.
  ocr_languages_.clear();
  if (const int code = create_ocr_model(&ocr_handle_, wanted); code != 0) return code;
  ocr_languages_ = std::move(wanted);
  return 0;
}

// Shared body of the two exported OCR calls; `create_image` is the only part that differs, filling
// the image from a file or from encoded bytes.
template <typename CreateImage>
int OrdaxisModel::ocr_image(const CreateImage& create_image,
                            const std::vector<base::OCRLanguage>& languages,
                            ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count) {
  if (detections == nullptr || recognitions == nullptr || count == nullptr) {
    return base::kInvalidInput;
  }
  clear_ocr_outputs(detections, recognitions, count);
  const OrdaxisApi* api = ordaxis_api();
  if (api == nullptr) return base::kAIModelNotLoaded;
  ox_image image{};
  // The image is read before the OCR lock is taken, so a slow decode does not hold up another
  // thread's recognition.
  if (const int status = create_image(*api, image); status != 0) return code_to_error_code(status);
  int status = 0;
  {
    std::lock_guard lock(ocr_mutex_);
    const int code = ensure_ocr_model_locked(languages);
    if (code != 0) {
      // The image belongs to this call, so this early exit has to release it as well.
      api->image_release(&image);
      return code;
    }
    // Inference stays under the lock because all exported OCR calls share this one model; they
    // therefore run one after another.
    status = api->ocr_infer(&ocr_handle_, &image, detections, recognitions, count);
  }
  api->image_release(&image);
  // After a failure the caller sees null results and a count of 0, so it has nothing to release.
  if (status != 0) clear_ocr_outputs(detections, recognitions, count);
  return code_to_error_code(status);
}

int OrdaxisModel::ocr(const std::string& path, const std::vector<base::OCRLanguage>& languages,
                      ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count) {
  return ocr_image(
      [&](const OrdaxisApi& api, ox_image& image) { return api.image_create(path.c_str(), &image); },
      languages, detections, recognitions, count);
}

int OrdaxisModel::ocr(const void* bytes, int length, const std::vector<base::OCRLanguage>& languages,
                      ox_ocr_det** detections, ox_ocr_rec** recognitions, int* count) {
  return ocr_image(
      [&](const OrdaxisApi& api, ox_image& image) { return api.image_decode(bytes, length, &image); },
      languages, detections, recognitions, count);
}

void OrdaxisModel::ocr_result_release(ox_ocr_det* detections, ox_ocr_rec* recognitions) {
  const OrdaxisApi* api = ordaxis_api();
  if (api == nullptr) return;
  api->ocr_det_release_result(detections);
  api->ocr_rec_release_result(recognitions);
}

// Takes no lock, since the handle is the caller's and not the shared one. Spans are appended, so
// what `spans` already holds is kept.
int OrdaxisModel::ocr(void* handle, const ox_image* image, std::vector<nimbel::common::TextSpan>& spans,
                      OcrAxisMap* axis_points) {
  const OrdaxisApi* api = ordaxis_api();
  if (handle == nullptr || api == nullptr) return -1;
  ox_ocr_det* detections = nullptr;
  ox_ocr_rec* recognitions = nullptr;
  int count = 0;
  const int status = api->ocr_infer(&handle, image, &detections, &recognitions, &count);
  if (status != 0) {
    log_format(kLogError, "OCR recognition failed. error_code={}", status);
    return status;
  }
  // Must come before the two releases below, because it reads the library's own result arrays.
  utils::OcrSpans::append_ocr_result_spans(detections, recognitions, count, spans, axis_points);
  api->ocr_rec_release_result(recognitions);
  api->ocr_det_release_result(detections);
  return 0;
}

int OrdaxisModel::ocr(void* handle, const nimbel::common::ImageObject& image,
                      std::vector<nimbel::common::TextSpan>& spans, OcrAxisMap* axis_points) {
  if (!image.has_data()) return base::kAIModelNotLoaded;
  const cv::Mat view = utils::VelCVUtils::image_object_to_mat_view(image);
  // The status is dropped on purpose: a page whose recognition fails, or whose view is empty,
  // gives no spans but still returns 0.
  if (!view.empty()) ocr(handle, view, spans, axis_points);
  return 0;
}

int OrdaxisModel::ocr(void* handle, const cv::Mat& image, std::vector<nimbel::common::TextSpan>& spans,
                      OcrAxisMap* axis_points) {
  const OrdaxisApi* api = ordaxis_api();
  const int channels = image.channels();
  if (api == nullptr || channels == 2) return base::kAIModelNotLoaded;  // the library reads 1, 3 or 4
  // Recognition only reads the pixels: a packed matrix is lent as it is, not copied.
  if (ox_image view = ox_image_view(image); view.data != nullptr) {
    ocr(handle, &view, spans, axis_points);
    return 0;
  }
  LibraryImage record(*api);
  mat_to_ox_image(image, record.get());
  // Null data after the conversion means there are no pixels to recognise, so the library is not
  // called.
  if (record.get()->data == nullptr) return base::kAIModelNotLoaded;
  ocr(handle, record.get(), spans, axis_points);
  return 0;
}

int OrdaxisModel::layout_model_count() const {
  std::lock_guard lock(config_mutex_);
  return layout_model_count_;
}

int OrdaxisModel::table_model_count() const {
  std::lock_guard lock(config_mutex_);
  return table_model_count_;
}

// Not a plain getter: it may create the models of both pools first, and it can return fewer than
// layout_model_count(), even 0, when creation failed.
std::size_t OrdaxisModel::layout_pool_size() { return layout_pool().size(); }

std::size_t OrdaxisModel::table_pool_size() { return table_pool().size(); }

}  // namespace morvent::model
