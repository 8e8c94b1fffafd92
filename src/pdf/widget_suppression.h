#pragma once

#include "pdf/engine/pdfium_api.h"

#include <cstdint>
#include <vector>

namespace morvent::base {

// Hides, for one rendering, the widgets of a page that have no appearance dictionary (the
// engine would draw them with appearances it makes up on the fly), and puts the page's
// annotations back as they were when it goes. Call under the engine lock.
class ScopedSyntheticWidgetSuppression {
 public:
  struct SavedFlags {
    std::uint64_t annotation_index = 0;  // position in the page's "Annots" array
    std::int32_t previous_flags = 0;     // "F", 0 when absent
    bool flags_present = false;
  };

  explicit ScopedSyntheticWidgetSuppression(engine::FPDF_PAGE page);
  ~ScopedSyntheticWidgetSuppression();
  ScopedSyntheticWidgetSuppression(const ScopedSyntheticWidgetSuppression&) = delete;
  ScopedSyntheticWidgetSuppression& operator=(const ScopedSyntheticWidgetSuppression&) = delete;

  const std::vector<SavedFlags>& saved_flags() const { return saved_flags_; }

 private:
  engine::FPDF_PAGE page_ = nullptr;
  std::vector<SavedFlags> saved_flags_;
};

}  // namespace morvent::base
