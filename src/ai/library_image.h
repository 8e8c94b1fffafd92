#pragma once

#include "ai/ordaxis_library.h"

namespace morvent::model {

// An AI image record whose pixels the AI library frees when the holder goes, whoever filled it.
class LibraryImage {
 public:
  explicit LibraryImage(const OrdaxisApi& api) : api_(api) {}
  ~LibraryImage() { api_.image_release(&image_); }
  LibraryImage(const LibraryImage&) = delete;
  LibraryImage& operator=(const LibraryImage&) = delete;

  ox_image* get() { return &image_; }

 private:
  const OrdaxisApi& api_;
  ox_image image_{};
};

}  // namespace morvent::model
