#pragma once

#include <cstddef>

namespace morvent::utils {

// Deletes, when it ends, the image spill files the calling thread made while it was open and
// that are still on disk: a conversion's spilled pictures go with the conversion, not at process
// exit. Scopes nest; each removes only the files made since it opened. Open and close it on one
// thread.
class SpillFileScope {
 public:
  SpillFileScope();
  ~SpillFileScope();
  SpillFileScope(const SpillFileScope&) = delete;
  SpillFileScope& operator=(const SpillFileScope&) = delete;

 private:
  std::size_t mark_;  // the thread's spill files made before this scope opened
};

}  // namespace morvent::utils
