#pragma once

#include "morvent/export.h"

namespace morvent::common {

// Process-wide lifecycle of the library. All functions are static and none throws.
// Call Initialize once before conversions; call Release, SetOrdaxisModel, SetOrdaxisModelCount
// and ReleaseOrdaxisModel only while no conversion runs.
class MORVENT_API LibraryManager {
 public:
  // Starts the PDF engine once per process; `path` is not used and may be null.
  static void Initialize(const char* path);
  static void Initialize(const wchar_t* path);
  // Closes the calling thread's open source, stops the PDF engine and releases the AI models.
  static void Release();

  // Page count of a PDF (UTF-8 path and password; an empty password for none); 0 when it
  // cannot be opened, for an image file and for a null path. A null password means none.
  static int GetPageCount(const char* path, const char* password);
  // Wide forms take UTF-32 text; a null pointer stands for an empty string.
  static int GetPageCount(const wchar_t* path, const wchar_t* password);

  // Loads the AI models from a folder (negative gpu_id: CPU). 0, or 29 when the models cannot
  // be loaded, or 2 for a null or unconvertible path.
  static int SetOrdaxisModel(const char* model_path, int gpu_id);
  static int SetOrdaxisModel(const wchar_t* model_path, int gpu_id);
  // Pool sizes for the next SetOrdaxisModel, each at least 1.
  static void SetOrdaxisModelCount(int layout_models, int table_models);
  // Releases every AI model, then shuts the logger down.
  static void ReleaseOrdaxisModel();

  // Minimum log level: info when `info`, else warning when `warning`, else error.
  static void SetLogger(bool info, bool warning);

  // Writes exactly six bytes at `buffer`: the version text "1.2.0" and a NUL. The caller
  // provides at least six bytes; a null buffer is ignored.
  static void GetVersion(char* buffer);
};

}  // namespace morvent::common
