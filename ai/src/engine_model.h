#pragma once

#include <tesseract/baseapi.h>

#include <string>

#include "handles.h"
#include "images.h"

namespace ordaxis {

// A model run by the OCR engine. One inference at a time: set_image, run, clear. The engine
// loads its data on the first image: loading takes a fifth of a second and tens of megabytes per
// model, which a conversion that never reads pixels must not pay.
class EngineModel : public Model {
 public:
  tesseract::TessBaseAPI api;

  // Records the languages' data ("eng+chi_sim") of the folder for the first image; false when
  // the data file of one of them is missing. `unloadable` is the status set_image gives when
  // the engine cannot load the data after all.
  bool prepare(const std::string& data_folder, const std::string& languages,
               tesseract::PageSegMode mode, int unloadable);
  // Hands the image to the engine, loading its data first when this is the first image; OX_OK,
  // or the status of an unusable image or of data the engine cannot load. The engine keeps its
  // own copy of the grey image, so none is held here while it runs.
  int set_image(const ox_image* image);
  // Drops the image and the engine's results.
  void clear() { api.Clear(); }

 private:
  enum class State { kPrepared, kStarted, kUnloadable };

  bool start();

  std::string data_folder_;
  std::string languages_;
  tesseract::PageSegMode mode_ = tesseract::PSM_AUTO;
  int unloadable_ = 0;
  State state_ = State::kPrepared;
};

}  // namespace ordaxis
