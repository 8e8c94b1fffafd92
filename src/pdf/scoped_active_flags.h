#pragma once

#include "pdf/engine/pdfium_api.h"

#include <utility>
#include <vector>

namespace morvent::base {

// Records page objects' active flags before they are changed and restores them, in recording
// order, when it goes (whatever way the rendering ends). Call under the engine lock.
class ScopedActiveFlags {
 public:
  ScopedActiveFlags() = default;
  ~ScopedActiveFlags() { restore(); }
  ScopedActiveFlags(const ScopedActiveFlags&) = delete;
  ScopedActiveFlags& operator=(const ScopedActiveFlags&) = delete;

  // Records the object's flag (once per call) and sets it; false when the engine refuses.
  bool set(engine::FPDF_PAGEOBJECT object, bool active);
  // Puts every recorded flag back and forgets them.
  void restore();

  std::size_t recorded_count() const { return saved_.size(); }

 private:
  std::vector<std::pair<engine::FPDF_PAGEOBJECT, bool>> saved_;
};

// The object's active flag (false for null).
bool object_is_active(engine::FPDF_PAGEOBJECT object);

}  // namespace morvent::base
