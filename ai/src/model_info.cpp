#include "model_info.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "ordaxis/sdk.h"

namespace ordaxis {
namespace {
constexpr const char* kMetadataFile = "ordaxis_models.txt";
// Metadata is a few lines; anything longer is not ours.
constexpr std::size_t kMaxMetadataLines = 64;
}  // namespace

bool ModelInfo::has_language(const std::string& name) const {
  return std::find(languages.begin(), languages.end(), name) != languages.end();
}

bool read_model_info(const std::string& folder, ModelInfo& info) {
  std::ifstream file(folder + "/" + kMetadataFile);
  if (!file) return false;
  info = {};
  std::string line;
  for (std::size_t n = 0; n < kMaxMetadataLines && std::getline(file, line); ++n) {
    std::istringstream words(line);
    std::string key;
    if (!(words >> key) || key[0] == '#') continue;
    if (key == "tessdata") {
      words >> info.data_folder;
      if (!info.data_folder.empty() && info.data_folder[0] != '/') {
        info.data_folder = folder + "/" + info.data_folder;
      }
    } else if (key == "languages") {
      for (std::string name; words >> name;) info.languages.push_back(name);
    }
  }
  return !info.data_folder.empty() && !info.languages.empty();
}

}  // namespace ordaxis

int sdk_model_info(const char* folder, void* info) {
  if (folder == nullptr || info == nullptr) return OX_NULL_ARGUMENT;
  ordaxis::ModelInfo model;
  if (!ordaxis::read_model_info(folder, model)) return OX_MODEL_METADATA_UNREADABLE;
  std::string text = "tessdata=" + model.data_folder + "\nlanguages=";
  for (const std::string& name : model.languages) text += name + " ";
  text.resize(std::min<std::size_t>(text.size(), OX_MODEL_INFO_SIZE - 1));
  std::memcpy(info, text.c_str(), text.size() + 1);
  return OX_OK;
}
