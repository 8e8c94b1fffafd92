/*
 * Readies the OCR engine in two stages: prepare checks that the data files exist and stores the
 * settings, and the first usable image triggers the load. The state then keeps the outcome for
 * later images.
 */
#include "engine_model.h"

#include <filesystem>

#include "ordaxis/sdk.h"

namespace ordaxis {
namespace {

// True when every language of "eng+chi_sim" has its data file in the folder.
bool has_language_data(const std::string& data_folder, const std::string& languages) {
  // For "eng+chi_sim" the first pass takes "eng" and moves start to 4; the second finds no plus,
  // takes the rest and ends. An empty name, as in "eng+", fails.
  std::size_t start = 0;
  while (start <= languages.size()) {
    const std::size_t plus = languages.find('+', start);
    const std::string name = languages.substr(start, plus - start);
    std::error_code error;
    const std::string file = data_folder + "/" + name + ".traineddata";
    if (name.empty() || !std::filesystem::is_regular_file(file, error)) return false;
    if (plus == std::string::npos) return true;
    start = plus + 1;
  }
  return false;
}

}  // namespace

bool EngineModel::prepare(const std::string& data_folder, const std::string& languages,
                          tesseract::PageSegMode mode, int unloadable) {
  if (!has_language_data(data_folder, languages)) return false;
  data_folder_ = data_folder;
  languages_ = languages;
  mode_ = mode;
  unloadable_ = unloadable;
  return true;
}

bool EngineModel::start() {
  // Loading is tried once: after a failure the state is kUnloadable, and each later image gets the
  // same status without another attempt.
  if (state_ == State::kPrepared) {
    const bool loaded =
        api.Init(data_folder_.c_str(), languages_.c_str(), tesseract::OEM_LSTM_ONLY) == 0;
    if (loaded) {
      api.SetVariable("debug_file", "/dev/null");  // progress notes, not results
      api.SetPageSegMode(mode_);
    }
    state_ = loaded ? State::kStarted : State::kUnloadable;
  }
  return state_ == State::kStarted;
}

int EngineModel::set_image(const ox_image* image) {
  // Checked before start, so an unusable image never costs a load.
  if (const int status = check_image(image); status != OX_OK) return status;
  if (!start()) return unloadable_;
  const PixPtr gray = image_to_gray_pix(*image);
  if (!gray) return OX_OUT_OF_MEMORY;
  api.SetImage(gray.get());
  return OX_OK;
}

}  // namespace ordaxis
