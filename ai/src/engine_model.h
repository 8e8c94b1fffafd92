#pragma once

#include <tesseract/baseapi.h>

#include <string>

#include "handles.h"
#include "images.h"

namespace ordaxis {

// A model run by the OCR engine. One inference at a time: set_image, run, clear.
class EngineModel : public Model {
 public:
  tesseract::TessBaseAPI api;

  // Loads the languages' data ("eng+chi_sim") from the folder; false when it cannot.
  bool start(const std::string& data_folder, const std::string& languages,
             tesseract::PageSegMode mode) {
    if (api.Init(data_folder.c_str(), languages.c_str(), tesseract::OEM_LSTM_ONLY) != 0) {
      return false;
    }
    api.SetVariable("debug_file", "/dev/null");  // progress notes, not results
    api.SetPageSegMode(mode);
    return true;
  }
  // Hands the image to the engine; OX_OK, or the status of an unusable image.
  int set_image(const ox_image* image) {
    if (const int status = check_image(image); status != OX_OK) return status;
    pix_ = image_to_pix(*image);
    if (!pix_) return OX_OUT_OF_MEMORY;
    api.SetImage(pix_.get());
    return OX_OK;
  }
  // Drops the image and the engine's results.
  void clear() {
    api.Clear();
    pix_.reset();
  }

 private:
  PixPtr pix_;
};

}  // namespace ordaxis
