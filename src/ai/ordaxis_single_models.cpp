// The single models: colour enhancement, dewarping, seal detection and page orientation, each
// created on first use and held by one caller at a time.
#include <opencv2/imgproc.hpp>

#include <string>
#include <utility>

#include "ai/model_inference.h"
#include "ai/ordaxis_model.h"
#include "ai/ordaxis_results.h"
#include "model/vel_logger.h"
#include "utils/vel_cv_utils.h"

namespace morvent::model {
namespace {

// Result codes of the AI library's statuses -2 (null argument) and -43 (unusable output).
constexpr int kNullOutput = 80;
// Also returned by dewarp_v2 itself, when the library reports success but its image cannot be
// turned into a matrix.
constexpr int kUnusableResult = 89;

// The handle is cleared even when the library is unavailable, so the model then counts as absent
// and the next use creates it again.
void release_single(const OrdaxisApi* api, Model& model) {
  if (api != nullptr && model.handle != nullptr) api->handle_release(&model.handle);
  model.handle = nullptr;
}

// The page's pixels as the library's image; false when there is nothing to hand over.
bool page_image(const nimbel::common::ImageObject& image, LibraryImage& record) {
  // The view only has to last until mat_to_ox_image has copied its pixels into the record.
  const cv::Mat view = utils::VelCVUtils::image_object_to_mat_view(image);
  if (view.empty()) return false;
  mat_to_ox_image(view, record.get());
  // Both parts matter: a failed allocation leaves no data, and a matrix that is not 8-bit, or has
  // more than 4 channels, is recorded with 0 channels.
  return record.get()->data != nullptr && record.get()->channels > 0;
}

// The library's result image as a matrix (a 2-channel result is BGR565); empty when unusable.
cv::Mat result_matrix(const ox_image& result) {
  // The size and channel count are checked before a matrix is laid over the buffer, since they
  // decide how many bytes are read from it.
  if (result.data == nullptr || result.width < 1 || result.height < 1 || result.channels < 1 ||
      result.channels > 4) {
    return {};
  }
  // This header only borrows the library's buffer. Both branches below produce a matrix with its
  // own pixels, so the returned one stays valid after the result image is released.
  const cv::Mat pixels(result.height, result.width, CV_8UC(result.channels), result.data);
  cv::Mat copy;
  if (result.channels == 2) {
    cv::cvtColor(pixels, copy, cv::COLOR_BGR5652BGR);
  } else {
    copy = pixels.clone();
  }
  return copy;
}

// Creation of a page-image model: the GPU form when a GPU id is set, else the CPU form.
template <typename Create, typename CreateWithGpu>
auto created_on_device(std::string folder, int gpu, Create OrdaxisApi::*create,
                       CreateWithGpu OrdaxisApi::*create_with_gpu) {
  // The folder is moved into the closure, which keeps the string alive until the creation call
  // reads it. The member pointers let one helper serve each model that has a CPU and a GPU
  // function. GPU id 0 selects the GPU form and -1 the CPU form.
  return [folder = std::move(folder), gpu, create, create_with_gpu](const OrdaxisApi& api, void** handle) {
    return gpu >= 0 ? (api.*create_with_gpu)(folder.c_str(), handle, gpu) : (api.*create)(folder.c_str(), handle);
  };
}

// One inference of a page-image call on a single model, created on first use with
// `create(api, handle)` (a failure gives its mapped status and leaves the model absent);
// `infer(api, handle, image)` gives the result code. 86 when the page has no pixels, 60 when
// the model did not become free in time.
template <typename Create, typename Infer>
int page_model_inference(Model& model, const char* kind, const nimbel::common::ImageObject& image,
                         const Create& create, const Infer& infer) {
  // The checks that need no model come first, so a page without data never waits for a claim.
  if (!image.has_data()) return base::kEmptyImage;
  const OrdaxisApi* api = ordaxis_api();
  if (api == nullptr) return base::kAIModelNotLoaded;
  // The claim is a local of the whole function, so creation and inference both run under it. The
  // page record is declared later and is therefore destroyed before the claim ends.
  const ModelClaim claim(model, kind);
  if (claim.timed_out()) return base::kInternalPrecondition;
  if (model.handle == nullptr) {
    if (const int status = create(*api, &model.handle); status != 0) {
      // A failed creation may have written to the handle. Clearing it keeps the rule that a
      // non-null handle means a usable model, and the next call tries the creation again.
      model.handle = nullptr;
      return code_to_error_code(status);
    }
  }
  // The page is converted after the model exists, so a page whose pixels cannot be handed over
  // still leaves the model created for later calls.
  LibraryImage record(*api);
  if (!page_image(image, record)) return base::kEmptyImage;
  // The result is passed on unmapped, so each `infer` has to translate library statuses into
  // result codes itself.
  return infer(*api, &model.handle, record.get());
}

}  // namespace

void OrdaxisModel::release_single_models() {
  // The library is asked for only when at least one of the five models has a handle. Otherwise the
  // loop below runs with a null api and merely leaves the handles null.
  const bool any = dewarp_model_.handle != nullptr || dewarp_v2_model_.handle != nullptr ||
                   orientation_model_.handle != nullptr || magic_color_model_.handle != nullptr ||
                   seal_model_.handle != nullptr;
  const OrdaxisApi* api = any ? ordaxis_api() : nullptr;
  for (Model* model : {&dewarp_model_, &dewarp_v2_model_, &orientation_model_, &magic_color_model_, &seal_model_}) {
    release_single(api, *model);
  }
}

// The result is emptied before the inference starts, so a call that fails early does not leave old
// contents in it. The lambdas capture the folder string and the result by reference, so they are
// valid only while this call runs.
int OrdaxisModel::magic_color(const std::string& path, ox_image* result) {
  if (result == nullptr) return base::kInvalidInput;
  *result = {};
  const std::string models = folder();
  return single_inference(
      magic_color_model_, "colour enhancement",
      [&](const OrdaxisApi& api, void** handle) { return api.magic_color_create(models.c_str(), handle); },
      image_from_file(path),
      [&](const OrdaxisApi& api, void** handle, const ox_image* image) { return api.magic_color_infer(handle, image, result); });
}

// Differs from the path form only in where the image comes from. Both use magic_color_model_, so
// whichever is called first creates the model for the other.
int OrdaxisModel::magic_color(const void* bytes, int length, ox_image* result) {
  if (result == nullptr) return base::kInvalidInput;
  *result = {};
  const std::string models = folder();
  return single_inference(
      magic_color_model_, "colour enhancement",
      [&](const OrdaxisApi& api, void** handle) { return api.magic_color_create(models.c_str(), handle); },
      image_from_bytes(bytes, length),
      [&](const OrdaxisApi& api, void** handle, const ox_image* image) { return api.magic_color_infer(handle, image, result); });
}

// Uses dewarp_model_, which is separate from the dewarp_v2_model_ behind dewarp_v2, so each of the
// two is created on its own first use.
int OrdaxisModel::dewarp(const std::string& path, ox_dewarp* result, const char*) {
  if (result == nullptr) return base::kInvalidInput;
  *result = {};
  const std::string models = folder();
  return single_inference(
      dewarp_model_, "dewarp",
      [&](const OrdaxisApi& api, void** handle) { return api.dewarp_create(models.c_str(), handle); },
      image_from_file(path),
      [&](const OrdaxisApi& api, void** handle, const ox_image* image) { return api.dewarp_infer(handle, image, result); });
}

int OrdaxisModel::dewarp(const void* bytes, int length, ox_dewarp* result, const char*) {
  if (result == nullptr) return base::kInvalidInput;
  *result = {};
  const std::string models = folder();
  return single_inference(
      dewarp_model_, "dewarp",
      [&](const OrdaxisApi& api, void** handle) { return api.dewarp_create(models.c_str(), handle); },
      image_from_bytes(bytes, length),
      [&](const OrdaxisApi& api, void** handle, const ox_image* image) { return api.dewarp_infer(handle, image, result); });
}

// Both outputs are required, and both are cleared before the inference, so an early failure reads
// as an empty list and not as stale pointers.
int OrdaxisModel::stamp_detection(const std::string& path, ox_detection** detections, int* count) {
  if (detections == nullptr || count == nullptr) return base::kInvalidInput;
  *detections = nullptr;
  *count = 0;
  const std::string models = folder();
  return single_inference(
      seal_model_, "seal",
      [&](const OrdaxisApi& api, void** handle) { return api.seal_create(models.c_str(), handle); },
      image_from_file(path),
      [&](const OrdaxisApi& api, void** handle, const ox_image* image) { return api.seal_infer(handle, image, detections, count); });
}

// Shares seal_model_ with the path form; the folder is read anew on each call but matters only
// when the model has to be created.
int OrdaxisModel::stamp_detection(const void* bytes, int length, ox_detection** detections, int* count) {
  if (detections == nullptr || count == nullptr) return base::kInvalidInput;
  *detections = nullptr;
  *count = 0;
  const std::string models = folder();
  return single_inference(
      seal_model_, "seal",
      [&](const OrdaxisApi& api, void** handle) { return api.seal_create(models.c_str(), handle); },
      image_from_bytes(bytes, length),
      [&](const OrdaxisApi& api, void** handle, const ox_image* image) { return api.seal_infer(handle, image, detections, count); });
}

void OrdaxisModel::magic_color_result_release(ox_image* result) {
  const OrdaxisApi* api = ordaxis_api();
  if (api != nullptr && result != nullptr) api->image_release(result);
}

// Only the image inside the record goes to the library's release, the same one used for colour
// enhancement results; the other fields are left as they are.
void OrdaxisModel::dewarp_result_release(ox_dewarp* result) {
  const OrdaxisApi* api = ordaxis_api();
  if (api != nullptr && result != nullptr) api->image_release(&result->image);
}

bool OrdaxisModel::save_image(const ox_image& image, const char* path) {
  const OrdaxisApi* api = ordaxis_api();
  // An unavailable library and a null path are folded into the null-argument status, so every
  // failure goes through the one warning below.
  const int status = api != nullptr && path != nullptr ? api->image_save(&image, path) : OX_NULL_ARGUMENT;
  // A null path is logged as empty text, since the formatter needs a valid string.
  if (status != 0) log_format(kLogWarning, "AI result image not written. path={} error_code={}", path != nullptr ? path : "", status);
  return status == 0;
}

int OrdaxisModel::classify_document_orientation(const nimbel::common::ImageObject& image, int* angle, float* score) {
  // This check precedes the page checks, so a missing output gives 80 even when the page is empty
  // as well.
  if (angle == nullptr || score == nullptr) return kNullOutput;
  return page_model_inference(
      orientation_model_, "orientation", image,
      created_on_device(folder(), gpu_id(), &OrdaxisApi::orientation_create, &OrdaxisApi::orientation_create_with_gpu),
      [&](const OrdaxisApi& api, void** handle, const ox_image* page) {
        // Maps the library's status here because page_model_inference returns this value as it is:
        // -43, for example, reaches the caller as 89.
        return code_to_error_code(api.orientation_infer(handle, page, angle, score));
      });
}

int OrdaxisModel::dewarp_v2(const nimbel::common::ImageObject& image, nimbel::common::ImageObject& flat) {
  return page_model_inference(
      dewarp_v2_model_, "dewarp", image,
      created_on_device(folder(), gpu_id(), &OrdaxisApi::dewarp_v2_create, &OrdaxisApi::dewarp_v2_create_with_gpu),
      [&](const OrdaxisApi& api, void** handle, const ox_image* page) {
        // The result image has its own holder, apart from the page's record, and lives until this
        // lambda returns. The pixels must be copied out before then.
        LibraryImage result(api);
        const int status = api.dewarp_v2_infer(handle, page, result.get());
        if (status != 0) return code_to_error_code(status);
        const cv::Mat pixels = result_matrix(*result.get());
        if (pixels.empty()) return kUnusableResult;
        // `flat` is written only here, after the status and the pixels have been checked, so a
        // failed call leaves the caller's image as it was.
        utils::VelCVUtils::mat_to_image_object(pixels, flat, {});
        return 0;
      });
}

}  // namespace morvent::model
