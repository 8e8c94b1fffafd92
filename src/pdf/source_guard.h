#pragma once

#include "pdf/engine/engine_handles.h"
#include "pdf/pdf_manager.h"

namespace morvent::base {

// Closes the calling thread's source on every return that does not hand it over.
class SourceGuard {
 public:
  SourceGuard() = default;
  SourceGuard(const SourceGuard&) = delete;
  SourceGuard& operator=(const SourceGuard&) = delete;
  ~SourceGuard() {
    if (open_) PDFManager::close_document();
  }
  void hand_over(engine::ScopedPdfDocument& keep) {
    keep = PDFManager::take_document();
    open_ = false;
  }

 private:
  bool open_ = true;
};

}  // namespace morvent::base
