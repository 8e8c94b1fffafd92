/*
 * Controls what all conversions share: the source engine, the model singleton and the log level.
 * Work that may throw runs inside call_guarded, which turns an exception into a log entry and a
 * fallback result. The wide forms convert their text and call the narrow forms, so the behaviour
 * is defined in one place. Initialize starts the engine; Release stops it and then releases the
 * model.
 */
#include "morvent/library_manager.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ai/ordaxis_model.h"
#include "api/exception_guard.h"
#include "model/string_utils.h"
#include "model/vel_logger.h"
#include "morvent/error_code.h"
#include "pdf/source_reader.h"
#include "utils/image_threads.h"

namespace morvent::common {
namespace {
constexpr char kVersionText[] = "1.2.0";
// Five characters and the terminating zero make six.
static_assert(sizeof(kVersionText) == 6, "the version is written as six bytes");
}  // namespace

// The path is not used, so a null pointer is accepted. The image threading mode is set before the
// engine starts.
void LibraryManager::Initialize(const char*) {
  call_guarded("Initialize", [] {
    log_format(kLogInfo, "Morvent Conversion SDK initialization started.");
    utils::ImageThreads::run_on_calling_threads();
    source_reader::start_engine();
  });
}

void LibraryManager::Initialize(const wchar_t* path) {
  // The narrow form has its own guard, so this one matters for exceptions thrown by the conversion
  // of the path.
  call_guarded("Initialize", [&] {
    const std::string text = utils::StringUtils::wstr_to_str(path);
    Initialize(text.c_str());
  });
}

void LibraryManager::Release() {
  call_guarded("Release", [] {
    log_format(kLogInfo, "Morvent Conversion SDK release started.");
    source_reader::stop_engine();
    model::OrdaxisModel::get_instance().release_model();
  });
}

// 0 is returned for a null path and also after an exception, so a caller cannot tell the two
// apart. A null password counts as an empty one.
int LibraryManager::GetPageCount(const char* path, const char* password) {
  if (path == nullptr) return 0;
  return call_guarded("GetPageCount", 0, [&] {
    source_reader::open_pdf(path, password != nullptr ? password : "");
    return source_reader::page_count();
  });
}

int LibraryManager::GetPageCount(const wchar_t* path, const wchar_t* password) {
  return call_guarded("GetPageCount", 0, [&] {
    const std::string path_text = utils::StringUtils::wstr_to_str(path);
    const std::string password_text = utils::StringUtils::wstr_to_str(password);
    // c_str() is never null, so the null tests of the narrow form do not apply to calls that
    // arrive here.
    return GetPageCount(path_text.c_str(), password_text.c_str());
  });
}

int LibraryManager::SetOrdaxisModel(const char* model_path, int gpu_id) {
  if (model_path == nullptr) return base::kInvalidInput;
  // The fallback fixes the result type of call_guarded, hence the explicit int.
  return call_guarded("SetOrdaxisModel", int{base::kAIModelsNotLoadable}, [&] {
    const int status = model::OrdaxisModel::get_instance().set_model_path(model_path, gpu_id);
    // Every nonzero status of the model becomes the same error code; the status itself is not
    // passed on.
    return status == 0 ? int{base::kSuccess} : int{base::kAIModelsNotLoadable};
  });
}

int LibraryManager::SetOrdaxisModel(const wchar_t* model_path, int gpu_id) {
  if (model_path == nullptr) return base::kInvalidInput;
  return call_guarded("SetOrdaxisModel", int{base::kAIModelsNotLoadable}, [&] {
    const std::string text = utils::StringUtils::wstr_to_str(model_path);
    return SetOrdaxisModel(text.c_str(), gpu_id);
  });
}

void LibraryManager::SetOrdaxisModelCount(int layout_models, int table_models) {
  call_guarded("SetOrdaxisModelCount", [&] {
    model::OrdaxisModel::get_instance().set_model_count(layout_models, table_models);
  });
}

// Shuts the logger down too, which Release does not do.
void LibraryManager::ReleaseOrdaxisModel() {
  call_guarded("ReleaseOrdaxisModel", [] {
    model::OrdaxisModel::get_instance().release_model();
    shutdown_logger();
  });
}

void LibraryManager::SetLogger(bool info, bool warning) {
  call_guarded("SetLogger", [&] {
    // info takes precedence: (true, false) and (true, true) both select kLogInfo, (false, true)
    // selects kLogWarning and (false, false) kLogError.
    SetLogLevel(info ? kLogInfo : warning ? kLogWarning : kLogError);
  });
}

// The buffer must have room for at least six bytes, as the terminating zero is copied too. Null is
// ignored.
void LibraryManager::GetVersion(char* buffer) {
  if (buffer == nullptr) return;
  std::memcpy(buffer, kVersionText, sizeof(kVersionText));
}

}  // namespace morvent::common
