#pragma once

#include <string>
#include <vector>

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

}  // namespace ordaxis
