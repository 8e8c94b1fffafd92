// The lifecycle group of the C interface: thin forwards to LibraryManager, which catches
// every exception itself.
#include "morvent/library_manager.h"
#include "morvent/morvent_c.h"

using morvent::common::LibraryManager;

// The path has no effect on the start; null may be passed.
void Zorv_Initialize(const char* path) { LibraryManager::Initialize(path); }

void Zorv_SetLogger(bool info, bool warning) { LibraryManager::SetLogger(info, warning); }

// A null path gives kInvalidInput, any failure to set the model kAIModelsNotLoadable.
int Zorv_SetOrdaxisModel(const char* model_path, int gpu_id) {
  return LibraryManager::SetOrdaxisModel(model_path, gpu_id);
}

void Zorv_SetOrdaxisModelCount(int layout_models, int table_models) {
  LibraryManager::SetOrdaxisModelCount(layout_models, table_models);
}

// 0 stands for a null path as well as for a failed open that threw.
int Zorv_GetPageCount(const char* path, const char* password) {
  return LibraryManager::GetPageCount(path, password);
}

// Needs a buffer of six bytes or more.
void Zorv_GetVersion(char* buffer) { LibraryManager::GetVersion(buffer); }

void Zorv_Release(void) { LibraryManager::Release(); }

// Ends logging as well, unlike Zorv_Release.
void Zorv_ReleaseOrdaxisModel(void) { LibraryManager::ReleaseOrdaxisModel(); }
