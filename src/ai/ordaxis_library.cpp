/*
 * Loads two shared libraries at run time and hands out their functions as typed pointers. Each is
 * opened by full path from the module's own folder, then its symbols are looked up by name; one
 * missing symbol makes the whole load fail. Both exported functions load on their first call and
 * remember the outcome, failure included, so a library that was absent then is not tried again in
 * the same process. The two loads are independent: reading model metadata does not open the large
 * library.
 */
#include "ai/ordaxis_library.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "model/own_module_folder.h"
#include "model/vel_logger.h"

namespace morvent::model {
namespace {

constexpr const char* kLibraryName = "libordaxis.so";
constexpr const char* kInfoLibraryName = "libordaxis_info.so";

// `Fn` is deduced from the field being filled, so the cast takes its type from the SDK header's
// declaration. Only the name is checked at run time: a library whose function has other parameters
// would still resolve.
template <typename Fn>
bool resolve(void* library, const char* symbol, Fn& function) {
  function = reinterpret_cast<Fn>(dlsym(library, symbol));
  return function != nullptr;
}

// Stops at the first missing name and leaves the later fields unset, so a table is usable only
// when this returns true. A function added to OrdaxisApi needs a line here too, or its pointer
// stays null.
bool resolve_all(void* library, OrdaxisApi& api) {
  return resolve(library, "sdk_ocr_ocr_create", api.ocr_create) &&
         resolve(library, "sdk_ocr_ocr_create_with_gpu", api.ocr_create_with_gpu) &&
         resolve(library, "sdk_ocr_ocr_infer", api.ocr_infer) &&
         resolve(library, "sdk_ocr_det_release_result", api.ocr_det_release_result) &&
         resolve(library, "sdk_ocr_rec_release_result", api.ocr_rec_release_result) &&
         resolve(library, "sdk_image_doc_orientation_create", api.orientation_create) &&
         resolve(library, "sdk_image_doc_orientation_create_with_gpu",
                 api.orientation_create_with_gpu) &&
         resolve(library, "sdk_image_doc_orientation_infer", api.orientation_infer) &&
         resolve(library, "sdk_detection_layout_analysis_create", api.layout_create) &&
         resolve(library, "sdk_detection_layout_analysis_create_with_gpu",
                 api.layout_create_with_gpu) &&
         resolve(library, "sdk_detection_layout_analysis_infer", api.layout_infer) &&
         resolve(library, "sdk_detection_layout_analysis_v2_release_result",
                 api.layout_release_result) &&
         resolve(library, "sdk_detection_release_result", api.detection_release_result) &&
         resolve(library, "sdk_table_rec_create", api.table_create) &&
         resolve(library, "sdk_table_rec_create_with_gpu", api.table_create_with_gpu) &&
         resolve(library, "sdk_table_rec_infer", api.table_infer) &&
         resolve(library, "sdk_table_rec_release_result", api.table_release_result) &&
         resolve(library, "sdk_image_magic_color_create", api.magic_color_create) &&
         resolve(library, "sdk_image_magic_color_infer", api.magic_color_infer) &&
         resolve(library, "sdk_detection_seal_create", api.seal_create) &&
         resolve(library, "sdk_detection_seal_infer", api.seal_infer) &&
         resolve(library, "sdk_image_dewarp_create", api.dewarp_create) &&
         resolve(library, "sdk_image_dewarp_infer", api.dewarp_infer) &&
         resolve(library, "sdk_image_dewarp_create_v2", api.dewarp_v2_create) &&
         resolve(library, "sdk_image_dewarp_create_v2_with_gpu", api.dewarp_v2_create_with_gpu) &&
         resolve(library, "sdk_image_dewarp_infer_v2", api.dewarp_v2_infer) &&
         resolve(library, "sdk_handle_release", api.handle_release) &&
         resolve(library, "sdk_image_create", api.image_create) &&
         resolve(library, "sdk_image_decode", api.image_decode) &&
         resolve(library, "sdk_image_save", api.image_save) &&
         resolve(library, "sdk_image_release", api.image_release) &&
         resolve(library, "sdk_live_objects", api.live_objects);
}

// Opens `name` from our own folder and fills `api` with `resolve_functions`; false when either
// fails (logged).
template <typename Api, typename Resolve>
bool load_library(const char* name, Api& api, const Resolve& resolve_functions) {
  // A path with a slash makes dlopen open exactly that file instead of searching the system's
  // library folders.
  const std::string path = utils::own_module_folder() + "/" + name;
  // RTLD_NOW binds every function at load, so an unmet dependency fails here and not in the middle
  // of a later call. RTLD_LOCAL keeps the library's symbols from satisfying those of libraries
  // loaded afterwards.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // Read once into a variable, because dlerror clears the error and a second call would return
    // null.
    const char* reason = dlerror();
    log_format(kLogError, "AI library unavailable. library={}, reason={}", path,
               reason != nullptr ? reason : "unknown");
    return false;
  }
  if (!resolve_functions(library, api)) {
    log_format(kLogError, "AI library unavailable. library={}, reason=missing_function", path);
    return false;
  }
  // The library is left open on purpose: the pointers just stored lead into it and would dangle
  // after a dlclose.
  return true;
}

// The table is static because callers keep the returned pointer. A partly filled table is never
// handed out: null is returned instead.
const OrdaxisApi* load_api() {
  static OrdaxisApi api{};
  return load_library(kLibraryName, api, resolve_all) ? &api : nullptr;
}

using ModelInfoFunction = decltype(&sdk_model_info);

ModelInfoFunction load_model_info() {
  ModelInfoFunction function = nullptr;
  // Here the "table" is a single function pointer, so the lambda takes the place of resolve_all.
  const bool loaded = load_library(kInfoLibraryName, function, [](void* library, ModelInfoFunction& f) {
    return resolve(library, "sdk_model_info", f);
  });
  return loaded ? function : nullptr;
}

}  // namespace

const OrdaxisApi* ordaxis_api() {
  static std::once_flag once;
  static const OrdaxisApi* api = nullptr;
  // Threads arriving during the first load wait for it to finish, then all read the same pointer
  // without further locking.
  std::call_once(once, [] { api = load_api(); });
  return api;
}

int ordaxis_model_info(const char* folder, void* info) {
  // Initialised once even when several threads call together; a null result is kept as well.
  static const ModelInfoFunction model_info = load_model_info();
  return model_info != nullptr ? model_info(folder, info) : OX_MODEL_METADATA_UNREADABLE;
}

}  // namespace morvent::model
