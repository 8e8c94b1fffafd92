#pragma once

#include <memory>
#include <string>
#include <vector>

#include "handles.h"
#include "ordaxis/sdk.h"

namespace ordaxis {

// The model folder's metadata: the OCR data folder and the languages it holds.
struct ModelInfo {
  std::string data_folder;
  std::vector<std::string> languages;

  bool has_language(const std::string& name) const;
};

// Reads "<folder>/ordaxis_models.txt"; false when it is missing or names no data folder or no
// language.
bool read_model_info(const std::string& folder, ModelInfo& info);

// Creates a model of type T that needs nothing but readable metadata in the folder into the
// handle slot; the status of a create call.
template <typename T>
int create_plain_model(const char* folder, void** handle) {
  if (folder == nullptr || handle == nullptr) return OX_NULL_ARGUMENT;
  *handle = nullptr;
  ModelInfo info;
  if (!read_model_info(folder, info)) return OX_MODEL_METADATA_UNREADABLE;
  hand_out(std::make_unique<T>(), handle);
  return OX_OK;
}

}  // namespace ordaxis
